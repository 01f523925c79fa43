// The students' lines that join a user's texts with numbers, in English and in Arabic, with Arabic and Latin
// data: each read from where its glyphs are placed, every value reading as it would alone and the line
// running in the interface's direction.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/data/ids.h"
#include "app/shell/languages.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/row_list_model.h"
#include "app/shell/ui/stat_card.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/store_access.h"
#include "app/state/students_operations.h"
#include "app/students/profile.h"
#include "app/students/ui/fees_screen.h"
#include "app/students/ui/student_profile.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/bidi_line.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

namespace {

// One fixed moment for every test here, so nothing shown depends on the day the tests run.
constexpr LocalTime kMixedNow{2025, 3, 14, 9, 30, 0, 0};
// Two words written right to left. Next to Latin text and digits, such letters can pull their
// neighbours into another order, which is what the lines below are tested for.
const QString kArabicGuardian = QString::fromUtf8("\u0623\u062D\u0645\u062F \u0627\u0644\u0639\u0644\u064A");
const QString kArabicClass =
    QString::fromUtf8("\u0627\u0644\u0635\u0641 \u0627\u0644\u062E\u0627\u0645\u0633");

// The interface in `code` while it lives, English afterwards.
struct InterfaceIn {
    // Make one before the texts or widgets under test, since both the catalogue and the direction
    // are set for the whole application.
    explicit InterfaceIn(const char* code) {
        l10n::loadLanguage(code, &readCatalogueResource);
        QApplication::setLayoutDirection(findLanguage(code).rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // A destructor does the reset because a failing QCOMPARE or QVERIFY returns from the test
    // early; the next row then still starts in English, left to right.
    ~InterfaceIn() {
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
    Qt::LayoutDirection direction() const { return QApplication::layoutDirection(); }
};

// The interface's words of a text with one placeholder, before and after the value put in its place.
std::vector<LinePiece> sentence(std::string_view key, const char* placeholder, const QString& shown) {
    // "Roll {n}" with 12b gives the words "Roll ", the value 12b and empty words after it. The
    // placeholder has to occur in the translated text too, or there is no place to cut at.
    const QString text = qs(l10n::tr(key));
    const qsizetype at = text.indexOf(QLatin1String(placeholder));
    return {words(text.left(at)), value(shown), words(text.mid(at + qsizetype(std::strlen(placeholder))))};
}

// Puts a middle dot between parts but not before the first: three single values become five
// pieces, value, dot, value, dot, value.
std::vector<LinePiece> joined(std::initializer_list<std::vector<LinePiece>> parts) {
    std::vector<LinePiece> line;
    for (const auto& part : parts) {
        if (!line.empty()) line.push_back(words(QStringLiteral(" \u00B7 ")));
        line.insert(line.end(), part.begin(), part.end());
    }
    // A placeholder at the start or end of its sentence leaves an empty piece of words; these are
    // dropped so that the expected line holds only pieces with text.
    std::erase_if(line, [](const LinePiece& p) { return p.text.isEmpty(); });
    return line;
}

// A class "5 A" (or the given name) and its one student with a number, roll, guardian, phone and
// address.
struct MixedSchool {
    // The class is filed under its own id, and the student and the exam refer to it by that id.
    explicit MixedSchool(const std::string& className = "5 A") {
        ClassGroup group(className, 1);
        classId = group.id;
        data.classes.put(classId, group);
        Student s("Sara Khan");
        s.number = "S-000042";
        s.classId = classId;
        s.roll = "12b";
        s.guardian = kArabicGuardian.toStdString();
        s.phone = "+971 4 555 0100";
        s.address = "12 Palm Street, Dubai";
        // Points at the copy stored in data, not at the local s. It is therefore tied to this very
        // object: a copied MixedSchool would still point into the first one's data.
        student = &data.students.put(s.id, s);
        // Both subjects are out of 20. The marks 4 and 20 give 24 of 40, or 60.0%, with Science
        // failed and Maths passed, so the result line has every part to show.
        Exam exam("Term 1", classId, "2025-01-10", {{"Science", 20}, {"Maths", 20}});
        exam.marks[s.id] = {{"Science", 4}, {"Maths", 20}};
        data.exams.put(exam.id, exam);
    }
    DataSet data;
    std::string classId;
    const Student* student = nullptr;
};

}  // namespace

class MixedScriptsTest : public QObject {
    Q_OBJECT
  private slots:
    // Two languages by four lines make eight rows; the second column names the line that the test
    // builds.
    void eachValueReadsAsAloneInTheInterfacesDirection_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        for (const char* language : {"en", "ar"}) {
            const QString code = QLatin1String(language);
            QTest::addRow("%s: contact with an Arabic guardian, a phone and a numbered street", language)
                << code << QStringLiteral("contact");
            QTest::addRow("%s: subtitle with a Latin number, class and roll", language)
                << code << QStringLiteral("subtitle");
            QTest::addRow("%s: subtitle with an Arabic class", language)
                << code << QStringLiteral("arabicClass");
            QTest::addRow("%s: exam result with its marks, grade and failed subjects", language)
                << code << QStringLiteral("exam");
        }
    }
    void eachValueReadsAsAloneInTheInterfacesDirection() {
        QFETCH(QString, language);
        QFETCH(QString, line);
        const InterfaceIn interface(language.toLatin1().constData());
        // This row is the subtitle again with the class name in Arabic, so it shares the
        // subtitle's branch below and differs only in the class value.
        const bool arabicClass = line == QLatin1String("arabicClass");
        const MixedSchool school(arabicClass ? kArabicClass.toStdString() : std::string("5 A"));
        const Student& s = *school.student;
        QString shown;
        std::vector<LinePiece> expected;
        // Each branch sets the text the app makes and, beside it, the pieces it should consist of
        // in logical order; the comparison at the end turns both into the order seen on screen.
        if (line == QLatin1String("contact")) {
            shown = qs(profileSummary(school.data, s, kMixedNow).contact);
            expected = joined({{value(kArabicGuardian)},
                               {value(QStringLiteral("+971 4 555 0100"))},
                               {value(QStringLiteral("12 Palm Street, Dubai"))}});
        } else if (line == QLatin1String("subtitle") || arabicClass) {
            shown = qs(studentSubtitle(school.data, s));
            expected = joined({{value(QStringLiteral("S-000042"))},
                               {value(arabicClass ? kArabicClass : QStringLiteral("5 A"))},
                               sentence("Roll {n}", "{n}", QStringLiteral("12b"))});
        } else {
            const std::vector<ProfileExamRow> rows = profileExamRows(school.data, s);
            // The one exam gives one row. The check also guards the calls to front() below, which
            // need a row to be there.
            QCOMPARE(rows.size(), std::size_t{1});
            shown = qs(rows.front().subtitle);
            // The grade is read from the row's own result, so this tests where it stands in the
            // line and not how grades are worked out. The position is 1 because the student is
            // alone in the class.
            expected = joined({{value(QStringLiteral("24 / 40"))},
                               {value(QStringLiteral("60.0%"))},
                               sentence("Grade {g}", "{g}", qs(std::string(rows.front().result.grade()))),
                               sentence("Position {n}", "{n}", QStringLiteral("1")),
                               sentence("Failed: {list}", "{list}", QStringLiteral("Science"))});
        }
        QCOMPARE(visualOrder(shown, interface.direction()), expectedOrder(expected, interface.direction()));
    }

    void theProfilesHistoryShowsABalanceInAdvanceWithItsSignBeforeTheAmount_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }
    void theProfilesHistoryShowsABalanceInAdvanceWithItsSignBeforeTheAmount() {
        QFETCH(QString, language);
        TempFolder folder;
        LocalTime clock = kMixedNow;
        // The clock is captured by reference, so moving the local variable moves the app's time.
        AppState app(folder.path(), [&clock] { return clock; });
        app.loadAppData({"en"}, nullptr);
        const InterfaceIn interface(language.toLatin1().constData());
        Student s("Ann");
        s.id = "ann";
        putStudents(app, {s});
        addFees(app, "ann", {{"Lab fee", 50}}, "", "ch-1");
        // The fee is charged at 9:30 and the payment made at 9:35. The balance goes from 50 to 50
        // - 200 = -150, shown as -$1.50.
        clock.minute += 5;
        collectStudentPayment(app, "ann", 200, PayMethod::cash, "", newId());
        RecordingMessenger messenger;
        QWidget window;
        // The window owns the profile and is declared after the app and the messenger, so it is
        // destroyed before the objects the profile was given.
        auto* profile = new StudentProfile(app, messenger, "ann", &window);
        const std::vector<RowListItem>& rows = profile->historyModel()->rows();
        // The payment's line, after which 1.50 was paid in advance.
        const auto payment = std::find_if(rows.begin(), rows.end(), [](const RowListItem& row) {
            // The payment is recognised by the true minus sign, U+2212, in its amount. The balance
            // in the subtitle is expected with a plain hyphen instead.
            return row.amount.contains(QChar(0x2212));
        });
        QVERIFY(payment != rows.end());
        const QString subtitle = payment->subtitle;
        const QString balance = qs(l10n::tr("Balance"));
        // Everything up to the translated word for balance, and the one character after it, counts
        // as the interface's words; what follows must be the amount alone.
        const qsizetype at = subtitle.indexOf(balance) + balance.size() + 1;
        QCOMPARE(visualOrder(subtitle, interface.direction()),
                 expectedOrder({words(subtitle.left(at)), value(QStringLiteral("-$1.50"))},
                               interface.direction()));
        // The same string is expected in both languages: sign, symbol, digits from left to right,
        // even in the Arabic interface.
        QCOMPARE(visualOrder(payment->amount, interface.direction()), QString::fromUtf8("\u2212$2.00"));
    }

