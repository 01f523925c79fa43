/*
 * Builds the refund dialog and carries out the refund chosen in it. RefundForm turns ticks, typed
 * quantities, chips and the restock box into changes of one RefundChoice, and a change to a line
 * also redraws the estimate. The dialog's danger button reads that choice, runs applyRefund inside
 * runAction and closes the dialog only when that succeeded. The form works on its own copy of the
 * sale, while the button fetches the stored sale by id at the moment of the click.
 */
#include "app/counter/ui/refund_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/data/ids.h"
#include "app/data/numbers.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/statement.h"

namespace tessaro {

RefundForm::RefundForm(const AppState& app, const Sale& sale, QWidget* parent)
    : QWidget(parent), sale_(sale), currency_(app.data().settings.currency), choice_(app.data(), sale) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(startLabel(qs(l10n::tr("Choose what comes back.")), textFont(TextStyle::BodyMedium)));
    // `i` is the index in sale.lines, and RefundChoice is asked by the same index, so skipped
    // lines leave gaps: with the second of three lines not listed, the ticks are refundTick0 and
    // refundTick2.
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        if (!choice_.listed(i)) continue;
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* tick = new QCheckBox(row);
        tick->setObjectName(QStringLiteral("refundTick%1").arg(i));
        // Set before toggled is connected, since that handler ends in refreshEstimate and
        // estimate_ gets its label only near the end of the constructor.
        tick->setChecked(choice_.quantity(i).has_value());
        // The box, the name and the field share the row's middle line.
        layout->addWidget(tick, 0, Qt::AlignVCenter);
        // Two lines at most, cut inside a long word too: the row never grows past the card.
        auto* name = new ElidedLabel(qs(sale.lines[i].name), 2);
        name->setObjectName(QStringLiteral("refundName%1").arg(i));
        name->setFont(textFont(TextStyle::BodyMedium));
        layout->addWidget(name, 1, Qt::AlignVCenter);
        const QString left = qs(formatNumber(choice_.left()[i]));
        auto* qty = new OutlinedField({}, row);
        qty->setObjectName(QStringLiteral("refundQty%1").arg(i));
        qty->setText(left);
        qty->setSuffix(QStringLiteral("/ ") + left);
        qty->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        qty->setFixedWidth(90);
        // "1 / 1" is a quantity: the typed part and what is left read left to right as they do alone, where a
        // right-to-left row put the field after its "/ 1" ("/ 11").
        qty->setLayoutDirection(Qt::LeftToRight);
        qty->setEnabled(tick->isChecked());
        layout->addWidget(qty, 0, Qt::AlignVCenter);
        // Ticking again refills the field with what is left, dropping a quantity typed earlier;
        // unticking disables the field but keeps its text.
        connect(tick, &QCheckBox::toggled, this, [this, i, qty](bool on) {
            choice_.tick(i, on);
            qty->setEnabled(on);
            if (on) qty->setText(qs(formatNumber(choice_.left()[i])));
            refreshEstimate();
        });
        connect(qty->lineEdit(), &QLineEdit::textEdited, this, [this, i, qty](const QString& text) {
            if (choice_.typeQuantity(i, text.toStdString())) {
                refreshEstimate();
                return;
            }
            // More than is left is corrected in the field to what is left, so that the field shows the
            // quantity the refund takes.
            const std::optional<double> typed = parseQuantity(text.toStdString());
            // With 3 left and "5" typed and turned down, the parsed 5 is above 3, so the field and
            // the choice both become 3. A text that gives no number is left alone here, so that
            // typing can go on.
            if (typed && *typed > choice_.left()[i]) {
                const QString whole = qs(formatNumber(choice_.left()[i]));
                qty->setText(whole);
                // setText sends no textEdited, so the corrected quantity has to be handed to the
                // choice by this call.
                choice_.typeQuantity(i, whole.toStdString());
                refreshEstimate();
            }
        });
        // A text that is no quantity (empty, 0) goes back to the quantity the refund takes when the field is
        // left.
        connect(qty->lineEdit(), &QLineEdit::editingFinished, this, [this, i, qty] {
            // Without a chosen quantity the field is left as it is. Numbers are compared, not
            // texts, and a text that does not parse differs from a chosen value: with 2 chosen, an
            // emptied field goes back to "2".
            if (const std::optional<double> chosen = choice_.quantity(i)) {
                if (parseQuantity(qty->text().toStdString()) != chosen)
                    qty->setText(qs(formatNumber(*chosen)));
            }
        });
        column->addWidget(row);
    }
    column->addSpacing(12);

    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    auto* group = new QButtonGroup(chips);
    group->setExclusive(true);
    for (PayMethod method :
         {PayMethod::cash, PayMethod::card, PayMethod::mobile, PayMethod::credit, PayMethod::other}) {
        if (method == PayMethod::credit && !choice_.offersCredit()) continue;
        const std::string_view label =
            method == PayMethod::credit ? l10n::noop("Store credit") : payMethodLabel(method);
        auto* chip = new Chip(qs(l10n::tr(label)), method == choice_.method, chips);
        chip->setObjectName(QStringLiteral("refundMethod%1").arg(static_cast<int>(method)));
        // The enum value is the button's id, which lets the idClicked handler cast the id straight
        // back to a PayMethod.
        group->addButton(chip, static_cast<int>(method));
        flow->addWidget(chip);
    }
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { choice_.method = static_cast<PayMethod>(id); });
    column->addWidget(chips);

    auto* restock = new QCheckBox(qs(l10n::tr("Put items back in stock")));
    restock->setObjectName(QStringLiteral("refundRestock"));
    restock->setChecked(choice_.restock);
    connect(restock, &QCheckBox::toggled, this, [this](bool on) { choice_.restock = on; });
    column->addWidget(restock);

    estimate_ = startLabel({}, textFont(TextStyle::BodyMedium, 700));
    estimate_->setObjectName(QStringLiteral("refundEstimate"));
    column->addWidget(estimate_);
    refreshEstimate();
}

