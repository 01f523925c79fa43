#pragma once

#include <QCheckBox>

namespace tessaro {

// A check box (or, through makeSwitch, a switch) whose label wraps onto further lines when its row is
// narrower than the text: a long choice on a narrow window stays whole instead of widening the page past the
// window.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    // The label's room at `width`: the width left beside the indicator.
    int labelWidth(int width) const;
    QRect labelRect(int width, int height) const;
    QSize indicatorSize() const;
};

}  // namespace tessaro