    void theFeesFigureCardsPutTheAmountUnderItsTitle_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }
    void theFeesFigureCardsPutTheAmountUnderItsTitle() {
        QFETCH(QString, language);
        TempFolder folder;
        AppState app(folder.path(), [] { return kMixedNow; });
        app.loadAppData({"en"}, nullptr);
        const InterfaceIn interface(language.toLatin1().constData());
        Student s("Ann");
        s.id = "ann";
        // An owing balance set straight on the record gives the due card an amount, with no charge
        // needed.
        s.balance = 4000;
        putStudents(app, {s});
        RecordingMessenger messenger;
        QWidget window;
        window.setLayoutDirection(interface.direction());
        auto* screen = new FeesScreen(app, messenger, &window);
        window.resize(1000, 700);
        // No layout holds the screen inside the window, so it gets its size by hand.
        screen->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One picture, taken once the window is exposed, serves both measurements, so the columns
        // of title and amount are counted from the same origin.
        const QImage image = window.grab().toImage();
        StatCard* card = screen->dueCard();
        QLabel* amount = nullptr;
        // The amount is found by its text, as the card may hold other labels.
        for (QLabel* label : card->findChildren<QLabel*>())
            if (label->text() == card->value()) amount = label;
        ElidedLabel* title = card->findChild<ElidedLabel*>();
        QVERIFY(amount != nullptr && title != nullptr);
        const auto [titleLeft, titleRight] = inkColumns(image, title, &window);
        const auto [amountLeft, amountRight] = inkColumns(image, amount, &window);
        // Both start at the card's start edge: the left in English, the right in Arabic.
        const QString where = QStringLiteral("title %1..%2, amount %3..%4")
                                  .arg(titleLeft)
                                  .arg(titleRight)
                                  .arg(amountLeft)
                                  .arg(amountRight);
        // Only the start edges are compared, since title and amount differ in length. Four pixels
        // are allowed because letters and digits leave different blank space beside their strokes.
        if (interface.direction() == Qt::RightToLeft) {
            QVERIFY2(std::abs(titleRight - amountRight) <= 4, qPrintable(where));
        } else {
            QVERIFY2(std::abs(titleLeft - amountLeft) <= 4, qPrintable(where));
        }
    }
};

TESSARO_UI_TEST(MixedScriptsTest);

}  // namespace tessaro::test

#include "mixed_scripts_test.moc"
