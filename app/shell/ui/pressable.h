#pragma once

#include <QAbstractButton>

class QPainter;
class QPainterPath;

namespace tessaro {

// A button that paints itself: it tints its shape while hovered or pressed, and rings it while it has the
// focus from the keyboard (not after a click or when a window opens). Space and Enter press it.
class Pressable : public QAbstractButton {
    Q_OBJECT
  public:
    explicit Pressable(const QString& label, QWidget* parent = nullptr);

    // The label, also the name screen readers give.
    void setLabel(const QString& label);

  protected:
    // The hover or press tint and the keyboard focus ring over `shape`.
    void paintStateLayer(QPainter& painter, const QPainterPath& shape) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool hovered_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace tessaro
