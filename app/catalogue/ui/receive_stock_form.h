#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/catalogue/receive_stock.h"
#include "app/state/app_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

class FormDialog;
class MoneyField;
class OutlinedField;

// The body of the "Receive stock" dialog: the supplier (or none), the delivery's reference, a search to add
// products by scanning or typing, one line per product with its quantity and unit cost, the total and, with a
// supplier, what was paid now. The payment entry's id is made once, when the dialog opens.
class ReceiveStockForm : public QWidget {
    Q_OBJECT
  public:
    // `narrow` lays each line out on two rows (the form then fills a narrow window).
    ReceiveStockForm(AppState& app, bool narrow, QWidget* parent = nullptr);

    QComboBox* supplierBox() const { return supplier_; }
    QToolButton* newSupplierButton() const { return newSupplier_; }
    OutlinedField* referenceField() const { return reference_; }
    QLineEdit* searchField() const { return search_; }
    // The products listed under the search field.
    QList<QPushButton*> resultButtons() const;
    const std::vector<ReceiveLine>& lines() const { return lines_; }
    OutlinedField* quantityField(int line) const;
    OutlinedField* unitCostField(int line) const;
    QToolButton* removeButton(int line) const;
    QLabel* totalLabel() const { return total_; }
    MoneyField* paidField() const { return paid_; }
    QLabel* paidHelp() const { return paidHelp_; }
    const std::optional<std::string>& supplierId() const { return supplierId_; }

    void addLine(const Product& product);
    void removeLine(int line);
    void chooseSupplier(const std::optional<std::string>& supplierId);
    // "Add to stock": receives the lines, showing a failure over `screen`; true when the stock was received.
    bool submit(FormDialog& form, QWidget* screen);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fillSuppliers();
    void showResults();
    void takeSearch();
    void rebuildLines();
    void showTotal();
    void showPaid();

    AppState& app_;
    bool narrow_;
    std::string entryId_;
    std::vector<ReceiveLine> lines_;
    std::optional<std::string> supplierId_;
    std::vector<std::string> listed_;  // ids of the products under the search field

    QComboBox* supplier_;
    QToolButton* newSupplier_;
    OutlinedField* reference_;
    QLineEdit* search_;
    QWidget* results_;
    QVBoxLayout* resultColumn_;
    QWidget* linesBox_;
    QVBoxLayout* lineColumn_;
    std::vector<OutlinedField*> quantities_;
    std::vector<OutlinedField*> costs_;
    std::vector<QToolButton*> removes_;
    QLabel* total_;
    MoneyField* paid_;
    QLabel* paidHelp_;
};

// Opens the "Receive stock" dialog and returns when it closes.
void showReceiveStock(QWidget* context, AppState& app);

}  // namespace tessaro
