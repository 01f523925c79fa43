#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/counter/bill_totals.h"
#include "app/counter/shifts.h"
#include "app/state/app_state.h"

namespace tessaro {

// The app state's operations of the counter. The open bill lives only in memory: its operations notify and
// write nothing. Held bills, sales, refunds and shifts commit their documents; a refusal changes nothing, a
// failed write keeps the change and throws WriteOwed (the documents are written again before the next commit
// and at close).

// ---- The open bill
// One unit of the product on the open bill, with no seller.
void addToBill(AppState& app, const Product& product);
// One unit of the active item whose barcode or SKU is `code`; false, and nothing changes, when there is none.
bool addByCode(AppState& app, std::string_view code);
// The open bill priced under the current settings. Throws UserError when its total cannot be held (a sum past
// the int64 range): the panel shows the refusal and the bill cannot be paid.
BillTotals openBillTotals(AppState& app);
// The bill's student, or none.
void setBillStudent(AppState& app, const std::optional<Student>& student);
void setBillDiscount(AppState& app, const Discount& discount);
// A new empty bill (its student, discount and note go with the old one).
void clearBill(AppState& app);
// The line at `index`: a quantity of 0 or less removes it.
void setLineQty(AppState& app, std::size_t index, double qty);
void setLinePrice(AppState& app, std::size_t index, std::int64_t unitPrice);
void setLineDiscount(AppState& app, std::size_t index, const Discount& discount);
// The seller of a line: a staff member, or none.
void setLineSeller(AppState& app, std::size_t index, const StaffMember* member);
void removeLine(AppState& app, std::size_t index);

// ---- Held bills (held.json)
bool holdBill(AppState& app);
bool resumeHeldBill(AppState& app, const std::string& heldId);
bool deleteHeldBill(AppState& app, const std::string& heldId);

// ---- Sales and refunds
// What a sale or refund left behind: the record, and when its documents could not be written, the message
// that says so (the sale stands; its documents are owed and written again).
struct SaleOutcome {
    const Sale& sale;
    std::optional<UserError> writeWarning;
};
// Checks out the open bill (DataService checkout) with `saleId` made once by the payment dialog. On success a
// new empty bill is opened and the sale's documents are committed together. A refusal throws UserError with
// nothing changed; a failed write does not throw: the sale happened and is returned with the warning.
SaleOutcome completeSale(AppState& app, const std::vector<Payment>& payments, std::int64_t tip,
                         const std::string& tipStaffId, const std::string& saleId);
// Refunds part or all of a sale (refundSale) and commits its documents; as completeSale for failures.
SaleOutcome applyRefund(AppState& app, const Sale& sale, const std::vector<std::pair<int, double>>& chosen,
                        PayMethod method, bool restock, const std::string& refundId);

// ---- Shifts (shifts.json)
const Shift& openShift(AppState& app, std::int64_t openingFloat, const std::string& shiftId);
void moveCash(AppState& app, std::int64_t amount, const std::string& reason);
ShiftSummary closeShift(AppState& app, std::int64_t counted);

}  // namespace tessaro
