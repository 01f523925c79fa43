// Forms and questions at the keyboard and the mouse: what closes them, where Enter goes, where the focus
// starts.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/search_field.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// A student form as the screens build it: a date-of-birth picker button first, then the name, a subject
// field that adds to the list under it on Enter, and "Cancel" / "Save" actions.
struct StudentForm {
    bool withSearch = false;  // a search field after the others
    // Goes up by one for each click on the picker, so a test can tell an Enter that pressed this
    // button from one that ran Save.
    int pickerClicks = 0;
    // What Enter in the subject field has added, in order. It stands in for the list a real screen
    // would show under the field.
    QStringList subjects;

    // Blocks until the form is closed. The result holds the name's text when Save closed the form
    // and is empty when it was closed another way. The callbacks write to this struct through
    // `this`, so it has to outlive the call; a temporary does, since it lives to the end of the
    // full expression.
    std::optional<QVariant> show(QWidget* window) {
        FormOptions options;
        options.actions = [](FormDialog& form) {
            QPushButton* cancel = makeTextButton(QStringLiteral("Cancel"));
            QObject::connect(cancel, &QPushButton::clicked, &form, &FormDialog::reject);
            QPushButton* save = makeFilledButton(QStringLiteral("Save"));
            QObject::connect(save, &QPushButton::clicked, &form, [&form] {
                // The name field is made by the other callback, so it is looked up by object name
                // at the moment of the click. The text travels as a QVariant, which the Enter test
                // reads back with toString().
                form.closeWith(form.findChild<QLineEdit*>(QStringLiteral("name"))->text());
            });
            return QList<QAbstractButton*>{cancel, save};
        };
        return showFormDialog(
            window,
            [this](FormDialog&) {
                auto* body = new QWidget;
                auto* column = new QVBoxLayout(body);
                // A push button ahead of the fields is the hard case: QDialog makes its push
                // buttons auto-default, and Enter in a line edit can then press the first of them.
                // It would also take the opening focus if the form simply went by order.
                auto* picker = new QPushButton(QStringLiteral("Date of birth"), body);
                picker->setObjectName(QStringLiteral("picker"));
                QObject::connect(picker, &QPushButton::clicked, [this] { ++pickerClicks; });
                column->addWidget(picker);
                auto* name = new QLineEdit(body);
                name->setObjectName(QStringLiteral("name"));
                column->addWidget(name);
                auto* subject = new QLineEdit(body);
                subject->setObjectName(QStringLiteral("subject"));
                // Without this, Enter in the subject field could also reach the form and run Save.
                // The Enter test expects the subject to be added and the form to stay open.
                keepEnterInField(subject);
                // The text is read before the field is cleared; the other way round an empty
                // string would be added.
                QObject::connect(subject, &QLineEdit::returnPressed, [this, subject] {
                    subjects << subject->text();
                    subject->clear();
                });
                column->addWidget(subject);
                // Placed after the other fields and marked as a search, so the closing test can
                // type into it and check that a search does not count as a change worth asking
                // about.
                if (withSearch) {
                    auto* search = new QLineEdit(body);
                    search->setObjectName(QStringLiteral("find"));
                    markSearchField(search);
                    column->addWidget(search);
                }
                return body;
            },
            QStringLiteral("New student"), options);
    }
};

// Finds a field at any depth under `form`, or gives null when there is none. The callers use the
// result unchecked, so the name has to be one the form really has: "find" exists in a StudentForm
// only with `withSearch` set.
QLineEdit* field(QWidget* form, const char* name) {
    return form->findChild<QLineEdit*>(QString::fromLatin1(name));
}

}  // namespace

// Showing a form or question blocks, so each such test first registers a handler with
// whenModalOpens or whenModalIs and then shows it. The handler does the typing and clicking,
// copies what it sees into locals and has to get the modal closed, or the show call would not
// return. The checks on those locals follow once it has. Qt Test runs a slot once for each row of
// the slot with the same name and `_data` at the end.
class KeysTest : public QObject {
    Q_OBJECT
  private slots:
    void aClickOnTheVeilKeepsTheForm() {
        auto window = makeWindow(1000, 700);
        StudentForm student;
        bool stillOpen = false;
        QString kept;
        whenModalOpens([&](QWidget* modal) {
            QTest::keyClicks(field(modal, "name"), QStringLiteral("Amina"));
            // The point is 3 pixels in from the modal's top left corner, outside the card that
            // holds the fields.
            QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(3, 3));
            // Lets a close that the click may have queued take place before the visibility is
            // read.
            QCoreApplication::processEvents();
            stillOpen = modal->isVisible();
            kept = field(modal, "name")->text();
            // Nothing else closes this form, and student.show() is still waiting on it.
            closeForm(modal);
        });
        QVERIFY(!student.show(window.get()).has_value());
        QVERIFY(stillOpen);
        QCOMPARE(kept, QStringLiteral("Amina"));
    }

    // `way` is how the form is closed, `into` the field that gets `typed`, and `answer` what is
    // done with the question, left empty where none is expected. The loop gives four rows for each
    // of the two ways, and two single rows follow, ten in all.
    void closingAsksBeforeThrowingAwayWhatWasTyped_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("into");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        for (const char* way : {"escape", "close button"}) {
            // A QByteArray, so that `+` joins it with the rest of the row's name; two plain
            // character pointers cannot be added.
            const QByteArray name(way);
            QTest::newRow(name + ": nothing typed closes at once") << 1000 << way << "name"
                                                                   << ""
                                                                   << "" << false << true;
            QTest::newRow(name + ": typed, keeps editing") << 1000 << way << "name"
                                                           << "Amina"
                                                           << "cancel" << true << false;
            QTest::newRow(name + ": typed, discards") << 1000 << way << "name"
                                                      << "Amina"
                                                      << "discard" << true << true;
            // The same text as in the rows above, but in the search field: it is not part of the
            // student, so the form closes without a question.
            QTest::newRow(name + ": a search only closes at once") << 1000 << way << "find"
                                                                   << "Amina"
                                                                   << "" << false << true;
        }
        QTest::newRow("escape on the question keeps editing") << 1000 << "escape"
                                                              << "name"
                                                              << "Amina"
                                                              << "escape" << true << false;
        // At 500 wide the form is shown as a page, and its one tool button is the back button. The
        // test presses it the same way as the close button of the dialog.
        QTest::newRow("back button of a page: typed, keeps editing") << 500 << "close button"
                                                                     << "name"
                                                                     << "Amina"
                                                                     << "cancel" << true << false;
    }
    void closingAsksBeforeThrowingAwayWhatWasTyped() {
        QFETCH(int, width);
        QFETCH(QString, way);
        QFETCH(QString, into);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        auto window = makeWindow(width, 700);
        StudentForm student;
        student.withSearch = true;
        bool sawQuestion = false;
        bool openAfter = false;
        QString keptText;
        whenModalOpens([&](QWidget* modal) {
            QLineEdit* edit = field(modal, into.toLatin1().constData());
            QTest::keyClicks(edit, typed);
            // Registered before the form is told to close, because the question comes up during
            // that step and waits for its answer. When no question comes, `sawQuestion` stays
            // false, as the rows with `asked` false expect.
            whenModalIs<ConfirmDialog>(window.get(), [&](ConfirmDialog* question) {
                sawQuestion = true;
                QCOMPARE(question->windowTitle(), QStringLiteral("Discard changes?"));
                if (answer == QLatin1String("discard")) {
                    question->confirmButton()->click();
                } else if (answer == QLatin1String("cancel")) {
                    question->cancelButton()->click();
                } else {
                    QTest::keyClick(question, Qt::Key_Escape);
                }
            });
            // Turns null if closing deletes the form, so the line edit is read below only when the
            // form is known to be there still.
            QPointer<QWidget> form = modal;
            if (way == QLatin1String("escape")) {
                QTest::keyClick(edit, Qt::Key_Escape);
            } else {
                // The form has a single tool button, the one that closes it;
                // iconButtonsOfFormsAreNamed checks that count.
                modal->findChildren<QToolButton*>().first()->click();
            }
            QCoreApplication::processEvents();
            openAfter = form != nullptr && form->isVisible();
            if (openAfter) {
                keptText = edit->text();
                closeForm(modal);
            }
        });
        const auto result = student.show(window.get());
        // Holds for all rows: discarding and closing alike give no value, since Save is never
        // pressed.
        QVERIFY(!result.has_value());
        QCOMPARE(sawQuestion, asked);
        QCOMPARE(!openAfter, closed);
        if (openAfter) QCOMPARE(keptText, typed);
    }

    // The last three columns are everything Enter may have done. For the subject row that is no
    // save, no picker click and the one subject "Amina", so an Enter that did two things at once
    // fails.
    void enterRunsThePrimaryActionNeverTheFirstButton_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("pickerClicks");
        QTest::addColumn<QStringList>("subjects");
        QTest::newRow("in the name field") << 1000 << "name" << true << 0 << QStringList{};
        QTest::newRow("in the name field of a page") << 500 << "name" << true << 0 << QStringList{};
        QTest::newRow("in the subject field: adds only")
            << 1000 << "subject" << false << 0 << QStringList{QStringLiteral("Amina")};
        QTest::newRow("on the picker button: presses it") << 1000 << "picker" << false << 1 << QStringList{};
    }
    void enterRunsThePrimaryActionNeverTheFirstButton() {
        QFETCH(int, width);
        QFETCH(QString, focus);
        QFETCH(bool, saved);
        QFETCH(int, pickerClicks);
        QFETCH(QStringList, subjects);
        auto window = makeWindow(width, 700);
        StudentForm student;
        whenModalOpens([&](QWidget* modal) {
            auto* target = modal->findChild<QWidget*>(focus);
            QVERIFY(target != nullptr);
            target->setFocus();
            // The picker is no line edit, so the cast gives null and its row goes on without text.
            if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->setText(QStringLiteral("Amina"));
            QPointer<QWidget> form = modal;
            QTest::keyClick(target, Qt::Key_Return);
            QCoreApplication::processEvents();
            // Where Enter did not save, the form is still up and is closed here so that show()
            // returns. After a save the pointer may be null already.
            if (form != nullptr && form->isVisible()) form->findChildren<QToolButton*>().first()->click();
        });
        const auto result = student.show(window.get());
        QCOMPARE(result.has_value(), saved);
        if (saved) QCOMPARE(result->toString(), QStringLiteral("Amina"));
        QCOMPARE(student.pickerClicks, pickerClicks);
        QCOMPARE(student.subjects, subjects);
    }

    void theFirstFieldHasTheFocusWhenAFormOpens() {
        auto window = makeWindow(1000, 700);
        StudentForm student;
        QString focused;
        // Starts as true, the failing value, so the test cannot pass if the handler never runs.
        bool pickerIsDefault = true;
        whenModalOpens([&](QWidget* modal) {
            // focusWidget() of the modal names the child that holds its focus even when the window
            // is not the active one, which an offscreen run cannot count on.
            focused = modal->focusWidget() != nullptr ? modal->focusWidget()->objectName() : QString();
            pickerIsDefault = modal->findChild<QPushButton*>(QStringLiteral("picker"))->isDefault();
            modal->findChildren<QToolButton*>().first()->click();
        });
        student.show(window.get());
        QCOMPARE(focused, QStringLiteral("name"));
        QVERIFY(!pickerIsDefault);
    }

    void ctrlFGoesToTheFormsSearchField() {
        auto window = makeWindow(1000, 700);
        QString focused;
        whenModalOpens([&](QWidget* modal) {
            // The key goes to the plain field, not the search field, so the focus has to move for
            // the test to pass.
            QTest::keyClick(field(modal, "other"), Qt::Key_F, Qt::ControlModifier);
            focused = modal->focusWidget() != nullptr ? modal->focusWidget()->objectName() : QString();
            qobject_cast<FormDialog*>(modal)->reject();
        });
        showFormDialog(
            window.get(),
            [](FormDialog&) {
                auto* body = new QWidget;
                auto* column = new QVBoxLayout(body);
                auto* other = new QLineEdit(body);
                other->setObjectName(QStringLiteral("other"));
                column->addWidget(other);
                auto* search = new QLineEdit(body);
                search->setObjectName(QStringLiteral("find"));
                markSearchField(search);
                column->addWidget(search);
                return body;
            },
            QStringLiteral("Pick a student"));
        QCOMPARE(focused, QStringLiteral("find"));
    }

    void questionsStartOnTheSafeAnswer_data() {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<bool>("confirmIsSafe");
        QTest::addColumn<int>("expected");
        // The answers are cast to int to match the int column; the test casts what ask() returns
        // in the same way.
        QTest::newRow("delete: Enter cancels") << true << false << int(ConfirmDialog::Answer::declined);
        QTest::newRow("plain: Enter cancels") << false << false << int(ConfirmDialog::Answer::declined);
        QTest::newRow("try again: Enter confirms") << false << true << int(ConfirmDialog::Answer::confirmed);
    }
    void questionsStartOnTheSafeAnswer() {
        QFETCH(bool, destructive);
        QFETCH(bool, confirmIsSafe);
        QFETCH(int, expected);
        auto window = makeWindow(900);
        whenModalIs<ConfirmDialog>(window.get(), [](ConfirmDialog* question) {
            // Enter goes to whichever widget the question gave the focus to, so the answer that
            // comes back tells which button it started on.
            QTest::keyClick(question->focusWidget(), Qt::Key_Return);
        });
        ConfirmOptions options;
        options.destructive = destructive;
        options.confirmIsSafe = confirmIsSafe;
        const auto answer = ask(window.get(), QStringLiteral("Delete item?"), QStringLiteral("Pens go."),
                                QStringLiteral("Delete"), options);
        QCOMPARE(int(answer), expected);
    }

    void enterAndSpaceActivateTheNavigation_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("key");
        QTest::newRow("rail, Enter") << int(Qt::Vertical) << int(Qt::Key_Return);
        QTest::newRow("rail, Space") << int(Qt::Vertical) << int(Qt::Key_Space);
        // Key_Enter is the keypad's key and Key_Return the main one. Qt reports them as two keys,
        // so each needs its own row.
        QTest::newRow("bar, keypad Enter") << int(Qt::Horizontal) << int(Qt::Key_Enter);
    }
    void enterAndSpaceActivateTheNavigation() {
        QFETCH(int, orientation);
        QFETCH(int, key);
        NavigationBar bar(Qt::Orientation(orientation), {{Icon::Domain, QStringLiteral("Home")},
                                                         {Icon::School, QStringLiteral("Students")}});
        bar.show();
        QList<int> activated;
        connect(&bar, &NavigationBar::activated, this, [&](int index) { activated << index; });
        QTest::keyClick(bar.button(1), Qt::Key(key));
        // Keeps trying while events run, so the activation may come a little after the key press.
        // Index 1 is "Students", the second entry.
        QTRY_COMPARE(activated, QList<int>{1});
    }

    void iconButtonsOfFormsAreNamed_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("dialog") << 1000;
        QTest::newRow("page") << 500;
    }
    void iconButtonsOfFormsAreNamed() {
        QFETCH(int, width);
        auto window = makeWindow(width, 700);
        QStringList tips;
        whenModalOpens([&](QWidget* modal) {
            for (QToolButton* button : modal->findChildren<QToolButton*>()) tips << button->toolTip();
            modal->findChildren<QToolButton*>().first()->click();
        });
        StudentForm().show(window.get());
        // One tool button in both layouts, close or back. Other tests here rely on it when they
        // click the first one they find.
        QCOMPARE(tips.size(), 1);
        QVERIFY(!tips.first().isEmpty());
    }
};

TESSARO_UI_TEST(KeysTest);

}  // namespace tessaro::test

#include "keys_test.moc"
