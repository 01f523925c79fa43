#pragma once

#include <QFrame>

namespace tessaro {

// A card of the style sheet that opens something: clicked anywhere, or Enter or Space while focused.
class ClickableCard : public QFrame {
    Q_OBJECT
  public:
    explicit ClickableCard(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessaro
