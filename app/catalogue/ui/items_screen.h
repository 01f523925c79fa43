#pragma once

#include <QWidget>

#include "app/catalogue/items.h"
#include "app/state/app_state.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace tessaro {

class Chip;
class ElidedLabel;
class ItemListModel;
class ItemRowDelegate;
class SegmentedControl;

// The catalogue of fee items and shop items: search, kind and low-stock filters, the figures of the whole
// catalogue, and one card per listed item with its stock. The screen keeps its controls and refreshes its
// contents whenever the app state notifies.
class ItemsScreen : public QWidget {
    Q_OBJECT
  public:
    ItemsScreen(AppState& app, QWidget* parent = nullptr);

    const ItemFilter& filter() const { return filter_; }
    QLineEdit* searchField() const { return search_; }
    // "All", "Fee items", "Shop items".
    SegmentedControl* kindChoice() const { return kinds_; }
    Chip* lowStockChip() const { return lowChip_; }
    QPushButton* addFeeItemButton() const { return addFee_; }
    QPushButton* addShopItemButton() const { return addShop_; }
    QPushButton* receiveStockButton() const { return receive_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* addExamplesButton() const { return addExamples_; }
    ElidedLabel* figuresLabel() const { return figures_; }
    QLabel* emptyLabel() const { return empty_; }
    QListView* listView() const { return list_; }
    ItemListModel* model() const { return model_; }

    // The item editor for a listed row, and the stock count of one (what clicking the row or its count
    // button does).
    void openRow(int row);
    void countRow(int row);
    // "Export CSV": every item into products.csv through the save-file dialog.
    void exportProducts();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void retranslate();
    void chooseKind(int id);
    void fitSearchField();

    AppState& app_;
    ItemFilter filter_;
    QLineEdit* search_;
    SegmentedControl* kinds_;
    Chip* lowChip_;
    QPushButton* addFee_;
    QPushButton* addShop_;
    QPushButton* receive_;
    QPushButton* import_;
    QPushButton* export_;
    QWidget* emptyBox_;
    QPushButton* addExamples_;
    ElidedLabel* figures_;
    QLabel* empty_;
    QListView* list_;
    ItemListModel* model_;
    ItemRowDelegate* delegate_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
