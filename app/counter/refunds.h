#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/data_service.h"
#include "app/data/doc_ref.h"
#include "app/shell/translate.h"

namespace tessaro {

inline constexpr std::string_view kRefundOfRefund = l10n::noop("A refund cannot be refunded.");
inline constexpr std::string_view kUnknownLine = l10n::noop("Unknown line.");
inline constexpr std::string_view kOnlyLeftToRefund =
    l10n::noop("Only {qty} of {name} can still be refunded.");
inline constexpr std::string_view kChooseWhatToRefund = l10n::noop("Choose what to refund.");
inline constexpr std::string_view kNoAccountToCredit =
    l10n::noop("This sale has no student account to credit.");

// A quantity counts as left to refund above this much.
inline constexpr double kRefundableQty = 5e-4;

// Per line of `sale`, the quantity its refunds in memory have already taken. A refund line names its sale
// line by the sku "#<index>"; an index that does not read or lies outside the sale adds nothing.
std::vector<double> refundedQuantities(const DataSet& data, const Sale& sale);

// True for a sale (not a refund) with more than kRefundableQty left on some line.
bool canRefund(const DataSet& data, const Sale& sale);

// The refund's marked state in the sale detail: partly refunded while something was refunded and something
// is left; a sale with nothing left is refunded, whatever the path there.
enum class RefundState { none, partly, refunded };
RefundState refundState(const DataSet& data, const Sale& sale);

// Refunds the chosen quantities (sale line index, quantity; in the order chosen) of `sale` as a new sale of
// kind refund: numbered R-..., one payment of its total by `method`, its lines marked "#<index>". Each amount
// of a refund line is the line's share of the quantity, and never more than what earlier refunds left of that
// amount: a refund of all that is left takes exactly the rest, so the parts of a line add up to the line and
// no refund line is negative. With `restock`, stock-tracked items go back into stock with a refund move. A
// refund to the account lowers the balance of the sale's student, who must still be in the data set.
// Every check runs before anything changes; `refundId` (made once by the caller) makes a retry return the
// refund already made.
const Sale& refundSale(DataService& service, const Sale& sale,
                       const std::vector<std::pair<int, double>>& chosen, PayMethod method, bool restock,
                       const std::string& refundId);

// The documents a refund changes, one commit: its day's sales, the counters, the items, its month's stock
// moves and, for a refund to the account, the students.
DocRefs refundDocuments(const Sale& refund);

// The refund dialog's estimate: each chosen quantity's share of its line's total, rounded, summed.
std::int64_t refundEstimate(const Sale& sale, const std::vector<std::pair<int, double>>& chosen);

}  // namespace tessaro
