// Closing the window while a change is still owed to the disk.
#include <QTest>
#include <deque>
#include <filesystem>

#include "tests/shell_ui/shell_test_support.h"
#include "tests/ui/ui_test_registry.h"

namespace tessaro::test {

using Answer = AppRoot::CloseAnswer;

// Starts the whole shell on a temporary set of documents, makes a write fail and then closes the
// window. The close question is replaced by a lambda that plays back prepared answers, so no
// dialog appears. A failed commit leaves its write owed, closing tries it again, and the question
// comes up only if it still fails. The tests compare how often was asked, whether the window
// closed and whether the document reached the disk.
class CloseTest : public QObject {
    Q_OBJECT
  private slots:
    void closeIsHeldWhileAWriteStillFails_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("mendOnFirstQuestion");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        const int tryAgain = int(Answer::tryAgain);
        const int withoutSaving = int(Answer::closeWithoutSaving);
        const int stay = int(Answer::stay);
        QTest::newRow("dismissed: the window stays") << QList<int>{stay} << false << 1 << false << false;
        // The first answer leads to another attempt, which fails and asks again; the second gives
        // up. That makes two questions, a closed window and no file.
        QTest::newRow("try again, still failing, then close without saving")
            << QList<int>{tryAgain, withoutSaving} << false << 2 << true << false;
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
        // The inner folder keeps the blocking one from being empty, so a plain remove could not
        // clear it away either.
        std::filesystem::create_directories(blocked / "in-the-way");
        root->app().service().touch(DocRef::of(DocRef::Kind::students));
        QVERIFY_THROWS_EXCEPTION(WriteOwed, root->app().commit(Changes{Change::students}));

        int asked = 0;
        QStringList texts;
        root->setCloseQuestion([&](const QString& title, const QString& text) {
            ++asked;
            texts << title + QLatin1Char('|') + text;
            // The fault is mended while the question is open, so the attempt that follows the
            // answer is the first that can succeed.
            if (mendOnFirstQuestion && asked == 1) std::filesystem::remove_all(blocked);
            // Once the prepared answers run out, the window stays. Too many questions then end the
            // close and show up in the count instead of looping.
            return asked <= answers.size() ? Answer(answers[asked - 1]) : Answer::stay;
        });
        QCOMPARE(fixture.window()->close(), closed);
        QCOMPARE(asked, questions);
        QVERIFY(texts.first().startsWith(QStringLiteral("Some changes are not saved|")));
        QVERIFY2(texts.first().contains(QStringLiteral("customers.json")), qPrintable(texts.first()));
        // The path is a folder until the fault is mended, so only a real write makes it a regular
        // file.
        QCOMPARE(std::filesystem::is_regular_file(blocked), written);
        QCOMPARE(root->app().hasOwedWrites(), !written);
        QCOMPARE(fixture.window()->isVisible(), !closed);
    }

    void closesWithoutAskingWhenNothingIsOwed() {
        ShellFixture fixture;
        fixture.writeSettings("en");
        AppRoot* root = fixture.start(1000, 700);
        QVERIFY(root != nullptr);
        int asked = 0;
        root->setCloseQuestion([&](const QString&, const QString&) {
            ++asked;
            // Staying is the answer that would block the close, so a question asked by mistake
            // makes the check on close() fail as well.
            return Answer::stay;
        });
        QVERIFY(fixture.window()->close());
        QCOMPARE(asked, 0);
    }
};

TESSARO_UI_TEST(CloseTest);

}  // namespace tessaro::test

#include "close_test.moc"
