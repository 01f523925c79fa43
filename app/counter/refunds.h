#pragma once

#include <optional>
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
// kind refund: numbered R-..., one payment of its total by `method`, its lines marked "#<index>". The total,
// discount and tax of a refund line are the line's exact shares of the quantity, and its gross is what makes
// gross − discount (+ tax when the till added it) equal the total, so its receipt adds up. No amount is more
// than what earlier refunds left of it: a refund of all that is left takes exactly the rest, so the parts of
// a line add up to the line and no refund line is negative. With `restock`, stock-tracked items go back into
// stock with a refund move. A refund to the account lowers the balance of the sale's student, who must still
// be in the data set. Every check runs before anything changes; `refundId` (made once by the caller) makes a
// retry return the refund already made.
const Sale& refundSale(DataService& service, const Sale& sale,
                       const std::vector<std::pair<int, double>>& chosen, PayMethod method, bool restock,
                       const std::string& refundId);

// The documents a refund changes, one commit: its day's sales, the counters, the items, its month's stock
// moves and, for a refund to the account, the students.
DocRefs refundDocuments(const Sale& refund);

// What the refund dialog has chosen while it is open. At first every line with something left is ticked with
// all that is left, in line order; the method is the sale's first payment's (cash without payments), and cash
// instead of the account when the sale's student is gone; items go back into stock.
class RefundChoice {
  public:
    RefundChoice(const DataSet& data, const Sale& sale);

    // Per line of the sale, the quantity left to refund (not rounded).
    const std::vector<double>& left() const { return left_; }
    // Whether the line has anything left and so gets a row.
    bool listed(std::size_t line) const { return left_[line] > kRefundableQty; }
    // The ticked lines with their quantities, in the order ticked.
    const std::vector<std::pair<int, double>>& chosen() const { return chosen_; }
    std::optional<double> quantity(std::size_t line) const;

    // Ticking takes all that is left of the line; unticking drops it.
    void tick(std::size_t line, bool on);
    // A typed quantity of a ticked line: taken when it reads, is above 0 and is not above what is left
    // (within 5e-4); anything else keeps the quantity chosen before. True when taken.
    bool typeQuantity(std::size_t line, std::string_view text);

    // The account is offered only while the sale's student exists.
    bool offersCredit() const { return offersCredit_; }
    PayMethod method = PayMethod::cash;
    bool restock = true;

  private:
    std::vector<double> left_;
    std::vector<std::pair<int, double>> chosen_;
    bool offersCredit_ = false;
};

// The refund dialog's estimate: each chosen quantity's exact share of its line's total, rounded half away
// from zero, summed.
std::int64_t refundEstimate(const Sale& sale, const std::vector<std::pair<int, double>>& chosen);

}  // namespace tessaro
