/*
 * Takes the payments for the open bill and turns them into one completed sale. The amount due is
 * fixed on opening and the payments added wait in one list; what is still due is worked out from
 * these two each time it is asked for, never stored. Input changes the method, the amount field or
 * the list, and refresh() then redraws the form from them. Completing passes the list, with the
 * typed amount if something is still due, to the checkout. Success fills the caller's outcome
 * before the dialog closes; failure leaves the payments as they were for another try.
 */
#include "app/counter/ui/payment_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "app/counter/checkout.h"
#include "app/data/ids.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/statement.h"

namespace tessaro {

std::int64_t PaymentForm::paid() const {
    MoneySum sum;
    for (const Payment& p : pending_) sum += p.amount;
    return sum.value();
}

// Goes below zero when cash exceeds the bill: with 5000 due, payments of 2000 and 4000 give -1000,
// which refresh() shows as 1000 of change. Callers must therefore expect a negative result and not
// only 0 for a covered bill.
std::int64_t PaymentForm::stillDue() const {
    return due_ - paid();
}

const Currency& PaymentForm::currency() const {
    return app_.data().settings.currency;
}

bool PaymentForm::hasStudent() const {
    return app_.openBill().customer.has_value();
}

// The sale's id is made here, once per dialog, and finish() passes the same one on every attempt.
// Making it in finish() instead would give a retry a different id.
PaymentForm::PaymentForm(AppState& app, std::int64_t due, std::optional<SaleOutcome>& outcome,
                         FormDialog& form, QWidget* parent)
    : QWidget(parent), app_(app), due_(due), outcome_(outcome), form_(form), saleId_(newId()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* summary = new QFrame;
    summary->setObjectName(QStringLiteral("paymentSummary"));
    // The selector names this one frame, so its background and rounded corners are not passed on
    // to the labels inside it.
    summary->setStyleSheet(
        QStringLiteral("#paymentSummary { background: rgba(6, 129, 174, 20); border-radius: 12px; }"));
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 12, 16, 12);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(qs(l10n::tr("Total"))));
    auto* total = new QLabel(qs(isolatedMoney(due_, currency())));
    total->setFont(textFontOfSize(24, 800));
    left->addWidget(total);
    summaryRow->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    sideTitle_ = new QLabel;
    sideTitle_->setObjectName(QStringLiteral("sideTitle"));
    sideTitle_->setAlignment(Qt::AlignTrailing);
    sideAmount_ = new QLabel;
    sideAmount_->setObjectName(QStringLiteral("sideAmount"));
    sideAmount_->setAlignment(Qt::AlignTrailing);
    sideAmount_->setFont(textFontOfSize(20, 800));
    right->addWidget(sideTitle_);
    right->addWidget(sideAmount_);
    summaryRow->addLayout(right);
    column->addWidget(summary);

    auto* methods = new QWidget;
    auto* methodFlow = new FlowLayout(methods, 8, 8);
    for (PayMethod m : kPayMethods) {
        auto* chip = new Chip(qs(l10n::tr(payMethodLabel(m))), m == method_);
        chip->setObjectName(QStringLiteral("method:") + qs(enumName(m)));
        // Which chip is checked follows method_ alone: refresh() sets every chip after a click, so
        // pressing the chosen one again cannot leave the row with none checked.
        chip->setAutoExclusive(false);
        methodChips_.push_back(chip);
        methodFlow->addWidget(chip);
        QObject::connect(chip, &QPushButton::clicked, this, [this, m] {
            method_ = m;
            refresh();
        });
    }
    column->addWidget(methods);

    entry_ = new QWidget;
    auto* entryColumn = new QVBoxLayout(entry_);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    auto* amountRow = new QHBoxLayout;
    amount_ = new MoneyField(currency(), QString());
    amount_->setObjectName(QStringLiteral("paymentAmount"));
    amount_->setAutofocus(true);
    // The field starts with the whole due, so a customer who pays in one go needs no typing.
    amount_->setText(qs(formatMoneyPlain(due_, currency())));
    amountRow->addWidget(amount_, 1);
    auto* add = makeOutlinedButton(qs(l10n::tr("Add")));
    add->setObjectName(QStringLiteral("addPayment"));
    amountRow->addWidget(add);
    entryColumn->addLayout(amountRow);
    quick_ = new QWidget;
    quickFlow_ = new FlowLayout(quick_, 8, 8);
    entryColumn->addWidget(quick_);
    changeLine_ = new QLabel;
    changeLine_->setObjectName(QStringLiteral("changeToGive"));
    changeLine_->setFont(textFont(TextStyle::BodyMedium, 700));
    entryColumn->addWidget(changeLine_);
    column->addWidget(entry_);

    pendingBox_ = new QWidget;
    pendingRows_ = new QVBoxLayout(pendingBox_);
    pendingRows_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pendingBox_);

    // Connected only now that every widget refresh() touches exists; the text set above could
    // otherwise reach it while some of those pointers are still null.
    QObject::connect(amount_, &MoneyField::changed, this, [this] { refresh(); });
    QObject::connect(add, &QPushButton::clicked, this, [this] { addPending(); });
    // Enter in the amount pays or adds a part payment once, as below; not the form's button too.
    keepEnterInField(amount_->lineEdit());
    // With 5000 due, Enter on 5000 completes the sale and Enter on 2000 adds a part payment.
    // Unreadable text counts as 0 here, so while something is due it goes to addPending(), which
    // asks for an amount.
    QObject::connect(amount_, &MoneyField::submitted, this, [this] {
        if (typed() >= stillDue()) {
            finish();
        } else {
            addPending();
        }
    });
    refresh();
}

