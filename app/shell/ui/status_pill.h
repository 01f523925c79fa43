#pragma once

#include <QWidget>

#include "app/shell/ui/tone.h"

namespace tessaro {

// A short status text in its colour on a tint of the same colour, with fully rounded ends.
class StatusPill : public QWidget {
    Q_OBJECT
  public:
    StatusPill(const QString& text, const Tone& tone, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QColor color() const { return tone_.resolve(this); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Tone tone_;
};

}  // namespace tessaro
