#pragma once

#include <QWidget>
#include <functional>

#include "app/state/app_state.h"

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tessaro {

class BillLineTile;

namespace engine {
class ChannelMessenger;
}

// The open bill beside the item picker or on the narrow "Bill" page: the student, the lines with their
// quantity steppers, the totals and "Pay"; a discount on the bill, holding, resuming and clearing bills.
// `onDone` runs after every payment flow and after every other dialog or menu of the panel has closed (held
// bills, line editor, student picker, discount, hold, clear), so that the till takes the next scan;
// `afterSale` (optional) after a completed sale once its dialog has closed.
class BillPanel : public QWidget {
    Q_OBJECT
  public:
    // The entries of the "More" menu.
    enum class MenuEntry { discount, hold, clear };

    BillPanel(AppState& app, engine::ChannelMessenger& messenger, std::function<void()> onDone,
              std::function<void()> afterSale = {}, QWidget* parent = nullptr);

    QPushButton* payButton() const { return pay_; }
    QPushButton* studentChip() const { return student_; }
    QToolButton* heldButton() const { return held_; }
    QAction* menuAction(MenuEntry entry) const;
    QList<BillLineTile*> lineTiles() const;
    // The refusal of a total that cannot be held, or empty.
    QString refusal() const;
    QString totalText() const;
    // "Pay": the payment dialog and, after a sale, the sale-complete dialog.
    void pay();
    // Opens the line editor of line `index`.
    void editLine(std::size_t index);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    // The student's name on the chip, cut to what the header leaves it beside the two icon buttons.
    void fitStudentName();
    void rebuildLines();
    void chooseStudent();
    // The focus goes back to the till (its search field) once a dialog of the panel has closed.
    void backToTill();
    void placeBadge();
    void onMenu(MenuEntry entry);

    AppState& app_;
    engine::ChannelMessenger& messenger_;
    std::function<void()> onDone_;
    std::function<void()> afterSale_;
    QPushButton* student_ = nullptr;
    QToolButton* held_ = nullptr;
    QLabel* badge_ = nullptr;
    QToolButton* more_ = nullptr;
    QAction* discountAction_ = nullptr;
    QAction* holdAction_ = nullptr;
    QAction* clearAction_ = nullptr;
    QVBoxLayout* lineRows_ = nullptr;
    QWidget* linesBox_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QWidget* discountsRow_ = nullptr;
    QLabel* discounts_ = nullptr;
    QWidget* taxRow_ = nullptr;
    QLabel* taxLabel_ = nullptr;
    QLabel* tax_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* refused_ = nullptr;
    QPushButton* pay_ = nullptr;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
