#pragma once

#include <QStyle>

class QPainter;
class QStyleOption;
class QWidget;

namespace tessaro {

// Draws the indicator of a check box or a radio button in the theme's colours: an outline that stands out
// from the surface at 3:1 or more in both themes when off, filled with the primary colour when on (Fusion's
// outline is the window colour darkened, nearly invisible on a dark surface). False for any other element.
bool drawThemedIndicator(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget);

}  // namespace tessaro
