#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/counter_records.h"
#include "app/data/currency.h"
#include "app/data/data_service.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kShiftAlreadyOpen = l10n::noop("A shift is already open.");
inline constexpr std::string_view kNegativeFloat = l10n::noop("The opening float cannot be negative.");
inline constexpr std::string_view kOpenShiftFirst = l10n::noop("Open a shift first.");
inline constexpr std::string_view kEnterAnAmount = l10n::noop("Enter an amount.");
inline constexpr std::string_view kNoShiftOpen = l10n::noop("No shift is open.");
inline constexpr std::string_view kNegativeCounted = l10n::noop("The counted cash cannot be negative.");
inline constexpr std::string_view kCountTheCash = l10n::noop("Count the cash and enter the amount.");

// The cash of one shift, worked out when asked for and never stored.
struct ShiftSummary {
    Shift shift;
    std::int64_t cashSales = 0;
    std::int64_t cashRefunds = 0;  // positive
    std::int64_t accountIn = 0;    // fee payments taken in cash
    std::int64_t accountOut = 0;   // supplier payments paid in cash
    std::int64_t paidInOut = 0;    // the signed sum of the cash moves
    std::int64_t expected = 0;     // what the drawer should hold
    int salesCount = 0;            // sales (not refunds) in the window, however paid
};

// The first shift without a closing time; none when every shift is closed.
Shift* findOpenShift(DataSet& data);
const Shift* findOpenShift(const DataSet& data);

// The shift's window runs from its opening to its closing, or to now while it is open; both ends belong to
// it. Cash of sales and refunds in the window (stored net of change), cash account payments (students in,
// suppliers out) and the cash moves give the expected cash.
ShiftSummary shiftSummary(const DataService& service, const Shift& shift);

// Opens a shift with the float and the settings' cashier. `shiftId` is made once by the caller: when that
// shift is already stored (a retry), it is returned and nothing more happens.
const Shift& openShift(DataService& service, std::int64_t openingFloat, const std::string& shiftId);
// Records money put into (positive) or taken out of (negative) the drawer of the open shift.
void moveCash(DataService& service, std::int64_t amount, const std::string& reason);
// Closes the open shift with the counted cash; its summary up to the closing time.
ShiftSummary closeShift(DataService& service, std::int64_t counted);

// The float of a new shift offered from the counted cash of the closed shift opened last; none when there is
// no such shift.
std::optional<std::int64_t> suggestedFloat(const DataSet& data);

// Money typed into the drawer dialogs. The opening float: empty is 0; anything else must read as money
// ("Enter an amount." otherwise). A cash move: must read as at least one minor unit ("Enter an amount."),
// negated when taken out. Counted cash: must read ("Count the cash and enter the amount.").
std::int64_t parseOpeningFloat(std::string_view text, const Currency& currency);
std::int64_t parseCashMove(std::string_view text, const Currency& currency, bool takeOut);
std::int64_t parseCountedCash(std::string_view text, const Currency& currency);

// What closing says: the drawer balances, or is short (an error) or over by an amount.
struct CloseMessage {
    std::string_view text;  // English, with {n} for the amount
    std::int64_t amount = 0;
    bool isError = false;
};
CloseMessage closeShiftMessage(const ShiftSummary& summary);

}  // namespace tessaro