// Text that cannot be read becomes 0, which suits comparing and display. addPending() and finish()
// parse the field themselves because they must tell a bad entry from a real amount.
std::int64_t PaymentForm::typed() const {
    return parseMoney(amount_->text().toStdString(), currency()).value_or(0);
}

void PaymentForm::addPending() {
    const auto amount = parseMoney(amount_->text().toStdString(), currency());
    if (!amount || *amount < 1) return showSnack(this, qs(l10n::tr("Enter an amount.")), true);
    if (method_ == PayMethod::credit && !hasStudent()) {
        return showSnack(this, qs(l10n::tr("Add a student to the bill first.")), true);
    }
    // Change is given in cash only; another method above what is left is refused now, not at the end.
    if (method_ != PayMethod::cash && *amount > stillDue()) {
        return showSnack(this, qs(l10n::tr(kOnlyCashGivesChange)), true);
    }
    // What is left is read after the payment has joined the list, so the field offers the next
    // part: 5000 due with 2000 added leaves 3000 in it. Once the bill is covered the field is
    // emptied.
    pending_.push_back(Payment{method_, *amount});
    const std::int64_t left = stillDue();
    amount_->setText(left >= 1 ? qs(formatMoneyPlain(left, currency())) : QString());
    rebuildPending();
    refresh();
}

void PaymentForm::finish() {
    if (busy_) return;
    // The typed amount joins this copy and not pending_. If the checkout fails, the list still
    // holds only what was added by hand, and the next attempt does not count the typed amount
    // twice.
    std::vector<Payment> payments = pending_;
    const std::int64_t remaining = stillDue();
    // The field matters only while something is due; a covered bill, or one of 0, goes straight to
    // the checkout with the payments already added.
    if (remaining > 0) {
        const auto amount = parseMoney(amount_->text().toStdString(), currency());
        // With 3000 left and 2500 typed the message names the missing 500; an unreadable amount
        // counts as 0, so it names the full 3000.
        if (!amount || *amount < remaining) {
            return showSnack(
                this,
                qs(l10n::tr(kPaymentShort,
                            {{"amount", isolatedMoney(remaining - amount.value_or(0), currency())}})),
                true);
        }
        // Only the typed payment needs this check here, as addPending() has made it for those
        // already in the list.
        if (method_ == PayMethod::credit && !hasStudent()) {
            return showSnack(this, qs(l10n::tr("Add a student to the bill first.")), true);
        }
        payments.push_back(Payment{method_, *amount});
    }
    // Set for the whole of the checkout, so that a second call arriving meanwhile returns at once;
    // cleared whatever the result, so that a failed sale can be tried again.
    busy_ = true;
    const auto outcome =
        runAction(this, [&] { return completeSale(app_, payments, 0, std::string(), saleId_); });
    busy_ = false;
    if (outcome) {
        // The outcome is stored before closing, because the caller reads it as soon as the dialog
        // is gone.
        outcome_.emplace(*outcome);
        form_.closeWith(QVariant(true));
    }
}

