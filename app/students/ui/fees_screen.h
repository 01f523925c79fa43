#pragma once

#include <QFrame>
#include <QWidget>
#include <string>

#include "app/state/app_state.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

namespace engine {
class ChannelMessenger;
}
class ClassChipRow;
class OutlinedField;
class StatCard;

// A card that opens something when clicked.
class FeesRowCard : public QFrame {
    Q_OBJECT
  public:
    explicit FeesRowCard(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The Fees section: what is owed, collected and charged this month, who owes fees (searchable, by class) with
// reminders and collection, the latest payments with their receipts, and the monthly fee run.
class FeesScreen : public QWidget {
    Q_OBJECT
  public:
    FeesScreen(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    StatCard* dueCard() const { return due_; }
    StatCard* collectedCard() const { return collected_; }
    StatCard* chargedCard() const { return charged_; }
    OutlinedField* searchField() const { return search_; }
    void chooseClass(const std::string& classId);
    // The owing rows shown, by student id, in order.
    std::vector<std::string> owingIds() const { return owingIds_; }
    void collect(const std::string& studentId);
    void openPayment(const std::string& entryId);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void rebuildClassChips();
    void refreshOwing();
    void refreshPayments();

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::string classFilter_;
    std::vector<std::string> owingIds_;
    QBoxLayout* cardsLayout_;
    StatCard* due_;
    StatCard* collected_;
    StatCard* charged_;
    OutlinedField* search_;
    ClassChipRow* classChips_;
    QWidget* owingBox_;
    QVBoxLayout* owingLayout_;
    QWidget* paymentsBox_;
    QVBoxLayout* paymentsLayout_;
    QScrollArea* scroll_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
