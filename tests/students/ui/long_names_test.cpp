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
    void studentDialogsStayInsideTheWindow_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSize>("size");
        for (std::size_t i = 0; i < dialogs().size(); ++i) {
            for (const QSize size : {QSize(1400, 900), QSize(420, 800)}) {
                QTest::addRow("%s, %dx%d", dialogs()[i].name, size.width(), size.height()) << int(i) << size;
            }
        }
    }
    void studentDialogsStayInsideTheWindow() {
        QFETCH(int, dialog);
        QFETCH(QSize, size);
        l10n::loadLanguage("ar", &readCatalogueResource);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        LongNamedSchool school;
        const auto window = makeWindow(size.width(), size.height());
        QString problem = QStringLiteral("not opened");
        int width = 0;
        whenModalOpens([&](QWidget* modal) {
            for (int i = 0; i < 6; ++i) QApplication::processEvents();
            problem = overflowingWidget(modal);
            width = modal->width();
            closeForm(modal);
        });
        dialogs()[std::size_t(dialog)].open(window.get(), school);
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY2(width <= size.width(), qPrintable(QString::number(width)));
    }
};

TESSARO_UI_TEST(LongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
