/*
 * Shows the window that ends a sale or a refund, with its receipt and the ways to keep it.
 * showSaleComplete first makes one ReceiptModel and then runs the dialog: the body draws that
 * model, and the save and print buttons pass on the same one, so screen, PDF and print agree. The
 * builders and button handlers hold references to locals of showSaleComplete, which stay valid
 * because the call returns only once the dialog has closed.
 */
#include "app/counter/ui/sale_complete_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/counter/ui/receipt_view.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

SaleCompleteForm::SaleCompleteForm(const AppState& app, const SaleOutcome& outcome, const ReceiptModel& model,
                                   const AppColors& colors, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The warning goes in first, so it stands above the change and the receipt, which are built
    // with or without it.
    if (outcome.writeWarning) column->addWidget(new InfoBanner(userErrorText(*outcome.writeWarning)));
    // With change 0, as after an exact payment, the line is left out and the receipt moves up.
    if (outcome.sale.change > 0) {
        auto* change = new QLabel(qs(l10n::tr(
            "Give change: {n}", {{"n", isolatedMoney(outcome.sale.change, app.data().settings.currency)}})));
        change->setFont(textFontOfSize(24, 800));
        change->setStyleSheet(QStringLiteral("color: %1;").arg(colors.success.name()));
        change->setAlignment(Qt::AlignCenter);
        change->setObjectName(QStringLiteral("giveChange"));
        column->addWidget(change);
    }
    // The alignment keeps the paper at its own width in the middle; without it the layout would
    // stretch it across the dialog.
    column->addWidget(new ReceiptPaper(model), 0, Qt::AlignHCenter);
}

void showSaleComplete(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                      const SaleOutcome& outcome) {
    // The receipt is made from copies: the dialog outlives no record, but the sale must read the same
    // whatever changes meanwhile.
    const ReceiptModel model(outcome.sale, app.data().settings);
    const bool refund = outcome.sale.kind == SaleKind::refund;
    FormOptions options;
    options.maxWidth = 440;
    options.actions = [&](FormDialog& form) {
        auto* save = makeOutlinedButton(qs(l10n::tr("Save PDF")));
        auto* print = makeOutlinedButton(qs(l10n::tr("Print")));
        auto* done = makeFilledButton(qs(l10n::tr("Done")));
        save->setObjectName(QStringLiteral("saveReceipt"));
        print->setObjectName(QStringLiteral("printReceipt"));
        done->setObjectName(QStringLiteral("saleDone"));
        const QColor ink = save->palette().color(QPalette::ButtonText);
        save->setIcon(glyphIcon(Icon::PictureAsPdf, ink, 20));
        print->setIcon(glyphIcon(Icon::Print, ink, 20));
        done->setIcon(glyphIcon(Icon::Check, Qt::white, 20));
        QObject::connect(save, &QPushButton::clicked, &form, [&form, &model] {
            const auto saved = runAction(&form, [&] { return saveReceiptPdf(&form, model); });
            // saved is empty when the action failed and holds false when no file was written, so
            // both tests must pass before the message is shown.
            if (saved && *saved) showSnack(&form, qs(l10n::tr("Receipt saved.")));
        });
        QObject::connect(print, &QPushButton::clicked, &form, [&form, &model, &messenger] {
            runAction(&form, [&] { printReceipt(&form, messenger, model); });
        });
        // The value passed is not read: the dialog's result is dropped below, so it makes no
        // difference to the caller how the window was closed.
        QObject::connect(done, &QPushButton::clicked, &form, [&form] { form.closeWith(QVariant(true)); });
        return QList<QAbstractButton*>{save, print, done};
    };
    showFormDialog(
        context, [&](FormDialog&) { return new SaleCompleteForm(app, outcome, model, appColorsOf(context)); },
        qs(refund ? l10n::tr("Refund complete") : l10n::tr("Sale complete")), options);
}

}  // namespace tessaro
