#pragma once

#include <QStyle>

class QCheckBox;
class QPainter;
class QStyleOption;
class QWidget;

namespace tessaro {

// Draws the indicator of a check box or a radio button in the theme's colours: an outline that stands out
// from the surface at 3:1 or more in both themes when off, filled with the primary colour when on (Fusion's
// outline is the window colour darkened, nearly invisible on a dark surface). False for any other element.
// A check box marked as a switch draws its indicator as a track with a knob that sits at the track's end
// when on (mirrored in right-to-left) and at its start when off.
bool drawThemedIndicator(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget);

// Makes `box` a switch: the same check box to code and to the keyboard, drawn as a switch, for a setting
// that takes effect as a state (on or off) rather than a choice ticked in a list.
QCheckBox* makeSwitch(QCheckBox* box);
bool isSwitch(const QWidget* widget);
// The keyboard's focus ring of a check box, a switch or a radio button: a line of the primary colour
// around the indicator with a gap, following its shape (a rounded square, a pill, a circle). Drawn only when
// the focus came from the keyboard. The indicator keeps `kIndicatorRingRoom` free on every side within its
// widget, so that the ring is never cut at the widget's start edge.
void drawIndicatorFocusRing(const QStyleOption* option, QPainter* painter, const QWidget* widget);
constexpr int kIndicatorRingRoom = 5;

// The switch's indicator, wider than tall.
constexpr int kSwitchWidth = 36;
constexpr int kSwitchHeight = 20;

}  // namespace tessaro
