#pragma once

#include <QWidget>

#include "app/shell/ui/tone.h"

namespace tessaro {

// One line of plain text shown in its font, scaled down as a whole when it is wider than the widget, aligned
// to the start of the line.
class FittedLabel : public QWidget {
    Q_OBJECT
  public:
    explicit FittedLabel(const QString& text = {}, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(const Tone& tone);
    // The factor (at most 1) by which the text is scaled at the current width.
    double scale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Tone color_;
};

}  // namespace tessaro
