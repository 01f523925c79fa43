// The cases of mixed scripts that read wrongly, one row each, as the program composes and draws them in a
// right-to-left interface; each row fails without its mend. The table and its check (readingFault) are
// shared: rows of other screens go in files of their own beside this one.
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include "app/counter/receipt.h"
#include "app/counter/ui/product_grid.h"
#include "app/counter/ui/receipt_view.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/theme.h"
#include "app/students/ui/student_row_delegate.h"
#include "tests/shell/ui/ui_test_registry.h"
#include "tests/survey/reading_order.h"

namespace tessaro::test {

namespace {

// A row builds what it shows inside `window` (right to left, Arabic) and gives the line to read.
using LineOf = std::function<survey::ShownLine(QWidget& window)>;

const QString kDecember = QString::fromUtf8("\u062f\u064a\u0633\u0645\u0628\u0631");

SaleLine saleLine(const std::string& name, double qty, std::int64_t unitPrice, std::int64_t discount = 0) {
    SaleLine l;
    l.name = name;
    l.qty = qty;
    l.unitPrice = unitPrice;
    l.gross = static_cast<std::int64_t>(qty * static_cast<double>(unitPrice));
    l.discount = discount;
    l.total = l.gross - discount;
    return l;
}

ReceiptModel arabicReceipt() {
    Settings settings;
    settings.storeName = "Hill School";
    settings.phone = "+971 4 555 0100";
    settings.taxId = "100-200-300";
    settings.currency = Currency{"USD", "$", 2, false};
    std::vector<SaleLine> lines{saleLine("Ruler 30 cm \"steel\"", 1, 150, 50)};
    Sale sale("S-000012", SaleKind::sale, LocalTime{2026, 12, 18, 5, 23}, std::move(lines),
              {Payment{PayMethod::cash, 100}}, std::nullopt, "", "", "", TaxMode::exclusive);
    return ReceiptModel(sale, settings);
}

// The receipt's label whose text, without its marks, starts with `start`.
QLabel* receiptLabel(QWidget& window, const QString& start) {
    auto* view = new ReceiptView(arabicReceipt(), &window);
    view->resize(300, view->sizeHint().height());
    for (QLabel* label : view->findChildren<QLabel*>()) {
        QString plain;
        for (QChar c : label->text()) {
            if (c.category() != QChar::Other_Format) plain += c;
        }
        if (plain.startsWith(start)) return label;
    }
    return nullptr;
}

survey::ShownLine shownBy(QLabel* label) {
    if (label == nullptr) return {QStringLiteral("(no such label)"), Qt::RightToLeft, nullptr};
    return {label->text(), label->layoutDirection(), label};
}

}  // namespace

class ReadingOrderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        applyTheme(*qApp, lightTheme());
        l10n::loadLanguage("ar", &readCatalogueResource);
    }
    void cleanupTestCase() { l10n::loadLanguage("en", {}); }

    void everyCaseReadsAsItWouldAlone_data() {
        QTest::addColumn<LineOf>("line");
        QTest::addColumn<QString>("leftEnd");
        QTest::addColumn<QString>("rightEnd");
        // The date on the receipt and its PDF: the day at the right, where an Arabic reader starts, the time
        // at the left, the Arabic comma between.
        QTest::newRow("receipt date")
            << LineOf([](QWidget& w) { return shownBy(receiptLabel(w, QStringLiteral("18 ") + kDecember)); })
            << QString::fromUtf8("05:23 \u060c2026") << QStringLiteral("18");
        QTest::newRow("receipt sale number")
            << LineOf([](QWidget& w) { return shownBy(receiptLabel(w, QStringLiteral("S-000012"))); })
            << QStringLiteral("S-000012") << QStringLiteral("S-000012");
        // A Latin item name keeps its closing quote at its end.
        QTest::newRow("receipt item name with punctuation")
            << LineOf([](QWidget& w) { return shownBy(receiptLabel(w, QStringLiteral("Ruler"))); })
            << QString() << QString();
        // The till's tile and the students list paint their names; the line is what they draw, in the
        // direction of their view.
        QTest::newRow("till tile name with punctuation") << LineOf([](QWidget&) {
            const Product ruler("Ruler 30 cm \"steel\"", 150);
            return survey::ShownLine{ProductTileDelegate::nameLine(ruler), Qt::RightToLeft, nullptr};
        }) << QString() << QString();
        QTest::newRow("students list name with punctuation") << LineOf([](QWidget&) {
            return survey::ShownLine{StudentRowDelegate::nameLine(QStringLiteral("Tom Smith Jr.")),
                                     Qt::RightToLeft, nullptr};
        }) << QString() << QStringLiteral("Tom Smith Jr.");
        QTest::newRow("receipt phone")
            << LineOf([](QWidget& w) { return shownBy(receiptLabel(w, QStringLiteral("+971"))); })
            << QStringLiteral("+971 4 555 0100") << QStringLiteral("+971 4 555 0100");
        QTest::newRow("receipt discount")
            << LineOf([](QWidget& w) { return shownBy(receiptLabel(w, QStringLiteral("-$0.50"))); })
            << QStringLiteral("-$0.50") << QStringLiteral("-$0.50");
        // The payment card's second amount stands at its card's far edge (the left), not in the middle
        // against the total.
        QTest::newRow("payment card's side amount") << LineOf([](QWidget& w) {
            auto* label = new QLabel(QStringLiteral("\u2066$12.50\u2069"), &w);
            label->setAlignment(Qt::AlignTrailing);
            label->resize(200, 30);
            return survey::ShownLine{label->text(), Qt::RightToLeft, label};
        }) << QString() << QString();
    }
    void everyCaseReadsAsItWouldAlone() {
        QFETCH(LineOf, line);
        QFETCH(QString, leftEnd);
        QFETCH(QString, rightEnd);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(400, 600);
        const survey::ShownLine shown = line(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString fault = survey::readingFault(shown, leftEnd, rightEnd);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The check of a label's direction: a Latin label of the kit, one line or wrapped, runs right to left in
    // an Arabic window and passes, though its direction mark alone would draw it a pixel lower (the mark
    // comes from a fallback font); a label drawn in its first letter's direction (a style that does not
    // give it the interface's) is still found when that moves its text.
    void theDirectionCheckTellsTheLabelsDirection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<bool>("kitStyle");
        QTest::addColumn<bool>("inLayoutDirection");
        const QString shortName = QStringLiteral("Grade 1 A");
        const QString longName =
            QStringLiteral("Margaret Ellington-Fairweather with a name as long as a real one can be");
        const QString quoted = QStringLiteral("Ruler 30 cm \"steel\"");
        const QString quotedLong =
            QStringLiteral("Exercise book with a name as long as a real one, \"ruled\"");
        QTest::newRow("kit, one line") << shortName << false << true << true;
        QTest::newRow("kit, wrapped") << longName << true << true << true;
        QTest::newRow("kit, wrapped, quote at its end") << quotedLong << true << true << true;
        QTest::newRow("first letter's, one line") << quoted << false << false << false;
        QTest::newRow("first letter's, wrapped") << quotedLong << true << false << false;
    }
    void theDirectionCheckTellsTheLabelsDirection() {
        QFETCH(QString, text);
        QFETCH(bool, wrapped);
        QFETCH(bool, kitStyle);
        QFETCH(bool, inLayoutDirection);
        std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(400, 300);
        QLabel* label = startLabel(text, textFont(TextStyle::TitleMedium, 800), &window);
        if (!kitStyle) label->setStyle(plain.get());
        label->setWordWrap(wrapped);
        label->resize(240, wrapped ? label->heightForWidth(240) : label->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(survey::drawsInItsLayoutDirection(label), inLayoutDirection);
    }

    // The check itself: what it finds in lines composed without their isolates.
    void theCheckFindsAPartThatReadsOtherwise_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("negative balance") << QString::fromUtf8("\u0627\u0644\u0631\u0635\u064a\u062f -$1.50");
        QTest::newRow("phone") << QString::fromUtf8("\u0647\u0627\u062a\u0641 +971 4 555 0100");
        QTest::newRow("name with its quote") << QStringLiteral("Ruler 30 cm \"steel\"");
        QTest::newRow("address number") << QString::fromUtf8("\u0623\u0628 12 Palm Street, Dubai");
    }
    void theCheckFindsAPartThatReadsOtherwise() {
        QFETCH(QString, text);
        QVERIFY(!survey::misreadParts(text, Qt::RightToLeft).isEmpty());
    }
};

TESSARO_UI_TEST(ReadingOrderTest);

}  // namespace tessaro::test

#include "reading_order_test.moc"
