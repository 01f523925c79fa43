#pragma once

#include <QWidget>
#include <string>

#include "app/catalogue/item_editor.h"
#include "app/state/app_state.h"

class QCheckBox;
class QLabel;

namespace tessaro {

class FormDialog;
class MoneyField;
class OutlinedField;
class SegmentedControl;

// The body of the item editor: the kind segments and the fields of a fee item or a shop item. It holds a
// working copy of the item and reads the stored one by id, never through a pointer kept while it is open.
class ItemEditorForm : public QWidget {
    Q_OBJECT
  public:
    // `stored` nothing for a new item of the kind `isService`.
    ItemEditorForm(AppState& app, const Product* stored, bool isService, QWidget* parent = nullptr);

    bool isNew() const { return storedId_.empty(); }
    // The form's texts as they stand, hidden fields included.
    ItemForm formTexts() const;
    // Checks the fields and saves the item; true when it was saved. Failures are shown as messages.
    bool save();
    // Asks and deletes (or hides) the stored item; true when done.
    bool confirmDelete();

    // "Fee item", "Shop item".
    SegmentedControl* kindChoice() const { return kinds_; }
    OutlinedField* nameField() const { return name_; }
    MoneyField* priceField() const { return price_; }
    OutlinedField* stockField() const { return stock_; }
    OutlinedField* categoryField() const { return category_; }
    QCheckBox* trackStockSwitch() const { return track_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseKind(bool isService);
    // Opens the category list under the field with what matches its text (every category when empty).
    void offerCategories();
    void showFieldsForKind();

    AppState& app_;
    std::string storedId_;
    Product working_;
    bool isService_;
    bool trackStock_;
    SegmentedControl* kinds_;
    OutlinedField* name_;
    MoneyField* price_;
    MoneyField* cost_;
    QWidget* costRow_;
    OutlinedField* barcode_;
    OutlinedField* sku_;
    QWidget* codesRow_;
    OutlinedField* category_;
    OutlinedField* unit_;
    OutlinedField* tax_;
    QCheckBox* track_;
    QWidget* stockRow_;
    OutlinedField* stock_;
    OutlinedField* lowAt_;
};

// Opens the editor of an item (nothing: a new item of the kind `isService`) and returns when it closes.
void showItemEditor(QWidget* context, AppState& app, const Product* stored, bool isService);

// Asks whether to delete the item and deletes (or hides) it; true when it was deleted.
bool confirmDeleteItem(QWidget* context, AppState& app, const Product& product);

}  // namespace tessaro
