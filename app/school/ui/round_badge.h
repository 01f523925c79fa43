#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <optional>

#include "app/shell/ui/icons.h"

namespace tessaro {

// A filled circle in one colour holding a white initial or glyph: a teacher's avatar, a class's badge, a
// colour swatch. It is a button so that a swatch can be chosen by click or keyboard; avatars and badges take
// no focus and let clicks through to the card under them.
class RoundBadge : public QAbstractButton {
    Q_OBJECT
  public:
    RoundBadge(const QColor& color, int diameter, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // A white bold text (an initial) in the circle.
    void setInitial(const QString& text);
    // A white glyph in the circle; nothing clears it.
    void setGlyph(std::optional<Icon> glyph, int glyphSize);
    // Makes the badge a choice of its own (swatches): focusable, clickable, with a ring while focused.
    void makeSelectable();

    QSize sizeHint() const override { return {diameter_, diameter_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    int diameter_;
    QString initial_;
    std::optional<Icon> glyph_;
    int glyphSize_ = 18;
};

// A small coloured dot as an icon, for the teacher chips of the class editor.
QIcon colorDotIcon(const QColor& color, int size = 18);

}  // namespace tessaro
