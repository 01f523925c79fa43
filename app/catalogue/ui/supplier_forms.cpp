/*
 * Provides two small dialogs, one that edits or adds a supplier and one that records a payment to
 * a supplier. Each has a body widget that reads its fields and saves through runFormSave, and a
 * function that wraps the body in a form dialog and wires its button. A refused entry leaves the
 * dialog open with its text. The button closes it with true only after the save succeeded.
 */
#include "app/catalogue/ui/supplier_forms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/catalogue/suppliers.h"
#include "app/data/ids.h"
#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/form_save.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/outlined_field.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/catalogue_operations.h"

namespace tessaro {

// draft_ is the form's own copy, so the supplier passed in is not needed once the constructor is
// done.
SupplierEditorForm::SupplierEditorForm(AppState& app, const Supplier* supplier, QWidget* parent)
    : QWidget(parent), app_(app), draft_(supplier != nullptr ? *supplier : Supplier("")) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    name_ = new OutlinedField(qs(l10n::tr("Name *")), this);
    phone_ = new OutlinedField(qs(l10n::tr("Phone")), this);
    // The input hints only ask an on-screen keyboard for fitting keys. They check nothing, and
    // other text can still be typed.
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setLeftToRightInput();
    email_ = new OutlinedField(qs(l10n::tr("Email")), this);
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    name_->setText(qs(draft_.name));
    phone_->setText(qs(draft_.phone));
    email_->setText(qs(draft_.email));
    column->addWidget(name_);
    column->addWidget(phone_);
    column->addWidget(email_);
}

void SupplierEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, name_, [field = name_] { field->setFocus(); });
}

// The name is trimmed only to test for blanks and is passed on as typed.
std::optional<Supplier> SupplierEditorForm::save(FormDialog& form, QWidget* screen) {
    if (trimText(name_->text().toStdString()).empty()) {
        showSnack(this, qs(l10n::tr("Enter a name.")), true);
        return std::nullopt;
    }
    // Starting from the draft carries over what the form does not show, such as the balance.
    // draft_ itself stays unchanged, so another try after a refusal starts from the same record.
    Supplier candidate = draft_;
    candidate.name = name_->text().toStdString();
    candidate.phone = phone_->text().toStdString();
    candidate.email = email_->text().toStdString();
    return runFormSave(form, screen, [&]() -> Supplier { return saveSupplier(app_, candidate); });
}

// `editor` and `saved` are locals captured by reference, which works because showFormDialog
// returns only after closing. `saved` is filled by the button alone, so dismissing the dialog
// returns nothing.
std::optional<Supplier> showSupplierEditor(QWidget* context, AppState& app, const Supplier* supplier) {
    SupplierEditorForm* editor = nullptr;
    std::optional<Supplier> saved;
    FormOptions options;
    options.maxWidth = 420;
    options.actions = [&](FormDialog& form) {
        QPushButton* save = makeFilledButton(qs(l10n::tr("Save")));
        save->setDefault(true);
        QObject::connect(save, &QPushButton::clicked, &form, [&form, &editor, &saved, context] {
            saved = editor->save(form, context);
            if (saved) form.closeWith(true);
        });
        return QList<QAbstractButton*>{save};
    };
    const auto closed = showFormDialog(
        context,
        [&](FormDialog&) {
            editor = new SupplierEditorForm(app, supplier);
            return editor;
        },
        qs(l10n::tr(supplier != nullptr ? "Edit supplier" : "New supplier")), options);
    if (!closed) return std::nullopt;
    return saved;
}

// Keeps the supplier's id and not the record. The entry id is made once here, so each press of the
// button in this dialog passes the same one to paySupplier.
PaySupplierForm::PaySupplierForm(AppState& app, const Supplier& supplier, QWidget* parent)
    : QWidget(parent), app_(app), supplierId_(supplier.id), entryId_(newId()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const Currency& currency = app.data().settings.currency;
    amount_ = new MoneyField(currency, qs(l10n::tr("Amount paid")), this);
    amount_->setText(qs(paymentPrefill(supplier, currency)));
    amount_->setAutofocus(true);
    column->addWidget(amount_);
}

// Only text that does not read as money is stopped here. A zero or negative amount that parses
// goes on to paySupplier.
bool PaySupplierForm::save(FormDialog& form, QWidget* screen) {
    const auto amount = parseMoney(amount_->text().toStdString(), app_.data().settings.currency);
    if (!amount) {
        showSnack(this, qs(l10n::tr("Enter an amount.")), true);
        return false;
    }
    return runFormSave(form, screen, [&] { paySupplier(app_, supplierId_, *amount, entryId_); });
}

void showPaySupplier(QWidget* context, AppState& app, const Supplier& supplier) {
    PaySupplierForm* payment = nullptr;
    FormOptions options;
    options.maxWidth = 400;
    options.actions = [&](FormDialog& form) {
        QPushButton* save = makeFilledButton(qs(l10n::tr("Save payment")));
        save->setDefault(true);
        // `payment` is still null when this is connected; it is read at the click, once the body
        // below has been made.
        QObject::connect(save, &QPushButton::clicked, &form, [&form, &payment, context] {
            if (payment->save(form, context)) form.closeWith(true);
        });
        return QList<QAbstractButton*>{save};
    };
    showFormDialog(
        context,
        [&](FormDialog&) {
            payment = new PaySupplierForm(app, supplier);
            return payment;
        },
        qs(l10n::tr("Pay {name}", {{"name", supplier.name}})), options);
}

}  // namespace tessaro
