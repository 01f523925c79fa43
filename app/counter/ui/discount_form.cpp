/*
 * Asks for a discount as a percent or an amount and hands it back without touching the bill.
 * DiscountForm holds the mode switch and one text field, and its read() turns the text into a
 * Discount by the current mode. showDiscountDialog() puts the form in a dialog and collects the
 * choice from "No discount", "Apply" or Enter; the caller applies it.
 */
#include "app/counter/ui/discount_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/counter/bill_edit.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

DiscountForm::DiscountForm(const Currency& currency, const Discount& current, QWidget* parent)
    : QWidget(parent), currency_(currency) {
    // Opens in the mode of the present discount. A bill or line without one has an amount of 0 and
    // so starts with percent.
    percentMode_ = current.amount == 0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    modes_ = new SegmentedControl(
        {qs(l10n::tr("Percent")), qs(l10n::tr("Amount ({symbol})", {{"symbol", currency.symbol}}))},
        percentMode_ ? 0 : 1);
    modes_->segment(0)->setObjectName(QStringLiteral("modePercent"));
    modes_->segment(1)->setObjectName(QStringLiteral("modeAmount"));
    column->addWidget(modes_, 0, Qt::AlignLeading);
    field_ = new OutlinedField(QString());
    field_->setObjectName(QStringLiteral("discountField"));
    field_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (current.percent > 0) {
        field_->setText(qs(formatNumber(current.percent)));
    } else if (current.amount != 0) {
        field_->setText(qs(formatMoneyPlain(current.amount, currency)));
    }
    column->addWidget(field_);
    // The text stays when the mode changes: a typed 10 may be meant either way.
    QObject::connect(modes_, &SegmentedControl::chosen, this, [this](int index) { setMode(index == 0); });
    // Called once both widgets exist, as it uses them; it also gives the field its first label,
    // which was left empty above.
    setMode(percentMode_);
}

QLineEdit* DiscountForm::edit() const {
    return field_->lineEdit();
}

// Gives a discount with only one of its two parts filled, the other being 0. Input that does not
// parse, or a negative amount, shows a message and gives nothing, which callers take as a sign to
// keep the dialog open. An amount of 0 is accepted.
std::optional<Discount> DiscountForm::read() {
    const std::string text = field_->text().toStdString();
    if (percentMode_) {
        const auto percent = parseDiscountPercent(text);
        if (!percent) {
            showSnack(this, qs(l10n::tr(kPercentRange)), true);
            return std::nullopt;
        }
        return Discount{*percent, 0};
    }
    const auto amount = parseMoney(text, currency_);
    if (!amount || *amount < 0) {
        showSnack(this, qs(l10n::tr("Enter an amount.")), true);
        return std::nullopt;
    }
    return Discount{0, *amount};
}

void DiscountForm::setMode(bool percent) {
    percentMode_ = percent;
    modes_->setCurrent(percent ? 0 : 1);
    field_->setLabel(qs(percent ? l10n::tr("Discount %") : l10n::tr("Discount amount")));
}

std::optional<Discount> showDiscountDialog(QWidget* context, const Currency& currency,
                                           const Discount& current, const QString& title) {
    // Stays empty unless one of the three ways below sets it, which is how closing the dialog
    // otherwise is told from choosing no discount.
    std::optional<Discount> chosen;
    // The handlers hold this by reference and read it only when clicked, since the form is made
    // later, in the builder passed to showFormDialog().
    DiscountForm* body = nullptr;
    FormOptions options;
    options.maxWidth = 380;
    options.actions = [&](FormDialog& form) {
        auto* none = makeTextButton(qs(l10n::tr("No discount")));
        none->setObjectName(QStringLiteral("noDiscount"));
        auto* apply = makeFilledButton(qs(l10n::tr("Apply")));
        apply->setObjectName(QStringLiteral("applyDiscount"));
        QObject::connect(none, &QPushButton::clicked, &form, [&] {
            chosen = Discount{};
            form.closeWith(QVariant(true));
        });
        QObject::connect(apply, &QPushButton::clicked, &form, [&] {
            if (const auto read = body->read()) {
                chosen = read;
                form.closeWith(QVariant(true));
            }
        });
        return QList<QAbstractButton*>{none, apply};
    };
    showFormDialog(
        context,
        [&](FormDialog& form) {
            body = new DiscountForm(currency, current);
            keepEnterInField(body->edit());
            // Enter does the same as "Apply", and bad input keeps the dialog open here too.
            QObject::connect(body->edit(), &QLineEdit::returnPressed, &form, [&] {
                if (const auto read = body->read()) {
                    chosen = read;
                    form.closeWith(QVariant(true));
                }
            });
            // Queued, so the focus is set once the event loop runs again and not while the dialog
            // is still being built.
            QMetaObject::invokeMethod(body->edit(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            return body;
        },
        title, options);
    if (!chosen) return std::nullopt;
    // A typed 0 means no discount, in either mode.
    return chosen->isNone() ? Discount{} : *chosen;
}

}  // namespace tessaro
