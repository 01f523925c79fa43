// Texts that read left to right by nature (amounts, phone numbers) inside right-to-left lines and fields:
// their signs, symbols and digits stay where they belong.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "tests/shell/ui/bidi_order.h"
#include "tests/shell/ui/ui_test_registry.h"

namespace tessaro::test {

namespace {

// Letters that run right to left, to stand before an amount in the same line.
const QString kArabicWord = QString::fromUtf8("\u0627\u0644\u0645\u0628\u0644\u063a");

// The tests vary the code, the symbol and its side; the third field is the same for all of them.
Currency currencyOf(const QString& code, const QString& symbol, bool symbolAfter) {
    return Currency{code.toStdString(), symbol.toStdString(), 2, symbolAfter};
}

}  // namespace

class RtlTextTest : public QObject {
    Q_OBJECT
  private slots:
    // Signs and symbols such as "-" and "$" have no firm direction of their own and follow the
    // text around them, while letters such as "Rs" or "kr" run left to right. The rows mix both
    // kinds, before and after the digits.
    void amountsReadAsInEveryLanguageInsideAnArabicLine_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("symbolAfter");
        QTest::newRow("minus before the symbol") << qint64{-5} << "USD"
                                                 << "$" << false;
        QTest::newRow("lettered symbol before") << qint64{123456} << "PKR"
                                                << "Rs" << false;
        QTest::newRow("code as the symbol") << qint64{1200} << "SAR"
                                            << "SAR" << false;
        QTest::newRow("letters joined to the dollar") << qint64{1200} << "AUD"
                                                      << "A$" << false;
        QTest::newRow("symbol after, negative") << qint64{-123456} << "NOK"
                                                << "kr" << true;
    }
    void amountsReadAsInEveryLanguageInsideAnArabicLine() {
        QFETCH(qint64, amount);
        QFETCH(QString, code);
        QFETCH(QString, symbol);
        QFETCH(bool, symbolAfter);
        const Currency currency = currencyOf(code, symbol, symbolAfter);
        // The plain amount is the yardstick: the isolated one may hold extra characters, but has
        // to look the same when drawn, whatever the direction of the line.
        const QString english = QString::fromStdString(formatMoney(amount, currency));
        const QString shown = QString::fromStdString(isolatedMoney(amount, currency));
        // In a line of its own and after an Arabic word, in a paragraph that runs right to left.
        QCOMPARE(visualOrder(shown, Qt::RightToLeft), english);
        // A right-to-left line begins at the right, so the Arabic word is drawn there and the
        // amount to its left. Read from left to right, the drawn line therefore starts with the
        // amount.
        QVERIFY2(visualOrder(kArabicWord + QStringLiteral(" ") + shown, Qt::RightToLeft).startsWith(english),
                 qPrintable(visualOrder(kArabicWord + QStringLiteral(" ") + shown, Qt::RightToLeft)));
        // The isolation must change nothing in a line that runs left to right either.
        QCOMPARE(visualOrder(shown, Qt::LeftToRight), english);
    }

    void aMoneyFieldKeepsItsSymbolWhereTheShownAmountsHaveIt_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("symbolAfter");
        QTest::addColumn<int>("direction");
        QTest::newRow("symbol before, right to left") << "Rs" << false << int(Qt::RightToLeft);
        QTest::newRow("symbol after, right to left") << "kr" << true << int(Qt::RightToLeft);
        // The left-to-right row shows that the side of the symbol does not depend on the direction
        // of the form.
        QTest::newRow("symbol before, left to right") << "$" << false << int(Qt::LeftToRight);
    }
    void aMoneyFieldKeepsItsSymbolWhereTheShownAmountsHaveIt() {
        QFETCH(QString, symbol);
        QFETCH(bool, symbolAfter);
        QFETCH(int, direction);
        QWidget window;
        // Set on the window, from which child widgets inherit their direction, as the form of a
        // right-to-left language would have it.
        window.setLayoutDirection(static_cast<Qt::LayoutDirection>(direction));
        window.resize(400, 120);
        auto* field = new MoneyField(currencyOf(QStringLiteral("XXX"), symbol, symbolAfter),
                                     QStringLiteral("Amount"), &window);
        field->resize(360, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("-12.50"));
        QLabel* affix = nullptr;
        for (QLabel* label : field->findChildren<QLabel*>()) {
            // The field has other labels, and possibly hidden ones, so the symbol is found by its
            // text among those that are visible. Trimming allows for spaces set around it.
            if (label->isVisible() && label->text().trimmed() == symbol) affix = label;
        }
        QVERIFY(affix != nullptr);
        // The label and the editor may have different parents, so both positions are mapped to the
        // window before they are compared.
        const int affixX = affix->mapTo(&window, QPoint(0, 0)).x();
        const int editX = field->lineEdit()->mapTo(&window, QPoint(0, 0)).x();
        // As in "Rs 12.50" and "12.50 kr" wherever an amount is shown, in either direction.
        if (symbolAfter) {
            QVERIFY(affixX > editX);
        } else {
            QVERIFY(affixX < editX);
        }
        // In a right-to-left paragraph the leading minus would move to the other end and "-12.50"
        // would be drawn as "12.50-". The editor's own direction is used here, since that is what
        // decides how the typed text is laid out.
        QCOMPARE(visualOrder(field->text(), field->lineEdit()->layoutDirection()), QStringLiteral("-12.50"));
    }

    void aPhoneFieldReadsLeftToRightFromTheFormsStartEdge() {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(400, 120);
        auto* field = new OutlinedField(QStringLiteral("Phone"), &window);
        // The digits have to run left to right although the window does not; the check of the
        // cursor below covers the other half, the side on which the number stands.
        field->setLeftToRightInput();
        field->resize(360, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString phone = QStringLiteral("+92 300 1234567");
        QTest::keyClicks(field->lineEdit(), phone);
        // Laid out right to left, the groups would swap places and the plus would move to the end:
        // "1234567 300 92+".
        QCOMPARE(visualOrder(phone, field->lineEdit()->layoutDirection()), phone);
        // The number stands at the right, where the form's other fields start.
        const QRect cursor = field->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY2(cursor.center().x() > field->lineEdit()->width() / 2,
                 qPrintable(QString::number(cursor.x())));
    }
};

TESSARO_UI_TEST(RtlTextTest);

}  // namespace tessaro::test

#include "rtl_text_test.moc"
