/*
 * Moves bills between the till's open bill and the data set's list of held bills. Each operation
 * changes the list first and then touches the held bills document; when it returns false it has
 * done neither.
 */
#include "app/counter/held_bills.h"

#include <algorithm>
#include <utility>

namespace tessaro {
namespace {

std::list<Bill>::iterator findHeld(DataSet& data, const std::string& heldId) {
    return std::find_if(data.heldBills.begin(), data.heldBills.end(),
                        [&](const Bill& b) { return b.id == heldId; });
}

}  // namespace

bool holdBill(DataService& service, Bill& openBill) {
    if (openBill.lines.empty()) return false;
    service.data().heldBills.push_back(std::move(openBill));
    // The open bill has just been moved from, so it must be given a fresh value before the caller
    // uses it again.
    openBill = Bill(service.now());
    service.touch(DocRef::of(DocRef::Kind::heldBills));
    return true;
}

bool resumeHeldBill(DataService& service, Bill& openBill, const std::string& heldId) {
    DataSet& data = service.data();
    const auto held = findHeld(data, heldId);
    if (held == data.heldBills.end()) return false;
    // The bill is taken out before its list node is erased, since `held` is invalid afterwards.
    // The open bill then joins the end, behind those still waiting.
    Bill chosen = std::move(*held);
    data.heldBills.erase(held);
    if (!openBill.lines.empty()) data.heldBills.push_back(std::move(openBill));
    openBill = std::move(chosen);
    service.touch(DocRef::of(DocRef::Kind::heldBills));
    return true;
}

bool deleteHeldBill(DataService& service, const std::string& heldId) {
    DataSet& data = service.data();
    const auto held = findHeld(data, heldId);
    if (held == data.heldBills.end()) return false;
    data.heldBills.erase(held);
    service.touch(DocRef::of(DocRef::Kind::heldBills));
    return true;
}

}  // namespace tessaro
