#pragma once

#include <QWidget>
#include <functional>

#include "app/data/counter_records.h"
#include "app/data/data_set.h"

class QLabel;
class QToolButton;

namespace tessaro {

// A line's quantity between "Less" and "More". "Less" under 0.001 gives 0, which takes the line off.
class QtyStepper : public QWidget {
    Q_OBJECT
  public:
    QtyStepper(double qty, std::function<void(double)> onChange, QWidget* parent = nullptr);

    QToolButton* lessButton() const { return less_; }
    QToolButton* moreButton() const { return more_; }

  private:
    QToolButton* less_ = nullptr;
    QToolButton* more_ = nullptr;
};

// One line of the open bill: the item's name, its unit price with the unit and the line's discount, the
// seller in the seller's colour, the quantity stepper and what the line comes to after its own discount.
// A tap anywhere else opens the line editor (`onOpen`), as do Enter and Space when Tab has brought the focus
// to the line.
class BillLineTile : public QWidget {
    Q_OBJECT
  public:
    BillLineTile(const DataSet& data, const BillLine& line, std::function<void(double)> onQty,
                 std::function<void()> onOpen, QWidget* parent = nullptr);

    QtyStepper* stepper() const { return stepper_; }
    QString amountText() const;
    QString detailText() const;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::function<void()> onOpen_;
    QLabel* detail_ = nullptr;
    QLabel* amount_ = nullptr;
    QtyStepper* stepper_ = nullptr;
    bool hovered_ = false;
};

}  // namespace tessaro
