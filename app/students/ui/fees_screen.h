#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/state/app_state.h"

class QBoxLayout;
class QLabel;
class QScrollArea;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class ClassChipRow;
class OutlinedField;
class PageListView;
class RowListDelegate;
class RowListModel;
class StatCard;

// The Fees section: what is owed, collected and charged this month, who owes fees (searchable, by class) with
// reminders and collection, the latest payments with their receipts, and the monthly fee run. Its two lists
// are drawn rows, not widgets: with two thousand students owing, a change lays nothing out again and repaints
// only the rows it touched.
class FeesScreen : public QWidget {
    Q_OBJECT
  public:
    // The window width from which the figure cards stand side by side and the owing rows offer the reminder.
    static constexpr int kWide = 900;

    FeesScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    StatCard* dueCard() const { return due_; }
    StatCard* collectedCard() const { return collected_; }
    StatCard* chargedCard() const { return charged_; }
    OutlinedField* searchField() const { return search_; }
    void chooseClass(const std::string& classId);
    // The owing rows shown, by student id, in order.
    std::vector<std::string> owingIds() const;
    // The payment rows shown, by entry id, newest first.
    std::vector<std::string> paymentIds() const;
    PageListView* owingList() const { return owingList_; }
    PageListView* paymentList() const { return paymentList_; }
    RowListModel* owingModel() const { return owingModel_; }
    void collect(const std::string& studentId);
    void openPayment(const std::string& entryId);
    void copyReminder(const std::string& studentId);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh(const Changes& changes);
    void refreshFigures();
    void rebuildClassChips();
    void refreshOwing();
    void refreshPayments();
    // Wide or narrow by the window's width, not the section's: the navigation rail takes its share.
    bool wideWindow() const;
    void followWindowWidth();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::string classFilter_;
    bool wide_ = false;
    QBoxLayout* cardsLayout_;
    StatCard* due_;
    StatCard* collected_;
    StatCard* charged_;
    OutlinedField* search_;
    ClassChipRow* classChips_;
    QLabel* noneOwing_;
    RowListModel* owingModel_;
    RowListDelegate* owingDelegate_;
    PageListView* owingList_;
    QWidget* paymentsBox_;
    RowListModel* paymentModel_;
    PageListView* paymentList_;
    QScrollArea* scroll_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
