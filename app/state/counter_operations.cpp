#include "app/state/counter_operations.h"

#include "app/counter/bill_edit.h"
#include "app/counter/checkout.h"
#include "app/counter/held_bills.h"
#include "app/counter/refunds.h"

namespace tessaro {
namespace {

BillLine* lineAt(AppState& app, std::size_t index) {
    std::vector<BillLine>& lines = app.openBill().lines;
    return index < lines.size() ? &lines[index] : nullptr;
}

// Commits a sale's or refund's documents; a failed write is kept as a warning, since the sale stands.
SaleOutcome commitSale(AppState& app, const Sale& sale, const Changes& changes) {
    try {
        app.commit(changes);
    } catch (const WriteOwed& owed) {
        return SaleOutcome{sale, UserError(owed)};
    }
    return SaleOutcome{sale, std::nullopt};
}

}  // namespace

void addToBill(AppState& app, const Product& product) {
    addProduct(app.openBill(), product);
    app.notify(Change::openBill);
}

bool addByCode(AppState& app, std::string_view code) {
    const Product* product = app.data().findProductByCode(code);
    if (product == nullptr) return false;
    addToBill(app, *product);
    return true;
}

BillTotals openBillTotals(AppState& app) {
    return totals(app.openBill(), app.data().settings);
}

void setBillStudent(AppState& app, const std::optional<Student>& student) {
    app.openBill().customer = student;
    app.notify(Change::openBill);
}

void setBillDiscount(AppState& app, const Discount& discount) {
    app.openBill().discount = discount;
    app.notify(Change::openBill);
}

void clearBill(AppState& app) {
    app.openBill() = Bill(app.now());
    app.notify(Change::openBill);
}

void setLineQty(AppState& app, std::size_t index, double qty) {
    setLineQty(app.openBill(), index, qty);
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
    setLineQty(app.openBill(), index, 0);
    app.notify(Change::openBill);
}

bool holdBill(AppState& app) {
    if (!holdBill(app.service(), app.openBill())) return false;
    app.commit(Changes{Change::openBill, Change::heldBills});
    return true;
}

bool resumeHeldBill(AppState& app, const std::string& heldId) {
    // A copy: the id belongs to the held bill that moves.
    if (!resumeHeldBill(app.service(), app.openBill(), std::string(heldId))) return false;
    app.commit(Changes{Change::openBill, Change::heldBills});
    return true;
}

bool deleteHeldBill(AppState& app, const std::string& heldId) {
    if (!deleteHeldBill(app.service(), std::string(heldId))) return false;
    app.commit(Change::heldBills);
    return true;
}

SaleOutcome completeSale(AppState& app, const std::vector<Payment>& payments, std::int64_t tip,
                         const std::string& tipStaffId, const std::string& saleId) {
    const Sale& sale = checkout(app.service(), app.openBill(), payments, tip, tipStaffId, saleId);
    app.openBill() = Bill(app.now());
    return commitSale(app, sale,
                      Changes{Change::sales, Change::openBill, Change::products, Change::students});
}

SaleOutcome applyRefund(AppState& app, const Sale& sale, const std::vector<std::pair<int, double>>& chosen,
                        PayMethod method, bool restock, const std::string& refundId) {
    const Sale& refund = refundSale(app.service(), sale, chosen, method, restock, refundId);
    return commitSale(app, refund, Changes{Change::sales, Change::products, Change::students});
}

const Shift& openShift(AppState& app, std::int64_t openingFloat, const std::string& shiftId) {
    const Shift& shift = openShift(app.service(), openingFloat, shiftId);
    app.commit(Change::shifts);
    return shift;
}

void moveCash(AppState& app, std::int64_t amount, const std::string& reason) {
    moveCash(app.service(), amount, reason);
    app.commit(Change::shifts);
}

ShiftSummary closeShift(AppState& app, std::int64_t counted) {
    ShiftSummary summary = closeShift(app.service(), counted);
    app.commit(Change::shifts);
    return summary;
}

}  // namespace tessaro
