#pragma once

#include <QTimer>
#include <QWidget>

namespace tessaro {

// A circular progress indicator of unknown length: an arc in the primary colour that turns while shown.
class BusyIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QTimer timer_;
    int angle_ = 0;
};

}  // namespace tessaro
