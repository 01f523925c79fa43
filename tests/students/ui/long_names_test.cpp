// The students' dialogs with a 120-letter student, class and fee item: they stay inside the window, in
// Arabic, wide and narrow.
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/data/ids.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/students_operations.h"
#include "app/students/ui/add_fees_form.h"
#include "app/students/ui/charge_monthly_form.h"
#include "app/students/ui/collect_fee_form.h"
#include "app/students/ui/student_editor_form.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// One word of 120 letters: it cannot wrap, so only cutting keeps it inside the card.
const std::string kLongName = QStringLiteral("Wide").repeated(30).toStdString();

// A school of one class, one student owing 40.00 and one fee item, every name 120 letters long.
struct LongNamedSchool {
    LongNamedSchool() {
        app.loadAppData({"en"}, nullptr);
        ClassGroup group(kLongName, 1);
        group.monthlyFee = 2500;
        classId = saveClass(app, group).id;
        Student student(kLongName);
        student.classId = classId;
        studentId = saveStudent(app, student).id;
        Product fee(kLongName, 1500);
        fee.isService = true;
        saveProduct(app, fee);
        addFees(app, storedStudent(app, studentId), {FeeLine{kLongName, 4000}}, "", newId());
    }
    TempFolder folder;
    AppState app{folder.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; }};
    RecordingMessenger messenger;
    std::string classId;
    std::string studentId;
};

struct Opener {
    const char* name;
    std::function<void(QWidget* window, LongNamedSchool& school)> open;
};

const std::vector<Opener>& dialogs() {
    static const std::vector<Opener> all{
        {"collect fee",
         [](QWidget* w, LongNamedSchool& s) { showCollectFee(w, s.app, s.messenger, s.studentId); }},
        {"add fees", [](QWidget* w, LongNamedSchool& s) { showAddFees(w, s.app, s.studentId); }},
        {"student editor",
         [](QWidget* w, LongNamedSchool& s) {
             showStudentEditor(w, s.app, s.app.data().students.find(s.studentId));
         }},
        {"student profile",
         [](QWidget* w, LongNamedSchool& s) { showStudentProfile(w, s.app, s.messenger, s.studentId); }},
        {"monthly fees", [](QWidget* w, LongNamedSchool& s) { showChargeMonthlyFees(w, s.app); }},
    };
    return all;
}

}  // namespace

class LongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void studentDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void studentDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedSchool>(dialogs()); }
};

TESSARO_UI_TEST(LongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
