// The school's dialogs with a 120-letter class, teacher and student: they stay inside the window, in Arabic,
// wide and narrow. (The attendance register is left out: its month of days scrolls sideways in a narrow
// window by design.)
#include <QApplication>
#include <QTest>
#include <functional>

#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/exam_editor_form.h"
#include "app/school/ui/teacher_editor_form.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/school_operations.h"
#include "app/state/students_operations.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// One word of 120 letters: it cannot wrap, so only cutting keeps it inside the card.
const std::string kLongName = QStringLiteral("Wide").repeated(30).toStdString();

// One class with its teacher and one student, every name 120 letters long.
struct LongNamedSchool {
    LongNamedSchool() {
        app.loadAppData({"en"}, nullptr);
        teacherId = saveTeacher(app, StaffMember(kLongName, 0)).id;
        ClassGroup group(kLongName, 1);
        group.teacherId = teacherId;
        classId = saveClass(app, group).id;
        Student student(kLongName);
        student.classId = classId;
        saveStudent(app, student);
    }
    TempFolder folder;
    AppState app{folder.path(), [] { return LocalTime{2025, 3, 14, 9, 30, 0, 0}; }};
    RecordingMessenger messenger;
    std::string teacherId;
    std::string classId;
};

struct Opener {
    const char* name;
    std::function<void(QWidget* window, LongNamedSchool& school)> open;
};

const std::vector<Opener>& dialogs() {
    static const std::vector<Opener> all{
        {"class editor",
         [](QWidget* w, LongNamedSchool& s) {
             showClassEditor(w, s.app, s.app.data().classes.find(s.classId));
         }},
        {"teacher editor",
         [](QWidget* w, LongNamedSchool& s) {
             showTeacherEditor(w, s.app, s.app.data().staff.find(s.teacherId));
         }},
        {"new exam",
         [](QWidget* w, LongNamedSchool& s) { showExamEditor(w, s.app, s.messenger, s.classId, nullptr); }},
    };
    return all;
}

}  // namespace

class SchoolLongNamesTest : public QObject {
    Q_OBJECT
  private slots:
    void schoolDialogsStayInsideTheWindow_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QSize>("size");
        for (std::size_t i = 0; i < dialogs().size(); ++i) {
            for (const QSize size : {QSize(1400, 900), QSize(420, 800)}) {
                QTest::addRow("%s, %dx%d", dialogs()[i].name, size.width(), size.height()) << int(i) << size;
            }
        }
    }
    void schoolDialogsStayInsideTheWindow() {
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

TESSARO_UI_TEST(SchoolLongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
