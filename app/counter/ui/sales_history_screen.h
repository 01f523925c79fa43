#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

#include "app/counter/sales_history.h"
#include "app/state/app_state.h"
#include "app/state/counter_operations.h"

class QScrollArea;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class OutlinedField;
class PageListView;
class SalesHistoryModel;

// The Sales section: the sales and refunds in memory, newest first, searchable by receipt number, student or
// item, at most 300 listed, with day headers. A row opens the sale's window; its "Refund" opens the refund
// dialog, and a refund made there is shown in "Refund complete" with its receipt.
class SalesHistoryScreen : public QWidget {
    Q_OBJECT
  public:
    SalesHistoryScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    OutlinedField* searchField() const { return search_; }
    const SalesHistoryModel& model() const { return *model_; }
    // The ids of the listed sales, in order.
    std::vector<std::string> listedIds() const;

    void openSale(const std::string& saleId);
    void refundSale(const std::string& saleId);

    QScrollArea* scrollArea() const { return scroll_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void changed();
    void reindex();
    void relist();
    // One step of lowering the sales' texts while the window is idle.
    void addTexts();
    // Makes the list as tall as all its rows.
    void fitList();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    SalesSearchIndex index_;
    // Sales whose texts are lowered in one idle step: a few milliseconds.
    static constexpr std::size_t kTextsPerStep = 4096;
    QTimer textsTimer_;
    bool stale_ = true;  // the sales changed while the screen was hidden
    OutlinedField* search_;
    QScrollArea* scroll_;
    PageListView* list_;
    SalesHistoryModel* model_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
