#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/shell/ui/row_list_model.h"
#include "app/state/app_state.h"

class QLabel;
class QPushButton;

namespace tessaro {

class PageListView;
class RowListModel;

// The Suppliers tab: what the school owes its suppliers, and one card per supplier sorted by name with what
// is owed to it and its menu ("Record payment", "Edit"). The cards are drawn rows of a list; a change of the
// suppliers or the settings repaints the rows it touched.
class SuppliersScreen : public QWidget {
    Q_OBJECT
  public:
    explicit SuppliersScreen(AppState& app, QWidget* parent = nullptr);

    QLabel* summaryLabel() const { return summary_; }
    QPushButton* addButton() const { return add_; }
    QLabel* emptyLabel() const { return empty_; }
    // The cards in the order shown.
    const std::vector<RowListItem>& cards() const;
    PageListView* list() const { return list_; }

    // What the entries of a card's menu do.
    void paySupplierOf(const std::string& supplierId);
    void editSupplier(const std::string& supplierId);

  private:
    void refresh();
    void showMenu(const std::string& supplierId, const QPoint& globalPos);

    AppState& app_;
    QLabel* summary_;
    QPushButton* add_;
    QLabel* empty_;
    RowListModel* model_;
    PageListView* list_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
