// The app state's operations of the school setup and the items screen.
#include <stdexcept>

#include "app/shell/app_state.h"

namespace tessaro {

namespace {

// The moves document of a month key is written through a time of that month.
LocalTime timeInMonth(const std::string& month) {
    const auto time = tryParseTime(month + "-01");
    if (!time) throw std::invalid_argument("not a month key: " + month);
    return *time;
}

}  // namespace

ClassGroup& AppState::saveClass(const ClassGroup& candidate) {
    ClassGroup& stored = service().saveClass(candidate);
    notifyListeners();
    writeClasses();
    return stored;
}

void AppState::deleteClass(const ClassGroup& group) {
    // A copy: `group` may be the stored record that the service removes.
    const ClassGroup removed = group;
    service().deleteClass(removed);
    notifyListeners();
    writeClasses();
}

StaffMember& AppState::saveTeacher(const StaffMember& candidate) {
    StaffMember& stored = service().saveTeacher(candidate);
    notifyListeners();
    writeStaff();
    return stored;
}

DataService::TeacherRemoval AppState::removeTeacher(const StaffMember& member) {
    const std::string id = member.id;
    const auto removal = service().removeTeacher(id);
    notifyListeners();
    writeStaff();
    return removal;
}

Product& AppState::saveProduct(const Product& product) {
    const DataService::ProductSave saved = service().saveProduct(product);
    // The id, not the pointer: a listener may change the products map before the writes.
    const std::string id = saved.product->id;
    notifyListeners();
    if (saved.movesMonth) writeMovesMonth(timeInMonth(*saved.movesMonth));
    writeProducts();
    Product* stored = data_->products.find(id);
    if (!stored) throw std::logic_error("the saved item is no longer in the catalogue");
    return *stored;
}

DataService::ProductRemoval AppState::deleteProduct(const Product& product) {
    const std::string id = product.id;
    const auto removal = service().deleteProduct(id);
    notifyListeners();
    writeProducts();
    return removal;
}

void AppState::countStock(const Product& product, const std::string& reason, double counted) {
    const std::string id = product.id;
    const std::string month = service().countStock(id, reason, counted);
    notifyListeners();
    writeProducts();
    writeMovesMonth(timeInMonth(month));
}

}  // namespace tessaro
