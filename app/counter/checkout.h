#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/data_service.h"
#include "app/data/doc_ref.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kNegativeTip = l10n::noop("The tip cannot be negative.");
inline constexpr std::string_view kEmptyBill = l10n::noop("Add at least one product.");
inline constexpr std::string_view kQuantityNotPositive = l10n::noop("Quantities must be more than zero.");
inline constexpr std::string_view kNegativePrice = l10n::noop("Prices cannot be negative.");
inline constexpr std::string_view kPaymentShort = l10n::noop("Payment is short by {amount}.");
inline constexpr std::string_view kOnlyCashGivesChange =
    l10n::noop("Only cash can be more than the total (to give change).");
inline constexpr std::string_view kChooseAccountStudent =
    l10n::noop("Choose a student to put this on their account.");

// Turns the bill and the payments taken for it into a completed sale. Every check runs before anything
// changes; then the sale number is drawn, the stock of stock-tracked items goes down (to three decimals) with
// one move per line, the client-account part goes on the student's balance and the sale joins the data set.
// The stored payments are what was kept: one cash payment of the cash that stays in the drawer first, then
// the other payments in their order; payments of 0 or less are ignored and change is never a payment.
//
// A sale on a student's account needs a student who is still in the data set: nothing may be owed by a
// student no balance carries. `saleId` is made once by the caller for the bill being paid: when a sale with
// that id is already recorded (a retry after a failed write), that sale is returned and nothing is done
// again. Refusals are UserError with the texts above; a total past the int64 range is refused too.
const Sale& checkout(DataService& service, const Bill& bill, const std::vector<Payment>& payments,
                     std::int64_t tip, const std::string& tipStaffId, const std::string& saleId);

// The seller with the largest sum of line totals; among equal sums the one whose first line comes first.
// Empty when no line names a seller.
std::string topSellerId(std::span<const SaleLine> lines);

// The documents a sale or refund changes, in the order they are written: its day's sales, the counters, the
// items, its month's stock moves and, when it names a student, the students. They are one commit, so a sale
// number is never on disk without its sale.
DocRefs saleDocuments(const Sale& sale);

// The amounts offered as quick cash for what is still due: the due itself, then the due rounded up to whole
// multiples of 5, 10, 20, 50 and 100 currency units; repeats and amounts that do not fit are left out, at
// most four. `unitFactor` is the minor units of one currency unit (minorUnitFactor). Nothing when less than
// one minor unit is due.
std::vector<std::int64_t> quickCashAmounts(std::int64_t remaining, std::int64_t unitFactor);

}  // namespace tessaro
