/*
 * Edits the bill being put together, turns it into held bills and sales, and records refunds and
 * shifts. Edits of the open bill change it in place and only notify, while operations that leave a
 * record go through the service and then commit. Sales and refunds share one commit path that
 * turns a failed write into a returned warning; the other commits let that exception out.
 */
#include "app/state/counter_operations.h"
#include "app/state/store_access.h"

#include "app/counter/bill_edit.h"
#include "app/counter/checkout.h"
#include "app/counter/held_bills.h"
#include "app/counter/refunds.h"

namespace tessaro {
namespace {

// Null for an index past the end, so the setters below then change no line, though they still
// notify. The pointer holds only until a line is added or removed.
BillLine* lineAt(AppState& app, std::size_t index) {
    std::vector<BillLine>& lines = mutableOpenBill(app).lines;
    return index < lines.size() ? &lines[index] : nullptr;
}

// Commits a sale's or refund's documents; a failed write is kept as a warning, since the sale stands.
SaleOutcome commitSale(AppState& app, const Sale& sale, AppState::OpenBill openBill) {
    // Only a failed write becomes a warning; any other exception still reaches the caller.
    try {
        app.commit(openBill);
    } catch (const WriteOwed& owed) {
        return SaleOutcome{sale, UserError(owed)};
    }
    return SaleOutcome{sale, std::nullopt};
}

}  // namespace

void addToBill(AppState& app, const Product& product) {
    addProduct(mutableOpenBill(app), product);
    app.notify(Change::openBill);
}

bool addByCode(AppState& app, std::string_view code) {
    const Product* product = mutableData(app).findProductByCode(code);
    if (product == nullptr) return false;
    addToBill(app, *product);
    return true;
}

BillTotals openBillTotals(AppState& app) {
    return totals(mutableOpenBill(app), mutableData(app).settings);
}

void setBillStudent(AppState& app, const std::optional<Student>& student) {
    mutableOpenBill(app).customer = student;
    app.notify(Change::openBill);
}

void setBillDiscount(AppState& app, const Discount& discount) {
    mutableOpenBill(app).discount = discount;
    app.notify(Change::openBill);
}

void clearBill(AppState& app) {
    mutableOpenBill(app) = Bill(app.now());
    app.notify(Change::openBill);
}

void setLineQty(AppState& app, std::size_t index, double qty) {
    setLineQty(mutableOpenBill(app), index, qty);
    app.notify(Change::openBill);
}

void setLinePrice(AppState& app, std::size_t index, std::int64_t unitPrice) {
    if (BillLine* line = lineAt(app, index)) line->unitPrice = unitPrice;
    app.notify(Change::openBill);
}

void setLineDiscount(AppState& app, std::size_t index, const Discount& discount) {
    if (BillLine* line = lineAt(app, index)) line->discount = discount;
    app.notify(Change::openBill);
}

void setLineSeller(AppState& app, std::size_t index, const StaffMember* member) {
    if (BillLine* line = lineAt(app, index)) {
        line->staffId = member ? member->id : std::string();
        line->staffName = member ? member->name : std::string();
    }
    app.notify(Change::openBill);
}

void removeLine(AppState& app, std::size_t index) {
    // Quantity 0 is how a line is removed. The call goes to the bill itself, not to the app
    // state's setLineQty, so the screens are notified once.
    setLineQty(mutableOpenBill(app), index, 0);
    app.notify(Change::openBill);
}

bool holdBill(AppState& app) {
    if (!holdBill(serviceOf(app), mutableOpenBill(app))) return false;
    // The open bill belongs to no document, so changeOf can't report it; the flag tells the commit
    // that it changed too.
    app.commit(AppState::OpenBill::changed);
    return true;
}

bool resumeHeldBill(AppState& app, const std::string& heldId) {
    // A copy: the id belongs to the held bill that moves.
    if (!resumeHeldBill(serviceOf(app), mutableOpenBill(app), std::string(heldId))) return false;
    app.commit(AppState::OpenBill::changed);
    return true;
}

bool deleteHeldBill(AppState& app, const std::string& heldId) {
    // The id is copied because the caller's reference may point into the held bill that is being
    // deleted.
    if (!deleteHeldBill(serviceOf(app), std::string(heldId))) return false;
    app.commit();
    return true;
}

SaleOutcome completeSale(AppState& app, const std::vector<Payment>& payments, std::int64_t tip,
                         const std::string& tipStaffId, const std::string& saleId) {
    const Sale& sale = checkout(serviceOf(app), mutableOpenBill(app), payments, tip, tipStaffId, saleId);
    // This comes after the checkout, so a refusal throws first and leaves the bill as it was. It
    // comes before the commit, so a failed write can't leave a bill that is already sold open for
    // payment again.
    mutableOpenBill(app) = Bill(app.now());
    return commitSale(app, sale, AppState::OpenBill::changed);
}

SaleOutcome applyRefund(AppState& app, const Sale& sale, const std::vector<std::pair<int, double>>& chosen,
                        PayMethod method, bool restock, const std::string& refundId) {
    const Sale& refund = refundSale(serviceOf(app), sale, chosen, method, restock, refundId);
    return commitSale(app, refund, AppState::OpenBill::unchanged);
}

const Shift& openShift(AppState& app, std::int64_t openingFloat, const std::string& shiftId) {
    const Shift& shift = openShift(serviceOf(app), openingFloat, shiftId);
    app.commit();
    return shift;
}

void moveCash(AppState& app, std::int64_t amount, const std::string& reason) {
    moveCash(serviceOf(app), amount, reason);
    app.commit();
}

ShiftSummary closeShift(AppState& app, std::int64_t counted) {
    ShiftSummary summary = closeShift(serviceOf(app), counted);
    app.commit();
    return summary;
}

}  // namespace tessaro
