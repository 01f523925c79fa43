#include "app/counter/ui/bill_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/counter/bill_edit.h"
#include "app/counter/money_math.h"
#include "app/counter/ui/payment_dialog.h"
#include "app/counter/ui/sale_complete_dialog.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"
#include "app/students/ui/student_picker_form.h"

namespace tessaro {
namespace {

QLabel* amountLabel(int weight = 400) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    if (weight != 400) label->setStyleSheet(QStringLiteral("font-weight: %1;").arg(weight));
    return label;
}

void addTotalsRow(QVBoxLayout* column, QLabel* label, QLabel* amount) {
    auto* row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(amount);
    column->addLayout(row);
}

}  // namespace

BillPanel::BillPanel(AppState& app, engine::ChannelMessenger& messenger, std::function<void()> onDone,
                     std::function<void()> afterSale, QWidget* parent)
    : QWidget(parent),
      app_(app),
      messenger_(messenger),
      onDone_(std::move(onDone)),
      afterSale_(std::move(afterSale)),
      subscription_(app, Changes{Change::openBill, Change::heldBills, Change::settings, Change::students},
                    [this] { refresh(); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    student_ = makeOutlinedButton(QString());
    header->addWidget(student_, 1);
    held_ = makeIconButton(Icon::ReceiptLong, qs(l10n::tr("Held bills")));
    header->addWidget(held_);
    column->addLayout(header);
    auto* actions = new QHBoxLayout;
    hold_ = makeTextButton(qs(l10n::tr("Hold bill")));
    clear_ = makeTextButton(qs(l10n::tr("Clear bill")));
    actions->addWidget(hold_);
    actions->addWidget(clear_);
    actions->addStretch(1);
    column->addLayout(actions);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    lines_ = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    lineRows_ = new QVBoxLayout;
    linesColumn->addLayout(lineRows_);
    empty_ = new QLabel(qs(l10n::tr(
        "Tap fee items, books or uniform to add them. Choose a student to put it on their account.")));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setForegroundRole(QPalette::PlaceholderText);
    linesColumn->addWidget(empty_);
    linesColumn->addStretch(1);
    scroll->setWidget(lines_);
    column->addWidget(scroll, 1);

    subtotal_ = amountLabel();
    discounts_ = amountLabel();
    tax_ = amountLabel();
    total_ = amountLabel(800);
    taxLabel_ = new QLabel;
    auto* subtotalLabel = new QLabel(qs(l10n::tr("Subtotal")));
    auto* discountsLabel = new QLabel(qs(l10n::tr("Discounts")));
    auto* totalLabel = new QLabel(qs(l10n::tr("Total")));
    totalLabel->setStyleSheet(QStringLiteral("font-weight: 800;"));
    addTotalsRow(column, subtotalLabel, subtotal_);
    addTotalsRow(column, discountsLabel, discounts_);
    addTotalsRow(column, taxLabel_, tax_);
    addTotalsRow(column, totalLabel, total_);
    discounts_->setProperty("rowLabel", QVariant::fromValue<QObject*>(discountsLabel));
    refused_ = new QLabel;
    refused_->setWordWrap(true);
    column->addWidget(refused_);
    pay_ = makeFilledButton(qs(l10n::tr("Pay")));
    pay_->setMinimumHeight(56);
    pay_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    column->addWidget(pay_);

    connect(pay_, &QPushButton::clicked, this, &BillPanel::pay);
    connect(student_, &QPushButton::clicked, this, [this] {
        const auto chosen = showStudentPicker(this, app_, app_.openBill().customer.has_value());
        if (!chosen) return;
        if (chosen->empty()) return setBillStudent(app_, std::nullopt);
        if (const Student* s = app_.data().students.find(*chosen)) setBillStudent(app_, *s);
    });
    connect(held_, &QToolButton::clicked, this, &BillPanel::showHeldBills);
    connect(hold_, &QPushButton::clicked, this, [this] { runAction(this, [this] { holdBill(app_); }); });
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (confirm(this, qs(l10n::tr("Clear this bill?")), qs(l10n::tr("All items will be removed.")),
                    qs(l10n::tr("Clear")))) {
            clearBill(app_);
        }
    });
    refresh();
}

void BillPanel::pay() {
    const auto outcome = showPaymentDialog(this, app_);
    if (outcome) {
        showSaleComplete(this, app_, messenger_, *outcome);
        if (afterSale_) afterSale_();
    }
    if (onDone_) onDone_();
}

