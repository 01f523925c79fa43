#pragma once

#include <QLabel>

namespace tessaro {

// A one-line label whose line box is its font's line spacing from the top of its contents, with the baseline
// where that font puts it, as ElidedLabel draws its lines. A run in a fallback font (an isolate mark around
// an amount can pull one in, with a taller ascent) neither moves the baseline nor makes the label taller, so
// the label shares the baseline of an ElidedLabel beside it in a font of the same size.
class BaselineLabel : public QLabel {
  public:
    explicit BaselineLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaro
