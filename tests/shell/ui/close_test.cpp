// The root view's window: closing it while a change is still owed to the disk, and its keys.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <filesystem>

#include "app/shell/ui/confirm_dialog.h"
#include "app/state/counter_operations.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/shell_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

using Answer = AppRoot::CloseAnswer;

// Closes the root view's window for real and checks what is asked first, what reaches the disk and
// whether the window goes. Each test builds its own ShellFixture, writes the settings, then starts
// an AppRoot. Owed writes and an open bill raise separate questions, and a test can replace either
// with a lambda that counts its calls and returns a scripted answer. Where the question is left
// alone, the real dialog appears and is answered by a click.
class CloseTest : public QObject {
    Q_OBJECT
  private slots:
    void closeIsHeldWhileAWriteStillFails_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("mendOnFirstQuestion");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        // The answers travel as plain ints, which Qt's meta-type system already knows, and are
        // cast back to Answer in the question lambda.
        const int tryAgain = int(Answer::tryAgain);
        const int withoutSaving = int(Answer::closeWithoutSaving);
        const int stay = int(Answer::stay);
        QTest::newRow("dismissed: the window stays") << QList<int>{stay} << false << 1 << false << false;
        // The first answer retries while the folder is still in the way, so a second question
        // follows; its answer lets the window go with nothing written.
        QTest::newRow("try again, still failing, then close without saving")
            << QList<int>{tryAgain, withoutSaving} << false << 2 << true << false;
        // The fault is removed before the first answer is returned, so the retry succeeds and no
        // second question comes.
        QTest::newRow("try again after the fault is mended")
            << QList<int>{tryAgain} << true << 1 << true << true;
    }
    void closeIsHeldWhileAWriteStillFails() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, mendOnFirstQuestion);
        QFETCH(int, questions);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        ShellFixture fixture;
        fixture.writeSettings("en");
        AppRoot* root = fixture.start(1000, 700);
        QVERIFY(root != nullptr);
        // A folder where the students' document goes makes its write fail.
        const std::filesystem::path blocked = fixture.documentFile("customers.json");
        // The inner folder keeps the blocked path non-empty, so a plain remove of that path would
        // fail as well.
        std::filesystem::create_directories(blocked / "in-the-way");
        serviceOf(root->app()).touch(DocRef::of(DocRef::Kind::students));
        // The commit has to fail before the close, so that the window is asked to go with a write
        // already owed.
        QVERIFY_THROWS_EXCEPTION(WriteOwed, root->app().commit());

        int asked = 0;
        QStringList texts;
        root->setCloseQuestion([&](const QString& title, const QString& text) {
            ++asked;
            texts << title + QLatin1Char('|') + text;
            if (mendOnFirstQuestion && asked == 1) std::filesystem::remove_all(blocked);
            // Answers are used up in order, one per question. A question beyond the script gets
            // "stay", which keeps the index in range and lets the count below show the surplus.
            return asked <= answers.size() ? Answer(answers[asked - 1]) : Answer::stay;
        });
        // QWidget::close() returns false when the close event is ignored, which is how a held
        // window shows here.
        QCOMPARE(fixture.window()->close(), closed);
        QCOMPARE(asked, questions);
        // Taking the first text relies on the count just checked: every row expects at least one
        // question, and a failed QCOMPARE leaves the test before this line.
        QVERIFY(texts.first().startsWith(QStringLiteral("Some changes are not saved|")));
        QVERIFY2(texts.first().contains(QStringLiteral("customers.json")), qPrintable(texts.first()));
        // The path always exists as a folder until it is mended, so only a regular file there
        // proves that the document was written.
        QCOMPARE(std::filesystem::is_regular_file(blocked), written);
        // Closing without saving does not settle the debt: in that row the window is gone and the
        // write is still owed.
        QCOMPARE(root->app().hasOwedWrites(), !written);
        QCOMPARE(fixture.window()->isVisible(), !closed);
    }

    // A basket is not lost to a stray click on the window's close button: the cashier chooses to hold it
    // (written to held.json before the window goes), to discard it, or to stay.
    void closingWithAnOpenBillAsksWhatBecomesOfIt_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("held");
        QTest::newRow("hold") << int(AppRoot::OpenBillAnswer::hold) << true << 1;
        QTest::newRow("discard") << int(AppRoot::OpenBillAnswer::discard) << true << 0;
        QTest::newRow("cancel") << int(AppRoot::OpenBillAnswer::stay) << false << 0;
    }
    void closingWithAnOpenBillAsksWhatBecomesOfIt() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, held);
        ShellFixture fixture;
        fixture.writeSettings("en");
        AppRoot* root = fixture.start(1000, 700);
        QVERIFY(root != nullptr);
        int asked = 0;
        root->setOpenBillQuestion([&] {
            ++asked;
            return AppRoot::OpenBillAnswer(answer);
        });
        // The question is installed before this first close, so a count of zero means that it was
        // not needed, not that it was missing.
        QVERIFY(fixture.window()->close());
        QCOMPARE(asked, 0);  // an empty bill goes without a question

        // The closed window is only hidden, so the same application can be shown again and taken
        // through a second close, now with a line in the bill.
        fixture.window()->show();
        addToBill(root->app(), Product("Pen", 150));
        QCOMPARE(fixture.window()->close(), closed);
        QCOMPARE(asked, 1);
        QCOMPARE(root->app().data().heldBills.size(), std::size_t(held));
        // True for all three answers: holding has already written its file, and neither discarding
        // nor staying leaves a write behind.
        QCOMPARE(root->app().hasOwedWrites(), false);
        if (held > 0) {
            const std::filesystem::path file = fixture.documentFile("held.json");
            QVERIFY(std::filesystem::is_regular_file(file));
            // The held count above covers the state in memory; this covers the disk. Looking for
            // the product's name avoids depending on the file's layout.
            QVERIFY(readBytes(file).find("Pen") != std::string::npos);
        }
    }

    // The question itself: "Hold bill" first in focus, "Discard", and "Cancel" which keeps the window.
    void theOpenBillQuestionOffersHoldDiscardAndCancel() {
        ShellFixture fixture;
        fixture.writeSettings("en");
        AppRoot* root = fixture.start(1000, 700);
        QVERIFY(root != nullptr);
        addToBill(root->app(), Product("Pen", 150));
        QStringList buttons;
        // Registered before close(), because the question is answered inside that call and the
        // test goes on only afterwards.
        whenShown<ConfirmDialog>([&](ConfirmDialog* ask) {
            for (QPushButton* button : ask->findChildren<QPushButton*>()) buttons << button->text();
            // focusWidget() names the child that holds focus within the dialog, whether or not the
            // dialog's window is active.
            QCOMPARE(ask->focusWidget(), ask->confirmButton());
            ask->findChild<QPushButton*>(QStringLiteral("dismiss"))->click();
        });
        QVERIFY(!fixture.window()->close());
        // findChildren follows the object tree, so the labels are sorted to compare the set of
        // buttons and not their order.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Discard"),
                                       QStringLiteral("Hold bill")}));
        QCOMPARE(root->app().openBill().lines.size(), std::size_t{1});
    }

    void closesWithoutAskingWhenNothingIsOwed() {
        ShellFixture fixture;
        fixture.writeSettings("en");
        AppRoot* root = fixture.start(1000, 700);
        QVERIFY(root != nullptr);
        int asked = 0;
        root->setCloseQuestion([&](const QString&, const QString&) {
            ++asked;
            // Were the question asked after all, this answer would hold the window, so close()
            // would fail as well as the count.
            return Answer::stay;
        });
        QVERIFY(fixture.window()->close());
        QCOMPARE(asked, 0);
    }

    void theWindowKeepsASensibleMinimumSize() {
        ShellFixture fixture;
        fixture.writeSettings("en");
        QVERIFY(fixture.start(1000, 700) != nullptr);
        QCOMPARE(fixture.window()->minimumSize(), QSize(AppRoot::kMinWindowWidth, AppRoot::kMinWindowHeight));
    }

    void ctrlFGoesToTheSectionsSearchField() {
        ShellFixture fixture;
        fixture.writeSettings("en");
        SectionFactories sections;
        // The section's view has two line edits with the plain one first, so a shortcut that took
        // the first field it found would land in the wrong place.
        sections[Section::students] = [](AppState&, QWidget* parent) {
            auto* view = new QWidget(parent);
            auto* column = new QVBoxLayout(view);
            auto* other = new QLineEdit(view);
            other->setObjectName(QStringLiteral("note"));
            column->addWidget(other);
            // Named as the screens name theirs.
            auto* search = new QLineEdit(view);
            search->setObjectName(QStringLiteral("studentSearch"));
            search->setText(QStringLiteral("Am"));
            column->addWidget(search);
            return view;
        };
        AppRoot* root = fixture.start(1000, 700, sections);
        QVERIFY(root != nullptr);
        // Focus and shortcuts work only in the active window, so the test waits for activation
        // before it sends a key.
        QApplication::setActiveWindow(fixture.window());
        QVERIFY(QTest::qWaitForWindowActive(fixture.window()));
        auto* note = root->findChild<QLineEdit*>(QStringLiteral("note"));
        note->setFocus();
        QTest::keyClick(note, Qt::Key_F, Qt::ControlModifier);
        auto* search = root->findChild<QLineEdit*>(QStringLiteral("studentSearch"));
        // The focus may arrive after further events, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(search->hasFocus());
        // The whole text is selected, so typing at once replaces the earlier search.
        QCOMPARE(search->selectedText(), QStringLiteral("Am"));
    }
};

TESSARO_UI_TEST(CloseTest);

}  // namespace tessaro::test

#include "close_test.moc"
