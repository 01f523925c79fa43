#include "app/counter/ui/held_bills_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>

#include "app/counter/bill_totals.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/layout_rows.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/counter_operations.h"

namespace tessaro {

HeldBillsForm::HeldBillsForm(AppState& app, std::function<void(const std::string&)> onResume, QWidget* parent)
    : QWidget(parent),
      app_(app),
      onResume_(std::move(onResume)),
      subscription_(app, Changes{Change::heldBills, Change::settings}, [this] { rebuild(); }) {
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(4);
    rebuild();
}

void HeldBillsForm::rebuild() {
    // Later, not now: the row's own "Delete" may be what changed the held bills.
    clearRowsLater(rows_);
    const Settings& settings = app_.data().settings;
    if (app_.data().heldBills.empty()) {
        auto* none = new QLabel(qs(l10n::tr("No held bills.")));
        none->setObjectName(QStringLiteral("noHeldBills"));
        rows_->addWidget(none);
        return;
    }
    for (const Bill& held : app_.data().heldBills) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("held:") + qs(held.id));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 6, 0, 6);
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        QString title = qs(l10n::tr("{n} items", {{"n", isolateLtr(formatNumber(held.itemCount()))}}));
        try {
            title +=
                QStringLiteral(" · ") + qs(isolatedMoney(totals(held, settings).total, settings.currency));
        } catch (const UserError& refusal) {
            title += QStringLiteral(" · ") + userErrorText(refusal);
        }
        auto* titleLabel = new QLabel(title);
        titleLabel->setFont(textFont(TextStyle::BodyMedium, 600));
        text->addWidget(titleLabel);
        std::string subtitle = isolatedDateTime(held.createdAt);
        if (held.customer) subtitle += " · " + isolateUserText(held.customer->name);
        // A long student name is cut rather than widening the row past the card.
        auto* sub = new ElidedLabel(qs(subtitle), 1);
        sub->setForegroundRole(QPalette::PlaceholderText);
        text->addWidget(sub);
        layout->addLayout(text, 1);
        const std::string id = held.id;
        auto* remove = makeIconButton(Icon::Delete, qs(l10n::tr("Delete")));
        remove->setObjectName(QStringLiteral("deleteHeld"));
        auto* resume = makeOutlinedButton(qs(l10n::tr("Resume")));
        resume->setObjectName(QStringLiteral("resumeHeld"));
        layout->addWidget(remove);
        layout->addWidget(resume);
        // The row goes with the notification, also when held.json could not be written (the
        // failure is shown; the bill is deleted in memory and written again later).
        QObject::connect(remove, &QToolButton::clicked, this, [this, id, title] {
            // A held bill is a customer's basket waiting: it goes only when the cashier says so.
            if (!confirm(this, qs(l10n::tr("Delete this held bill?")), title, qs(l10n::tr("Delete")), true))
                return;
            runAction(this, [&] { deleteHeldBill(app_, id); });
        });
        QObject::connect(resume, &QPushButton::clicked, this, [this, id] { onResume_(id); });
        rows_->addWidget(row);
    }
}

void showHeldBills(QWidget* context, AppState& app) {
    std::optional<std::string> chosen;
    showFormDialog(
        context,
        [&](FormDialog& form) {
            return new HeldBillsForm(app, [&](const std::string& id) {
                chosen = id;
                form.closeWith(QVariant(true));
            });
        },
        qs(l10n::tr("Held bills")));
    // Resumed once the window has gone, so that a failed write is reported where the cashier is.
    if (chosen) runAction(context, [&] { resumeHeldBill(app, *chosen); });
}

}  // namespace tessaro
