// The Teachers tab and the teacher editor over a real app state and data folder.
#include <QLabel>
#include <QTest>

#include "app/school/ui/class_card_view.h"
#include "app/school/ui/class_list_tab.h"
#include "app/school/ui/round_badge.h"
#include "app/school/ui/teacher_editor_form.h"
#include "app/school/ui/teacher_list_tab.h"
#include "app/school/ui/teacher_row_view.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/state/store_access.h"
#include "tests/school/school_fixture.h"
#include "tests/school/ui/school_ui_fixture.h"

namespace tessaro::test {

namespace {

// Registers the step first and clicks second, so that the step is in place when the editor opens.
// The row at the index must exist, and the step has to close the form itself.
void openRow(TeacherListTab* tab, int index, std::function<void(TeacherEditorForm*)> step) {
    whenShown<TeacherEditorForm>(std::move(step));
    QTest::mouseClick(tab->rows().at(index), Qt::LeftButton);
}

// The confirm question of the editor's "Remove", answered yes.
void removeInEditor(TeacherEditorForm* form) {
    // The answer to the question is set up before the click on "Remove" that raises it. The form
    // is closed last.
    whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
    clickFormButton(form, QStringLiteral("Remove"));
    closeForm(form);
}

}  // namespace

// Both tests build their own SchoolWindow, and so start from an empty data folder. Results found
// inside a form are carried out through captured variables and checked after the click.
class TeachersTabTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { useAppTheme(); }

    // Follows one teacher through adding, a refused edit, an accepted edit and removal. Each stage
    // starts from what the one before left, so their order matters.
    void aTeacherIsAddedEditedAndRemoved() {
        SchoolWindow w;
        TeacherListTab* tab = w.section->teachersTab();
        QCOMPARE(tab->emptyLabel()->text(), QStringLiteral("No teachers yet."));

        whenShown<TeacherEditorForm>([](TeacherEditorForm* form) {
            QCOMPARE(form->swatches().size(), 8);
            // The outer spaces are to be dropped and the small first letter kept: "amina Yusuf" is
            // stored.
            form->nameField()->setText(QStringLiteral("  amina Yusuf "));
            form->titleField()->setText(QStringLiteral("Mathematics"));
            form->phoneField()->setText(QStringLiteral("+92 300 1234567"));
            // The position of the swatch is the stored colour: index 3 gives color 3, which the
            // editor shows as chosen again when it is reopened.
            form->swatches().at(3)->click();
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        tab->addButton()->click();
        QCOMPARE(w.app.data().staff.size(), std::size_t{1});
        const StaffMember& stored = w.app.data().staff.begin()->second;
        QCOMPARE(stored.name, std::string("amina Yusuf"));
        QCOMPARE(stored.color, std::int64_t{3});
        QCOMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->rows().at(0)->name(), QStringLiteral("amina Yusuf"));
        // The title is isolated by its first strong character (U+2068) and the phone number as
        // left-to-right (U+2066), so the plus sign and the digit groups keep their order in a
        // right-to-left interface.
        QCOMPARE(tab->rows().at(0)->subtitle(),
                 QString::fromUtf8("\u2068Mathematics\u2069 \u00B7 \u2066+92 300 1234567\u2069"));
        // Shows that the change reached the document store and not just the data in memory.
        QVERIFY(storeOf(w.app).readDoc("staff.json").has_value());

        // A blank name is refused and leaves the stored member and the row as they were.
        QString refusal;
        openRow(tab, 0, [&](TeacherEditorForm* form) {
            form->nameField()->setText(QStringLiteral("   "));
            clickFormButton(form, QStringLiteral("Save"));
            refusal = snackText();
            closeForm(form);
        });
        // Runs the event loop until the step has read the snack bar. If the editor never opened,
        // the text would stay empty and the test would fail here.
        QTRY_VERIFY(!refusal.isEmpty());
        QCOMPARE(refusal, QStringLiteral("Enter a name."));
        QCOMPARE(tab->rows().at(0)->name(), QStringLiteral("amina Yusuf"));

        // Proves that the step ran; without it, an editor that never opened would skip the checks
        // inside unnoticed.
        bool edited = false;
        openRow(tab, 0, [&](TeacherEditorForm* form) {
            QCOMPARE(form->chosenColor(), std::int64_t{3});
            form->nameField()->setText(QStringLiteral("Amina Yusuf"));
            clickFormButton(form, QStringLiteral("Save"));
            edited = true;
            closeForm(form);
        });
        QTRY_VERIFY(edited);
        QCOMPARE(tab->rows().at(0)->name(), QStringLiteral("Amina Yusuf"));

        bool removed = false;
        openRow(tab, 0, [&](TeacherEditorForm* form) {
            removeInEditor(form);
            removed = true;
        });
        QTRY_VERIFY(removed);
        // No class names this teacher, so the record itself is gone, unlike in the next test.
        QVERIFY(w.app.data().staff.empty());
        QCOMPARE(tab->rows().size(), 0);
        // isHidden() asks only about this label's own state, so the answer doesn't depend on
        // whether its parents are on screen.
        QVERIFY(!tab->emptyLabel()->isHidden());
    }

    // A class teacher is only made inactive: the row goes, the class card keeps the name.
    void removingAClassTeacherKeepsTheirNameOnTheClass() {
        SchoolWindow w;
        // The teacher t1 is then named by the class as its class teacher. Both records go straight
        // into the data, so the notify below is what brings them to the screen.
        test::addStaff(mutableData(w.app), "t1", "Bilal", 1);
        test::addClass(mutableData(w.app), "c1", "Grade 5", "A", 1, "t1");
        w.app.notify(Changes::all());
        TeacherListTab* tab = w.section->teachersTab();
        QCOMPARE(tab->rows().at(0)->subtitle(), QString::fromUtf8("Class teacher of \u2068Grade 5 A\u2069"));
        bool removed = false;
        openRow(tab, 0, [&](TeacherEditorForm* form) {
            removeInEditor(form);
            removed = true;
        });
        QTRY_VERIFY(removed);
        QCOMPARE(tab->rows().size(), 0);
        // The record is still found by its id, only with active turned off, which is how the card
        // below can still show "Bilal".
        QVERIFY(!w.app.data().staff.find("t1")->active);
        QCOMPARE(w.section->classesTab()->cards().at(0)->teacherText(), QStringLiteral("Bilal"));
    }
};

TESSARO_UI_TEST(TeachersTabTest);

}  // namespace tessaro::test

#include "teachers_tab_test.moc"
