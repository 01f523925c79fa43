#include "app/shell/ui/money_field.h"

#include <QLineEdit>

namespace tessaro {

MoneyField::MoneyField(const Currency& currency, const QString& label, QWidget* parent)
    : OutlinedField(label, parent) {
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // An amount reads left to right even inside a right-to-left form, its symbol on the same side as in every
    // amount the screens show ("$ 12.00", never "12.00 $" in Arabic only): the field's row keeps that order.
    lineEdit()->setLayoutDirection(Qt::LeftToRight);
    inputRow()->setLayoutDirection(Qt::LeftToRight);
    setCurrency(currency);
    connect(lineEdit(), &QLineEdit::textChanged, this, &MoneyField::changed);
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { emit submitted(text()); });
}

void MoneyField::setCurrency(const Currency& currency) {
    const QString symbol = QString::fromStdString(currency.symbol);
    if (currency.symbolAfter) {
        setPrefix({});
        setSuffix(symbol.isEmpty() ? QString() : QStringLiteral(" ") + symbol);
    } else {
        setPrefix(symbol.isEmpty() ? QString() : symbol + QStringLiteral(" "));
        setSuffix({});
    }
}

void MoneyField::showEvent(QShowEvent* event) {
    OutlinedField::showEvent(event);
    if (autofocus_) lineEdit()->setFocus(Qt::OtherFocusReason);
}

}  // namespace tessaro