QString RefundForm::estimateText() const {
    return estimate_->text();
}

void RefundForm::refreshEstimate() {
    // Worked out from the form's copy of the sale, so it does not depend on the stored one staying
    // in place; the refund itself is made from the stored sale.
    const std::int64_t estimate = refundEstimate(sale_, choice_.chosen());
    estimate_->setText(qs(l10n::tr("Refund about {n}", {{"n", isolatedMoney(estimate, currency_)}})));
}

std::optional<SaleOutcome> showRefundDialog(QWidget* context, AppState& app, const std::string& saleId) {
    const Sale* sale = app.data().findSale(saleId);
    if (sale == nullptr) return std::nullopt;
    // Made once: a second press after a failed write finds the refund already made.
    const std::string refundId = newId();
    // Stays empty until applyRefund has returned, so closing the dialog or an attempt that throws
    // gives the caller nothing.
    std::optional<SaleOutcome> outcome;
    FormOptions options;
    options.maxWidth = 520;
    options.actions = [&](FormDialog& form) {
        QPushButton* refund = makeDangerButton(qs(l10n::tr("Refund")));
        refund->setObjectName(QStringLiteral("refundAction"));
        QObject::connect(refund, &QPushButton::clicked, &form, [&] {
            // The cast holds because the builder passed to showFormDialog below returns a
            // RefundForm as the body.
            auto* body = static_cast<RefundForm*>(form.body());
            const RefundChoice& choice = body->choice();
            if (choice.chosen().empty()) {
                showSnack(&form, qs(l10n::tr("Choose at least one item.")), true);
                return;
            }
            // The sale is looked up again: a restore while the dialog was open has replaced it.
            const bool done = runAction(context, [&] {
                const Sale* current = app.data().findSale(saleId);
                if (current == nullptr) throw UserError(std::string(kChooseWhatToRefund));
                outcome.emplace(
                    applyRefund(app, *current, choice.chosen(), choice.method, choice.restock, refundId));
            });
            // A refusal inside the action leaves `done` false, so the dialog stays open with the
            // user's choice for another try.
            if (done) form.closeWith(true);
        });
        return QList<QAbstractButton*>{refund};
    };
    // `sale` serves only the opening of the dialog, for the form's copy and the title; the action
    // above goes by id.
    showFormDialog(
        context, [&](FormDialog&) { return new RefundForm(app, *sale); },
        qs(l10n::tr("Refund {number}", {{"number", isolateLtr(sale->number)}})), options);
    return outcome;
}

}  // namespace tessaro
