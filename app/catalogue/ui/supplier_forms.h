#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/state/app_state.h"

namespace tessaro {

class FormDialog;
class MoneyField;
class OutlinedField;

// The body of the supplier editor: name, phone and email. A new supplier's id is made once, when the editor
// opens, so that saving again after a failed write adds no second supplier.
class SupplierEditorForm : public QWidget {
    Q_OBJECT
  public:
    SupplierEditorForm(AppState& app, const Supplier* supplier, QWidget* parent = nullptr);

    OutlinedField* nameField() const { return name_; }
    OutlinedField* phoneField() const { return phone_; }
    OutlinedField* emailField() const { return email_; }
    // Saves the supplier, showing a failure over `screen`; the stored record, or nothing when it was refused
    // or its write failed (the form is then closed, the change kept).
    std::optional<Supplier> save(FormDialog& form, QWidget* screen);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    AppState& app_;
    Supplier draft_;
    OutlinedField* name_;
    OutlinedField* phone_;
    OutlinedField* email_;
};

// Opens the supplier editor for `supplier`, or for a new supplier when it is null; the saved supplier, or
// nothing when the editor was closed without saving.
std::optional<Supplier> showSupplierEditor(QWidget* context, AppState& app, const Supplier* supplier);

// The body of the payment to a supplier: the amount, prefilled with what is owed.
class PaySupplierForm : public QWidget {
    Q_OBJECT
  public:
    PaySupplierForm(AppState& app, const Supplier& supplier, QWidget* parent = nullptr);

    MoneyField* amountField() const { return amount_; }
    // Records the payment, showing a failure over `screen`; true when it was saved.
    bool save(FormDialog& form, QWidget* screen);

  private:
    AppState& app_;
    std::string supplierId_;
    std::string entryId_;
    MoneyField* amount_;
};

// Opens the payment dialog for a supplier and returns when it closes.
void showPaySupplier(QWidget* context, AppState& app, const Supplier& supplier);

}  // namespace tessaro
