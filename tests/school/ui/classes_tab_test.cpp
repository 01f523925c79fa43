// The Classes tab and the class editor over a real app state and data folder.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/school/ui/class_card_view.h"
#include "app/school/ui/class_editor_form.h"
#include "app/school/ui/class_list_tab.h"
#include "app/shell/translate.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/section_header.h"
#include "app/state/store_access.h"
#include "tests/school/school_fixture.h"
#include "tests/school/ui/school_ui_fixture.h"

namespace tessaro::test {

namespace {

// Sets just the two texts that make up the display name; the fee, subjects and teacher keep what
// the editor already holds.
void fillClass(ClassEditorForm* form, const QString& name, const QString& section) {
    form->nameField()->setText(name);
    form->sectionField()->setText(section);
}

// Opens the card of the class through a click, as the user does, and runs `step` in its editor.
void openCard(ClassListTab* tab, int index, std::function<void(ClassEditorForm*)> step) {
    // The step is registered before the click, so it is already waiting when the editor opens.
    whenShown<ClassEditorForm>(std::move(step));
    QTest::mouseClick(tab->cards().at(index), Qt::LeftButton);
}

// Counts the entries of the classes document as read back through the store, so it shows what was
// saved and not what is in memory. A document that does not exist counts as 0, the same as an
// empty one.
std::size_t storedClasses(AppState& app) {
    const auto doc = storeOf(app).readDoc("classes.json");
    return doc ? doc->size() : 0;
}

}  // namespace

// Each test opens its own SchoolWindow and works on the Classes tab in it. Tests that need
// existing classes change the data directly and then announce it by a notification or a commit;
// the others go through the editor as a user would.
class ClassesTabTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { useAppTheme(); }

