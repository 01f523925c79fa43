// The Reports "Fees by class" table in English and Arabic: each column's header and figures on one edge.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/counter/ui/report_sections.h"
#include "app/shell/translate.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/ui_text.h"
#include "tests/counter/ui/counter_suites.h"
#include "tests/shell/ui/bidi_line.h"

namespace tessaro::test {

// Reads what the labels really show once a language is loaded: the first test measures pixels in a
// grabbed image, the second compares the visual order of a sentence. The loaded language is state
// shared by the whole process, and a failing QVERIFY returns from the test at once. Both tests
// therefore take the translated texts they need, load "en" again, and only then check.
class ReportColumnsTest : public QObject {
    Q_OBJECT
  private slots:
    void feesByClassHeadersAndFiguresShareTheirColumnsEdge_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("column");
        // Two languages by three columns give six rows. The column number counts from 1 and picks
        // the expected figure with figures[column - 1].
        for (const char* language : {"en", "ar"}) {
            QTest::addRow("%s: students", language)
                << QString::fromLatin1(language) << QStringLiteral("Students") << 1;
            QTest::addRow("%s: collected", language)
                << QString::fromLatin1(language) << QStringLiteral("Collected") << 2;
            QTest::addRow("%s: due now", language)
                << QString::fromLatin1(language) << QStringLiteral("Due now") << 3;
        }
    }
    void feesByClassHeadersAndFiguresShareTheirColumnsEdge() {
        QFETCH(QString, language);
        QFETCH(QString, header);
        QFETCH(int, column);
        const bool arabic = language == QLatin1String("ar");
        l10n::loadLanguage(language.toStdString(), &readCatalogueResource);
        QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        const ClassGroup group("Grade 5", 5);
        FeesReport fees;
        // Three students, 150000 collected and 2500 due, in cents: with the two decimals of the
        // currency below they read "3", "$1,500.00" and "$25.00". All three differ, so a figure's
        // text alone tells its column.
        fees.byClass.push_back({&group, 3, 150000, 2500});
        QWidget window;
        window.resize(1200, 500);
        auto* section = new FeesSection(fees, Currency{"USD", "$", 2, false}, &window);
        section->resize(window.size());
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        const QImage image = window.grab().toImage();
        // The header is the English key, so it must be looked up while the tested language is
        // still loaded; after the reset below it would give the English text and match no Arabic
        // label.
        const QString title = qs(l10n::tr(header.toStdString()));
        const QStringList figures{QStringLiteral("3"), QStringLiteral("$1,500.00"), QStringLiteral("$25.00")};
        QLabel* head = nullptr;
        QLabel* figure = nullptr;
        for (QLabel* label : section->findChildren<QLabel*>()) {
            if (label->text() == title) head = label;
            // Figures are compared without their isolate marks, which surround the number in the
            // label's text but not in the expected strings.
            if (withoutIsolates(label->text()) == figures[column - 1]) figure = label;
        }
        // Put back before the first check, so that a failure can't leave Arabic or a right-to-left
        // layout to the tests that follow. The image is already grabbed and keeps the look of the
        // tested language.
        l10n::loadLanguage("en", nullptr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(exposed);
        QVERIFY(head != nullptr && figure != nullptr);
        const auto [headLeft, headRight] = inkColumns(image, head, &window);
        const auto [figureLeft, figureRight] = inkColumns(image, figure, &window);
        const QString where = QStringLiteral("header %1..%2, figure %3..%4")
                                  .arg(headLeft)
                                  .arg(headRight)
                                  .arg(figureLeft)
                                  .arg(figureRight);
        // The end of the row: the right edge in English, the left in Arabic.
        if (arabic) {
            // The edges may differ by 3 pixels, as letters and digits leave different gaps beside
            // their ink: a header from 40 and a figure from 43 pass, 40 and 44 fail.
            QVERIFY2(std::abs(headLeft - figureLeft) <= 3, qPrintable(where));
        } else {
            QVERIFY2(std::abs(headRight - figureRight) <= 3, qPrintable(where));
        }
    }

    void aStockBelowZeroKeepsItsMinusBeforeTheDigits_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }
    void aStockBelowZeroKeepsItsMinusBeforeTheDigits() {
        QFETCH(QString, language);
        l10n::loadLanguage(language.toStdString(), &readCatalogueResource);
        const Qt::LayoutDirection direction =
            language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
        DataSet data;
        Product pen("Blue pen", 150);
        pen.trackStock = true;
        pen.stock = -8;
        pen.unit = "pc";
        data.products.put(pen.id, pen);
        std::unique_ptr<QWidget> card(buildLowStockCard(data));
        // The same sentence with its placeholders still in it, fetched before English comes back,
        // to tell which words the language puts around the values.
        const QString template_ = qs(l10n::tr("{n} {unit} left"));
        l10n::loadLanguage("en", nullptr);
        QString line;
        // Neither the item's name nor its price of 150 has an 8, so the digit finds the line with
        // the stock. With no such label the line stays empty and the next check fails.
        for (QLabel* label : card->findChildren<QLabel*>())
            if (label->text().contains(QLatin1Char('8'))) line = label->text();
        QVERIFY(!line.isEmpty());
        // The sentence's words around the two values, each value as it reads alone.
        const qsizetype n = template_.indexOf(QLatin1String("{n}"));
        const qsizetype unit = template_.indexOf(QLatin1String("{unit}"));
        // The pieces below are cut in the order number, then unit. A translation without a
        // placeholder, or with the two swapped, stops here instead of giving wrong slices.
        QVERIFY(n >= 0 && unit > n);
        // The 3 and 6 are the lengths of "{n}" and "{unit}". For "{n} {unit} left" n is 0 and unit
        // is 4, so the words are an empty text, one space and " left".
        QCOMPARE(visualOrder(line, direction),
                 expectedOrder({words(template_.left(n)), value(QStringLiteral("-8")),
                                words(template_.mid(n + 3, unit - n - 3)), value(QStringLiteral("pc")),
                                words(template_.mid(unit + 6))},
                               direction));
    }
};

TESSARO_UI_TEST(ReportColumnsTest);

}  // namespace tessaro::test

#include "report_columns_test.moc"
