#pragma once

#include <QWidget>

#include "app/state/app_state.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

// The Suppliers tab: what the school owes its suppliers, and one card per supplier sorted by name with what
// is owed to it and its menu ("Record payment", "Edit"). The cards are made anew whenever the suppliers or
// the settings change.
class SuppliersScreen : public QWidget {
    Q_OBJECT
  public:
    explicit SuppliersScreen(AppState& app, QWidget* parent = nullptr);

    QLabel* summaryLabel() const { return summary_; }
    QPushButton* addButton() const { return add_; }
    QLabel* emptyLabel() const { return empty_; }
    // The cards in the order shown.
    QList<QWidget*> cards() const;

    // What the entries of a card's menu do.
    void paySupplierOf(const std::string& supplierId);
    void editSupplier(const std::string& supplierId);

  private:
    void refresh();
    QWidget* makeCard(const Supplier& supplier);

    AppState& app_;
    QLabel* summary_;
    QPushButton* add_;
    QLabel* empty_;
    QWidget* cards_;
    QVBoxLayout* cardColumn_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