void PaymentForm::rebuildPending() {
    // The old rows must outlive this call: it can come from the click of a remove button that sits
    // in one of them.
    clearRowsLater(pendingRows_);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Payment& p = pending_[i];
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* done = new QLabel;
        done->setPixmap(glyphIcon(Icon::CheckCircle, appColorsOf(this).success, 20).pixmap(20));
        layout->addWidget(done);
        layout->addWidget(new QLabel(qs(l10n::tr(payMethodLabel(p.method)))), 1);
        auto* amount = new QLabel(qs(isolatedMoney(p.amount, currency())));
        amount->setFont(textFont(TextStyle::BodyMedium, 700));
        layout->addWidget(amount);
        auto* remove = makeIconButton(Icon::Close, qs(l10n::tr("Remove")));
        remove->setObjectName(QStringLiteral("removePayment"));
        layout->addWidget(remove);
        // The handler keeps the payment's position, not the payment. Removing the first of two
        // moves the second to position 0, so the rows have to be made again after every change to
        // pending_, or a later click would erase the wrong one.
        QObject::connect(remove, &QToolButton::clicked, this, [this, i] {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            amount_->setText(qs(formatMoneyPlain(stillDue(), currency())));
            rebuildPending();
            refresh();
        });
        pendingRows_->addWidget(row);
    }
}

// Redraws everything that depends on the method, the due or the typed text. It runs on each change
// of the amount, so it must not write to that field itself.
void PaymentForm::refresh() {
    const AppColors colors = appColorsOf(this);
    const std::int64_t remaining = stillDue();
    // The chips were made in the order of kPayMethods, so the same position stands for the same
    // method in both.
    for (std::size_t i = 0; i < methodChips_.size(); ++i)
        methodChips_[i]->setChecked(kPayMethods[i] == method_);
    // An exact payment lands here too and shows a change of 0.
    if (remaining < 1) {
        sideTitle_->setText(qs(l10n::tr("Change")));
        sideAmount_->setText(qs(isolatedMoney(remaining < 0 ? -remaining : 0, currency())));
        sideAmount_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.success.name()));
    } else {
        sideTitle_->setText(qs(l10n::tr("Still due")));
        sideAmount_->setText(qs(isolatedMoney(remaining, currency())));
        sideAmount_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.danger.name()));
    }
    entry_->setVisible(remaining >= 1);
    const std::string method = l10n::tr(payMethodLabel(method_));
    amount_->setLabel(qs(l10n::tr("{method} received", {{"method", method}})));

    clearRowsLater(quickFlow_);
    const bool cash = method_ == PayMethod::cash;
    if (cash) {
        // The suggestions depend on what is left, so they are made again each time, and for cash
        // only.
        for (std::int64_t amount : quickCashAmounts(remaining, minorUnitFactor(currency()))) {
            auto* chip = new Chip(qs(isolatedMoney(amount, currency())));
            chip->setObjectName(QStringLiteral("quickCash"));
            QObject::connect(chip, &QPushButton::clicked, this,
                             [this, amount] { amount_->setText(qs(formatMoneyPlain(amount, currency()))); });
            quickFlow_->addWidget(chip);
        }
    }
    quick_->setVisible(cash);
    const std::int64_t t = typed();
    // With 3000 left and 5000 typed in cash this reads 2000. The line lies inside entry_, so on a
    // covered bill it is hidden with it and only the summary above shows the change.
    changeLine_->setVisible(cash && t > remaining);
    if (cash && t > remaining) {
        changeLine_->setText(
            qs(l10n::tr("Change to give: {n}", {{"n", isolatedMoney(t - remaining, currency())}})));
        changeLine_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.success.name()));
    }
}

std::optional<SaleOutcome> showPaymentDialog(QWidget* context, AppState& app) {
    // If the total cannot be worked out, no dialog opens and the caller gets nothing, the same as
    // for a dialog closed without a sale.
    const auto due = runAction(context, [&] { return openBillTotals(app).total; });
    if (!due) return std::nullopt;
    std::optional<SaleOutcome> outcome;
    PaymentForm* body = nullptr;
    FormOptions options;
    options.maxWidth = 480;
    // The button reaches the form through a reference to the local pointer, since the form does
    // not exist yet when these options are set up; hence the null check. These references to
    // locals hold only because the dialog is over before this function returns.
    options.actions = [&body](FormDialog&) {
        auto* complete = makeFilledButton(qs(l10n::tr("Complete sale")));
        complete->setMinimumSize(200, 52);
        complete->setObjectName(QStringLiteral("completeSale"));
        QObject::connect(complete, &QPushButton::clicked, complete, [&body] {
            if (body != nullptr) body->finish();
        });
        return QList<QAbstractButton*>{complete};
    };
    showFormDialog(
        context,
        [&](FormDialog& form) {
            body = new PaymentForm(app, *due, outcome, form);
            return body;
        },
        qs(l10n::tr("Payment")), options);
    return outcome;
}

}  // namespace tessaro