    // Follows one class through its whole life, comparing three things after the changes: the data
    // in memory, the cards on the tab and the document on disk.
    void aClassIsAddedEditedAndDeleted() {
        SchoolWindow w;
        ClassListTab* tab = w.section->classesTab();
        QVERIFY(tab->emptyLabel()->isVisible());
        QCOMPARE(tab->emptyLabel()->text(), QStringLiteral("No classes yet. Add your first class."));

        // Prepared before the button is clicked, because the editor opens during that click and
        // the lines after it already expect the finished result.
        whenShown<ClassEditorForm>([](ClassEditorForm* form) {
            fillClass(form, QStringLiteral(" Grade 5 "), QStringLiteral("A"));
            form->feeField()->setText(QStringLiteral("1500"));
            form->subjectField()->setText(QStringLiteral("Maths"));
            form->addTypedSubject();
            form->subjectField()->setText(QStringLiteral("maths"));
            form->addTypedSubject();  // already listed: the field keeps its text
            QCOMPARE(form->subjectField()->text(), QStringLiteral("maths"));
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        tab->addButton()->click();
        QCOMPARE(w.app.data().classes.size(), std::size_t{1});
        const ClassGroup& stored = w.app.data().classes.begin()->second;
        QCOMPARE(stored.name, std::string("Grade 5"));
        // Fees are kept in hundredths as whole numbers: 1500 typed becomes 150000, and the editor
        // shows it again as 1500.00.
        QCOMPARE(stored.monthlyFee, std::int64_t{150000});
        // One subject, although two were typed: "maths" differs from "Maths" just in case and was
        // not added.
        QCOMPARE(stored.subjects, std::vector<std::string>{"Maths"});
        QCOMPARE(tab->cards().size(), 1);
        QCOMPARE(tab->cards().at(0)->title(), QStringLiteral("Grade 5 A"));
        QCOMPARE(tab->cards().at(0)->teacherText(), QStringLiteral("No class teacher"));
        QVERIFY(!tab->emptyLabel()->isVisible());
        QCOMPARE(storedClasses(w.app), std::size_t{1});

        // Records that the step really ran. It is captured by reference, so the wait below also
        // keeps this variable alive until the editor has been dealt with.
        bool edited = false;
        openCard(tab, 0, [&](ClassEditorForm* form) {
            QCOMPARE(form->feeField()->text(), QStringLiteral("1500.00"));
            form->nameField()->setText(QStringLiteral("Grade 6"));
            clickFormButton(form, QStringLiteral("Save"));
            edited = true;
            closeForm(form);
        });
        QTRY_VERIFY(edited);
        QCOMPARE(tab->cards().at(0)->title(), QStringLiteral("Grade 6 A"));
        // Still one class: saving an existing class changes it in place and does not add a second.
        QCOMPARE(w.app.data().classes.size(), std::size_t{1});

        bool deleted = false;
        openCard(tab, 0, [&](ClassEditorForm* form) {
            // The question opens while Delete is being clicked, so its answer has to be prepared
            // before that click.
            whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
            clickFormButton(form, QStringLiteral("Delete"));
            deleted = true;
            closeForm(form);
        });
        QTRY_VERIFY(deleted);
        QVERIFY(w.app.data().classes.empty());
        QCOMPARE(tab->cards().size(), 0);
        QVERIFY(tab->emptyLabel()->isVisible());
        QCOMPARE(storedClasses(w.app), std::size_t{0});
    }

    // The same display name ignoring case is refused with the saving class's name, and the dialog stays open;
    // the same name with another section is a different class.
    void aDuplicateClassNameIsRefused() {
        SchoolWindow w;
        test::addClass(mutableData(w.app), "c1", "Grade 5", "A", 1);
        // The class was put straight into the data, so the tab has to be told before it can show
        // it.
        w.app.notify(Changes::all());
        ClassListTab* tab = w.section->classesTab();

        // The results are carried out of the editor step and compared after the dialog has closed.
        // A failed comparison inside the step would leave just the step, and the test would go on.
        QString message;
        bool asError = false;
        bool stillOpen = false;
        whenShown<ClassEditorForm>([&](ClassEditorForm* form) {
            // Name and section are compared together: "grade 5 a" and "Grade 5 A" are the same
            // when case is ignored.
            fillClass(form, QStringLiteral("grade 5"), QStringLiteral("a"));
            clickFormButton(form, QStringLiteral("Save"));
            message = snackText();
            asError = SnackBar::current() != nullptr && SnackBar::current()->isError();
            stillOpen = form->window()->isVisible();
            // The refused dialog is used again: changing the section to B is enough for the second
            // save to go through.
            fillClass(form, QStringLiteral("Grade 5"), QStringLiteral("B"));
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        tab->addButton()->click();
        QCOMPARE(message, QStringLiteral("grade 5 a already exists."));
        QVERIFY(asError);
        QVERIFY(stillOpen);
        QCOMPARE(w.app.data().classes.size(), std::size_t{2});
        QCOMPARE(tab->cards().size(), 2);
    }

    // A class's teacher is chosen among the active staff; a fee that does not read is refused in the dialog.
    void theTeacherChipAndTheFeeCheck() {
        SchoolWindow w;
        test::addStaff(mutableData(w.app), "t1", "Amina", 13);
        test::addStaff(mutableData(w.app), "t2", "Gone", 2, false);
        w.app.notify(Changes::all());
        QString feeMessage;
        whenShown<ClassEditorForm>([&](ClassEditorForm* form) {
            const QList<Chip*> chips = form->teacherChips();
            QCOMPARE(chips.size(), 2);  // "None" and the one active member
            QVERIFY(chips.at(0)->isChecked());
            // The first chip means no teacher and is chosen by default; the second belongs to
            // Amina, whose id t1 should end up in the class.
            chips.at(1)->click();
            fillClass(form, QStringLiteral("Grade 1"), QString());
            form->feeField()->setText(QStringLiteral("abc"));
            clickFormButton(form, QStringLiteral("Save"));
            feeMessage = snackText();
            // An empty fee is accepted while "abc" is refused, so a fee is optional but must read
            // as a number when given.
            form->feeField()->setText(QString());
            clickFormButton(form, QStringLiteral("Save"));
            closeForm(form);
        });
        w.section->classesTab()->addButton()->click();
        QCOMPARE(feeMessage, QStringLiteral("Enter the fee as a number."));
        // Exactly one class after two saves: the refused one left nothing behind.
        QCOMPARE(w.app.data().classes.size(), std::size_t{1});
        QCOMPARE(w.app.data().classes.begin()->second.teacherId, std::string("t1"));
        QCOMPARE(w.section->classesTab()->cards().at(0)->teacherText(), QStringLiteral("Amina"));
    }

    // A class with an active student is kept, with the message naming how many.
    void aClassWithStudentsIsNotDeleted() {
        SchoolWindow w;
        test::addClass(mutableData(w.app), "c1", "Grade 5", "A", 1);
        test::addStudent(mutableData(w.app), "s1", "c1");
        test::addStudent(mutableData(w.app), "s2", "c1");
        // This student is inactive and does not count, so the message speaks of 2 students and not
        // 3.
        test::addStudent(mutableData(w.app), "s3", "c1", false);
        w.app.notify(Changes::all());
        QString message;
        openCard(w.section->classesTab(), 0, [&](ClassEditorForm* form) {
            whenShown<ConfirmDialog>([](ConfirmDialog* question) { question->confirmButton()->click(); });
            clickFormButton(form, QStringLiteral("Delete"));
            // Read after Delete has been clicked and the question confirmed: the refusal comes
            // once the user has agreed, not before.
            message = snackText();
            closeForm(form);
        });
        QTRY_VERIFY(!message.isEmpty());
        QCOMPARE(message,
                 QStringLiteral("Grade 5 A still has 2 students. Move them to another class first."));
        QCOMPARE(w.app.data().classes.size(), std::size_t{1});
    }

    // The tab keeps its widgets and follows a change of the interface language at the next notification.
    // A card whose subjects take two lines is as tall as they need, and the cards beside it keep their
    // figures on the same line as its own.
    void aCardWithTwoLinesOfSubjectsKeepsItsFiguresAligned_data() {
        // Each width changes how many cards can stand side by side, so the alignment is tried with
        // differently filled lines.
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1400;
        QTest::newRow("middle") << 900;
        QTest::newRow("narrow") << 420;
    }
    void aCardWithTwoLinesOfSubjectsKeepsItsFiguresAligned() {
        QFETCH(int, width);
        SchoolWindow w(width, 800);
        DataSet& data = mutableData(w.app);
        addClass(data, "c1", "Grade 1", "A", 1, "", {"Mathematics"});
        // Eight subjects, more than fit on one line, next to classes with one, two or none. These
        // are the neighbours whose figures could slip out of line.
        addClass(data, "c2", "Grade 2", "A", 2, "",
                 {"Mathematics", "English language", "Natural sciences", "Social studies",
                  "Religious education", "Physical education", "Information technology", "Creative arts"});
        addClass(data, "c3", "Grade 3", "A", 3);
        addClass(data, "c4", "Grade 4", "A", 4, "", {"Mathematics", "English language"});
        // The data was changed by hand, so the classes document is named as touched before the
        // commit that passes the change on.
        serviceOf(w.app).touch(DocRef::of(DocRef::Kind::classes));
        w.app.commit();
        ClassListTab* tab = w.section->classesTab();
        QCoreApplication::processEvents();
        QTRY_COMPARE(tab->cards().size(), 4);

        // Finds how far down the card its "Students" caption starts. Gives -1 when there is no
        // such label, which the check for a value above 0 further down turns into a failure.
        const auto captionTop = [](ClassCardView* card) {
            for (QLabel* label : card->findChildren<QLabel*>())
                if (label->text() == QStringLiteral("Students")) return label->mapTo(card, QPoint(0, 0)).y();
            return -1;
        };
        // Cards on the same line share their y position, so it serves as the key; captions are
        // compared within a line and not between lines.
        QMap<int, QList<int>> captionsByLine;
        bool twoLines = false;
        for (ClassCardView* card : tab->cards()) {
            captionsByLine[card->y()].append(captionTop(card));
            for (ElidedLabel* subjects : card->findChildren<ElidedLabel*>()) {
                // The label must be at least as tall as its text needs at its present width, and
                // the next check makes sure it also ends inside the card.
                QVERIFY2(subjects->height() >= subjects->heightForWidth(subjects->width()),
                         qPrintable(card->title() + QStringLiteral(": subjects cut")));
                QVERIFY2(subjects->geometry().bottom() < card->height(), qPrintable(card->title()));
                if (subjects->shownText(subjects->width()).contains(QLatin1Char('\n'))) twoLines = true;
            }
        }
        // Without a card that really wrapped, the alignment below would hold for a trivial reason
        // and prove nothing.
        QVERIFY(twoLines);
        for (const QList<int>& tops : captionsByLine) {
            QVERIFY(tops.first() > 0);
            for (int top : tops) QCOMPARE(top, tops.first());
        }
    }

    // Changes made while another tab is in front reach the Classes tab when it comes back.
    void changesMadeWhileTheTabIsHiddenShowWhenItReturns() {
        SchoolWindow w;
        ClassListTab* tab = w.section->classesTab();
        addClass(mutableData(w.app), "c1", "Grade 1", "A", 1);
        serviceOf(w.app).touch(DocRef::of(DocRef::Kind::classes));
        w.app.commit();
        QCOMPARE(tab->cards().size(), 1);

        w.section->tabs()->setCurrentIndex(1);
        QVERIFY(!tab->isVisible());
        addClass(mutableData(w.app), "c2", "Grade 2", "A", 2);
        serviceOf(w.app).touch(DocRef::of(DocRef::Kind::classes));
        w.app.commit();
        // The loader hands over the translations as JSON text in place of a language file; the tab
        // hears of the new language by the notification that follows.
        l10n::loadLanguage("fr", [](std::string_view) {
            return std::optional<std::string>(R"({"Add class":"Ajouter une classe"})");
        });
        w.app.notify(Changes::all());

        w.section->tabs()->setCurrentIndex(0);
        QStringList titles;
        for (ClassCardView* card : tab->cards()) titles << card->title();
        const QString added = tab->addButton()->text();
        // English is restored before the comparisons. The language is shared by the whole program,
        // and a failed comparison returns at once, which would leave French to the tests that
        // follow.
        l10n::loadLanguage("en", nullptr);
        QCOMPARE(titles, (QStringList{QStringLiteral("Grade 1 A"), QStringLiteral("Grade 2 A")}));
        QCOMPARE(added, QStringLiteral("Ajouter une classe"));
    }

    // A school of many classes: the first cards are made at once, the rest as the reader scrolls down to
    // them, in order. A class removed while cards are still to come, with the tab hidden, never reaches a
    // card.
    void manyClassesShowTheFirstCardsAtOnceAndTheRestOnTheWayDown() {
        SchoolWindow w;
        ClassListTab* tab = w.section->classesTab();
        // Numbers below 10 get a leading zero, so the names sort the same way as the order
        // numbers. Calling it again reuses the ids from c1 on: existing classes are replaced and
        // just the missing ones are new.
        const auto addClasses = [&](int count) {
            for (int i = 1; i <= count; ++i) {
                const std::string n = std::to_string(i);
                addClass(mutableData(w.app), "c" + n, "Grade " + std::string(i < 10 ? "0" : "") + n, "A", i);
            }
            serviceOf(w.app).touch(DocRef::of(DocRef::Kind::classes));
            w.app.commit();
        };
        addClasses(40);
        QCOMPARE(tab->cards().size(), 18);
        QScrollBar* bar = tab->scrollArea()->verticalScrollBar();

        // Hidden, with cards still to come: the class that goes is never made into a card.
        w.section->tabs()->setCurrentIndex(1);
        // c40 is last in order and 18 cards exist, so it is among those still to come when it is
        // removed.
        mutableData(w.app).classes.erase("c40");
        w.app.notify(Changes{Change::classes});
        // Moves the bar to the end, back and to the end again while the tab is hidden; none of
        // this may make a card.
        for (int value : {bar->maximum(), 0, bar->maximum()}) bar->setValue(value);
        w.section->tabs()->setCurrentIndex(0);
        QCOMPARE(tab->cards().size(), 18);

        // Each turn lets waiting cards be made and then scrolls to the new end. The bound of 40
        // turns ends the loop when cards stop coming, and the count below then fails.
        for (int step = 0; step < 40 && tab->cards().size() < 39; ++step) {
            QCoreApplication::processEvents();
            bar->setValue(bar->maximum());
        }
        QStringList titles;
        for (ClassCardView* card : tab->cards()) titles << card->title();
        QCOMPARE(titles.size(), 39);
        // The last card is Grade 39 A, so the removed class left neither a card nor a gap at the
        // end.
        QCOMPARE(titles.back(), QStringLiteral("Grade 39 A"));

        // A change keeps as many cards as the reader had come to; the rest can be made at once.
        addClasses(45);
        // 45 classes exist again, but the tab makes just the 39 cards it had before, so the
        // reader's place stays within reach.
        QCOMPARE(tab->cards().size(), 39);
        // Makes the 6 missing cards without any scrolling, for callers that need the full list.
        tab->finishCards();
        QCOMPARE(tab->cards().size(), 45);
        QCOMPARE(tab->cards().at(44)->title(), QStringLiteral("Grade 45 A"));
    }

    void theTabFollowsALanguageChange() {
        SchoolWindow w;
        ClassListTab* tab = w.section->classesTab();
        QCOMPARE(tab->addButton()->text(), QStringLiteral("Add class"));
        l10n::loadLanguage("fr", [](std::string_view) {
            return std::optional<std::string>(
                R"({"Add class":"Ajouter une classe","Classes":"Les classes"})");
        });
        w.app.notify(Changes::all());
        // The button and the tab title are read while French is loaded and compared after English
        // is back, so a failure cannot leave the language changed.
        const QString added = tab->addButton()->text();
        const QString tabTitle = w.section->tabs()->tabText(0);
        l10n::loadLanguage("en", nullptr);
        QCOMPARE(added, QStringLiteral("Ajouter une classe"));
        QCOMPARE(tabTitle, QStringLiteral("Les classes"));
        // One header means the texts were changed in the existing widgets; a tab built anew on top
        // of the old one would have two.
        QCOMPARE(tab->findChildren<SectionHeader*>().size(), 1);
    }
};

TESSARO_UI_TEST(ClassesTabTest);

}  // namespace tessaro::test

#include "classes_tab_test.moc"
