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
#include "tests/shell/ui/long_named_school.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

const std::vector<LongNamesDialog>& dialogs() {
    static const std::vector<LongNamesDialog> all{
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
    void schoolDialogsStayInsideTheWindow_data() { addDialogSurveyRows(dialogs()); }
    void schoolDialogsStayInsideTheWindow() { checkSurveyedDialog<LongNamedSchool>(dialogs()); }
};

TESSARO_UI_TEST(SchoolLongNamesTest);

}  // namespace tessaro::test

#include "long_names_test.moc"