void BillPanel::refresh() {
    const Bill& bill = app_.openBill();
    const bool hasLines = !bill.lines.empty();
    student_->setText(bill.customer ? qs(bill.customer->name) : qs(l10n::tr("Add student")));
    const auto heldCount = app_.data().heldBills.size();
    held_->setEnabled(heldCount > 0);
    held_->setToolTip(qs(l10n::tr("Held bills")) +
                      (heldCount > 0 ? QStringLiteral(" (%1)").arg(heldCount) : QString()));
    hold_->setEnabled(hasLines);
    clear_->setEnabled(hasLines);
    rebuildLines();

    const Settings& settings = app_.data().settings;
    try {
        const BillTotals t = openBillTotals(app_);
        refused_->hide();
        subtotal_->setText(qs(formatMoney(t.subtotal, settings.currency)));
        discounts_->setText(QStringLiteral("-") + qs(formatMoney(t.discounts, settings.currency)));
        discounts_->setVisible(t.discounts != 0);
        if (auto* label = qobject_cast<QWidget*>(discounts_->property("rowLabel").value<QObject*>())) {
            label->setVisible(t.discounts != 0);
        }
        taxLabel_->setText(
            qs(settings.taxMode == TaxMode::inclusive ? l10n::tr("Tax included") : l10n::tr("Tax")));
        tax_->setText(qs(formatMoney(t.tax, settings.currency)));
        tax_->setVisible(t.tax != 0);
        taxLabel_->setVisible(t.tax != 0);
        total_->setText(qs(formatMoney(t.total, settings.currency)));
        pay_->setEnabled(hasLines);
    } catch (const UserError& refusal) {
        // A total that cannot be held is shown, never wrapped, and cannot be paid.
        refused_->setText(userErrorText(refusal));
        refused_->setStyleSheet(QStringLiteral("color: %1;").arg(appColorsOf(this).danger.name()));
        refused_->show();
        total_->setText(QStringLiteral("–"));
        pay_->setEnabled(false);
    }
}

void BillPanel::rebuildLines() {
    while (QLayoutItem* item = lineRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Bill& bill = app_.openBill();
    const Currency& currency = app_.data().settings.currency;
    empty_->setVisible(bill.lines.empty());
    for (std::size_t i = 0; i < bill.lines.size(); ++i) {
        const BillLine& line = bill.lines[i];
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 6, 4, 6);
        auto* text = new QVBoxLayout;
        auto* name = new QLabel(qs(line.product.name));
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        text->addWidget(name);
        QString detail = qs(formatMoney(line.unitPrice, currency));
        if (line.product.unit != "pc") detail += QStringLiteral(" / ") + qs(l10n::tr(line.product.unit));
        if (!line.staffName.empty()) detail += QStringLiteral(" · ") + qs(line.staffName);
        auto* sub = new QLabel(detail);
        sub->setForegroundRole(QPalette::PlaceholderText);
        text->addWidget(sub);
        layout->addLayout(text, 1);
        auto* less = new QToolButton;
        less->setText(QStringLiteral("\u2212"));
        less->setToolTip(qs(l10n::tr("Less")));
        auto* qty = new QLabel(qs(formatNumber(line.qty)));
        qty->setMinimumWidth(34);
        qty->setAlignment(Qt::AlignCenter);
        qty->setStyleSheet(QStringLiteral("font-weight: 700;"));
        auto* more = new QToolButton;
        more->setText(QStringLiteral("+"));
        more->setToolTip(qs(l10n::tr("More")));
        layout->addWidget(less);
        layout->addWidget(qty);
        layout->addWidget(more);
        QString lineTotal;
        try {
            const std::int64_t gross = scaleMoney(line.unitPrice, line.qty);
            lineTotal = qs(formatMoney(gross - amountOf(line.discount, gross), currency));
        } catch (const UserError&) {
            lineTotal = QStringLiteral("–");
        }
        auto* amount = new QLabel(lineTotal);
        amount->setMinimumWidth(84);
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        amount->setStyleSheet(QStringLiteral("font-weight: 700;"));
        layout->addWidget(amount);
        const double current = line.qty;
        connect(less, &QToolButton::clicked, this,
                [this, i, current] { setLineQty(app_, i, stepDown(current)); });
        connect(more, &QToolButton::clicked, this,
                [this, i, current] { setLineQty(app_, i, stepUp(current)); });
        lineRows_->addWidget(row);
    }
}

void BillPanel::showHeldBills() {
    showFormDialog(
        this,
        [this](FormDialog& form) {
            auto* body = new QWidget;
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(0, 0, 0, 0);
            const Settings& settings = app_.data().settings;
            if (app_.data().heldBills.empty()) column->addWidget(new QLabel(qs(l10n::tr("No held bills."))));
            for (const Bill& held : app_.data().heldBills) {
                auto* row = new QWidget;
                auto* layout = new QHBoxLayout(row);
                auto* text = new QVBoxLayout;
                QString title = qs(l10n::tr("{n} items", {{"n", formatNumber(held.itemCount())}}));
                try {
                    title += QStringLiteral(" · ") +
                             qs(formatMoney(totals(held, settings).total, settings.currency));
                } catch (const UserError&) {
                }
                text->addWidget(new QLabel(title));
                QString subtitle = qs(formatDate(held.createdAt) + ", " + formatTime(held.createdAt));
                if (held.customer) subtitle += QStringLiteral(" · ") + qs(held.customer->name);
                auto* sub = new QLabel(subtitle);
                sub->setForegroundRole(QPalette::PlaceholderText);
                text->addWidget(sub);
                layout->addLayout(text, 1);
                const std::string id = held.id;
                auto* remove = makeTextButton(qs(l10n::tr("Delete")));
                auto* resume = makeOutlinedButton(qs(l10n::tr("Resume")));
                layout->addWidget(remove);
                layout->addWidget(resume);
                connect(remove, &QPushButton::clicked, &form, [this, &form, id, row] {
                    if (runAction(&form, [&] { deleteHeldBill(app_, id); })) row->hide();
                });
                connect(resume, &QPushButton::clicked, &form, [this, &form, id] {
                    runAction(&form, [&] { resumeHeldBill(app_, id); });
                    form.closeWith(QVariant(true));
                });
                column->addWidget(row);
            }
            return body;
        },
        qs(l10n::tr("Held bills")));
}

}  // namespace tessaro
