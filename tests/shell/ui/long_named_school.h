#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "app/data/ids.h"
#include "app/state/app_state.h"
#include "app/state/catalogue_operations.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/students_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"

namespace tessaro::test {

// One word of 120 letters: it cannot wrap, so only cutting keeps it inside the card.
inline const std::string kLongName = QStringLiteral("Wide").repeated(30).toStdString();

// A school where every name is 120 letters long: a class with its teacher and a monthly fee, a student of it
// owing 40.00, a fee item, a shop item in a category with stock, and a supplier owed 33.00. The dialogs that
// show any of them must stay inside their window.
struct LongNamedSchool {
    LongNamedSchool() {
        app.loadAppData({"en"}, nullptr);
        teacherId = saveTeacher(app, StaffMember(kLongName, 0)).id;
        ClassGroup group(kLongName, 1);
        group.teacherId = teacherId;
        group.monthlyFee = 2500;
        classId = saveClass(app, group).id;
        Student student(kLongName);
        student.classId = classId;
        studentId = saveStudent(app, student).id;
        Product fee(kLongName, 1500);
        fee.isService = true;
        saveProduct(app, fee);
        addFees(app, studentId, {FeeLine{kLongName, 4000}}, "", newId());
        Product item(kLongName, 1500);
        item.category = kLongName;
        item.stock = 4;
        itemId = saveProduct(app, item).id;
        Supplier supplier(kLongName);
        supplier.balance = 3300;
        supplierId = saveSupplier(app, supplier).id;
    }
    const Product& item() const { return *app.data().products.find(itemId); }
    const Supplier& supplier() const { return *app.data().suppliers.find(supplierId); }

    TempFolder folder;
    AppState app{folder.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; }};
    RecordingMessenger messenger;
    std::string teacherId;
    std::string classId;
    std::string studentId;
    std::string itemId;
    std::string supplierId;
};

// A dialog of a long-names survey (addDialogSurveyRows, checkSurveyedDialog) and how to open it.
struct LongNamesDialog {
    const char* name;
    std::function<void(QWidget* window, LongNamedSchool& school)> open;
};

}  // namespace tessaro::test
