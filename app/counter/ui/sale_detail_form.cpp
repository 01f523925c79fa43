/*
 * Shows a stored sale again in a window, from which it can be printed, saved as PDF or sent on to
 * a refund. showSaleDetail looks the sale up, copies it, and builds the body and the buttons from
 * that copy. The refund is not made here: its button only closes the dialog with a value, which
 * becomes the result the caller acts on. The button handlers refer to the receipt model on the
 * stack of showSaleDetail, so it must live until the dialog has closed.
 */
#include "app/counter/ui/sale_detail_form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/counter/receipt.h"
#include "app/counter/refunds.h"
#include "app/counter/ui/receipt_view.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

SaleDetailForm::SaleDetailForm(const AppState& app, const Sale& sale, QWidget* parent) : QWidget(parent) {
    const DataSet& dataSet = app.data();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // refundOf is optional, so it is tested before it is read; a refund without it gets no "Refund
    // for" line.
    if (sale.kind == SaleKind::refund && sale.refundOf) {
        const Sale* of = dataSet.findSale(*sale.refundOf);
        // The fallback is a value in the sentence, not a text of its own.
        const std::string number = of != nullptr ? of->number : std::string("an older sale");
        QLabel* refundFor = startLabel(qs(l10n::tr("Refund for {n}", {{"n", isolateLtr(number)}})),
                                       textFont(TextStyle::BodyMedium, 600));
        refundFor->setObjectName(QStringLiteral("refundFor"));
        column->addWidget(refundFor);
    }
    // Worked out from the data set as it is when the form is built. A sale with state none gets no
    // pill, so the receipt then comes first.
    const RefundState state = refundState(dataSet, sale);
    if (state != RefundState::none) {
        // A sale with nothing left to refund is refunded, not partly.
        const bool whole = state == RefundState::refunded;
        auto* pill = new StatusPill(whole ? qs(l10n::tr("Refunded")) : qs(l10n::tr("Partly refunded")),
                                    whole ? Tone(ToneRole::Danger) : Tone(ToneRole::Warning));
        pill->setObjectName(QStringLiteral("refundState"));
        column->addWidget(pill, 0, Qt::AlignLeading);
    }
    column->addWidget(new ReceiptPaper(ReceiptModel(sale, dataSet.settings)), 0, Qt::AlignHCenter);
}

SaleDetailResult showSaleDetail(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                                const std::string& saleId) {
    const Sale* found = app.data().findSale(saleId);
    // An unknown id opens no window and gives the same result as a plain close, so the caller
    // needs no case of its own for it.
    if (found == nullptr) return SaleDetailResult::closed;
    // The window shows the sale as it was when it opened.
    const Sale sale = *found;
    // Serves PDF and Print; the body makes its own model from the same copied sale.
    const ReceiptModel model(sale, app.data().settings);
    // Decided once, before the buttons are made: "Refund" does not come or go while the window is
    // open.
    const bool refundable = canRefund(app.data(), sale);
    FormOptions options;
    options.maxWidth = 460;
    options.actions = [&](FormDialog& form) {
        QList<QAbstractButton*> buttons;
        const QColor text = form.palette().color(QPalette::ButtonText);
        if (refundable) {
            QPushButton* refund = makeTextButton(qs(l10n::tr("Refund")));
            refund->setObjectName(QStringLiteral("saleRefund"));
            refund->setIcon(glyphIcon(Icon::Undo, text, 18));
            QObject::connect(refund, &QPushButton::clicked, &form, [&form] { form.closeWith(true); });
            buttons << refund;
        }
        QPushButton* pdf = makeOutlinedButton(qs(l10n::tr("PDF")));
        pdf->setObjectName(QStringLiteral("salePdf"));
        pdf->setIcon(glyphIcon(Icon::PictureAsPdf, text, 18));
        QObject::connect(pdf, &QPushButton::clicked, &form, [&form, &model] {
            const auto saved = runAction(&form, [&] { return saveReceiptPdf(&form, model); });
            if (saved && *saved) showSnack(&form, qs(l10n::tr("Receipt saved.")));
        });
        buttons << pdf;
        QPushButton* print = makeFilledButton(qs(l10n::tr("Print")));
        print->setObjectName(QStringLiteral("salePrint"));
        print->setIcon(glyphIcon(Icon::Print, form.palette().color(QPalette::HighlightedText), 18));
        QObject::connect(print, &QPushButton::clicked, &form, [&form, &model, &messenger] {
            runAction(&form, [&] { printReceipt(&form, messenger, model); });
        });
        buttons << print;
        return buttons;
    };
    const auto result = showFormDialog(
        context, [&](FormDialog&) { return new SaleDetailForm(app, sale); }, qs(isolateLtr(sale.number)),
        options);
    // Only "Refund" calls closeWith here, so it is enough that a result is present, and its value
    // is not looked at. Another button closing with a value would be taken for a refund too.
    return result ? SaleDetailResult::refund : SaleDetailResult::closed;
}

}  // namespace tessaro
