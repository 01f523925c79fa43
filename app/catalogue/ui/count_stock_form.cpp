/*
 * Shows the stock count dialog for one item and records what was typed. The form is filled from
 * the product it is given but keeps only the product's id; saving parses the quantity, looks the
 * item up again and hands both to countStock. The dialog's button calls save and closes the form
 * only on success, so a refused count stays on screen to be corrected.
 */
#include "app/catalogue/ui/count_stock_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/catalogue/stock.h"
#include "app/shell/format.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/items_operations.h"

namespace tessaro {

CountStockForm::CountStockForm(AppState& app, const Product& product, QWidget* parent)
    : QWidget(parent), app_(app), productId_(product.id) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    counted_ = new OutlinedField(qs(l10n::tr("Counted quantity ({unit})", {{"unit", product.unit}})), this);
    counted_->setText(qs(formatNumber(product.stock)));
    column->addWidget(counted_);
    column->addWidget(noteLabel(qs(l10n::tr("Currently {n}", {{"n", formatNumber(product.stock)}})), this));
    column->addSpacing(12);
    reason_ = new OutlinedField(qs(l10n::tr("Reason")), this);
    reason_->setText(qs(l10n::tr("Stock count")));
    column->addWidget(reason_);
}

void CountStockForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Put off until the event loop runs again, once the showing is done, so that focus set
    // meanwhile does not win. With the field as context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, counted_, [field = counted_] {
        field->setFocus();
        field->lineEdit()->selectAll();
    });
}

bool CountStockForm::save() {
    const std::string countedText(counted_->text().trimmed().toStdString());
    const std::string reason(reason_->text().trimmed().toStdString());
    return runEditorSave(this, [&] {
        // Parsed inside the guarded step, so a refused number is reported like any other failed
        // save.
        const double counted = parseCountedQuantity(countedText);
        // Looked up by id at each save, because the catalogue may have changed while the dialog
        // was open.
        const Product* product = app_.data().products.find(productId_);
        if (product == nullptr) throw std::runtime_error("the item is no longer in the catalogue");
        countStock(app_, *product, reason, counted);
    });
}

void showCountStock(QWidget* context, AppState& app, const Product& product) {
    // Set by the content builder below and read by the button's click. Both capture this local by
    // reference, which holds because showFormDialog returns only after the form has closed.
    CountStockForm* counter = nullptr;
    FormOptions options;
    options.maxWidth = 400;
    options.actions = [&](FormDialog& form) {
        QPushButton* save = makeFilledButton(qs(l10n::tr("Save count")));
        save->setDefault(true);
        QObject::connect(save, &QPushButton::clicked, &form, [&form, &counter] {
            if (counter->save()) form.closeWith(true);
        });
        return QList<QAbstractButton*>{save};
    };
    showFormDialog(
        context,
        [&](FormDialog&) {
            counter = new CountStockForm(app, product);
            return counter;
        },
        qs(l10n::tr("Count stock: {name}", {{"name", product.name}})), options);
}

}  // namespace tessaro
