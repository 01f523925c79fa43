#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/currency.h"
#include "app/data/data_service.h"
#include "app/data/ids.h"
#include "app/shell/translate.h"

namespace tessaro {

// ---- Receiving a delivery of stock.

inline constexpr std::string_view kSupplierGone =
    l10n::noop("This supplier is no longer in the list. Choose the supplier again.");

// One line of a delivery: the product as it was picked, how many arrived and what one cost. The same product
// may be on several lines.
struct ReceiveLine {
    Product product;
    double quantity = 1;
    std::int64_t unitCost = 0;
};

// The sum of quantity times unit cost, each line's exact product rounded half away from zero (as the till
// rounds a line's cost) before it is added. Refused with "This amount is too large." when a line or the sum
// does not fit 64 bits.
std::int64_t receiveLinesTotal(const std::vector<ReceiveLine>& lines);

// The amount paid now as the dialog reads it: the whole total without a supplier; with one, an empty text is
// nothing paid and any other text must read as money ("Enter an amount." otherwise), so that a typing slip
// never puts the whole delivery on the supplier's balance.
std::int64_t paidNowFrom(std::string_view text, bool hasSupplier, std::int64_t total,
                         const Currency& currency);

// Receives the lines: every check runs before anything changes, then each line in order moves its product's
// cost to the weighted average of the stock on hand and the delivery, raises the stock of a tracked item and
// appends a receive move; with a supplier the unpaid part goes on its balance and the paid part is recorded
// as a payment entry with the id `entryId`. Returns the total. Refusals (UserError): no lines, a quantity of
// 0 or less, a negative unit cost, a paid amount outside 0 to the total, an unpaid part without a supplier,
// amounts, quantities or stock levels past what an item or a balance can hold, and a supplier that is no
// longer in the data set.
std::int64_t receiveStock(DataService& service, const std::vector<ReceiveLine>& lines, std::int64_t paid,
                          const std::string& ref, const std::optional<std::string>& supplierId,
                          const std::string& entryId = newId());

// The weighted average cost of `stock` held at `cost` and `quantity` received at `unitCost`, worked on the
// exact values and rounded half away from zero; stock of 0 or below counts as none, so the unit cost is
// taken.
std::int64_t averageCost(double stock, std::int64_t cost, double quantity, std::int64_t unitCost);

}  // namespace tessaro
