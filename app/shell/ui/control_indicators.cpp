/*
 * Paints check boxes, radio buttons and switches in the theme's colours, with a ring for keyboard
 * focus. A switch is an ordinary QCheckBox carrying a property: makeSwitch() sets it, and both
 * drawing functions look it up through isSwitch() to choose the shape. State comes from the style
 * option and colours from the widget's current theme, so nothing is kept between calls.
 */
#include "app/shell/ui/control_indicators.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QStyleOption>
#include <algorithm>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

constexpr const char* kSwitchProperty = "switch";

// Draws a filled track with a large knob when on, an outlined track with a smaller knob when off.
// The painter is saved and restored, as the caller goes on using it.
void drawSwitch(const QStyleOption* option, QPainter* painter, const ColorScheme& scheme) {
    const bool enabled = (option->state & QStyle::State_Enabled) != 0;
    const bool on = (option->state & QStyle::State_On) != 0;
    const QRectF track = QRectF(option->rect).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    const QColor accent = enabled ? scheme.primary : withOpacity(scheme.onSurface, 0.38);
    const QColor off = enabled ? scheme.onSurfaceVariant : withOpacity(scheme.onSurface, 0.38);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
    } else {
        painter->setPen(QPen(off, 2));
        painter->setBrush(enabled ? scheme.surface : Qt::transparent);
    }
    // The off track has a pen 2 wide, centred on its edge. Moved in by 0.5, the line reaches 0.5
    // beyond the track and stays inside the option's rectangle, which is 1 larger on each side.
    painter->drawRoundedRect(on ? track : track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The knob at the end the switch points to: the end of the line when on, in the line's direction.
    const bool atRight = on != (option->direction == Qt::RightToLeft);
    // In a rectangle 20 high the track is 18 and its radius 9, so the knob's radius is 6 when on
    // and 4 when off.
    const double knob = on ? radius - 3 : radius - 5;
    const double x = atRight ? track.right() - radius : track.left() + radius;
    painter->setPen(Qt::NoPen);
    painter->setBrush(on ? (enabled ? scheme.onPrimary : scheme.surface) : off);
    painter->drawEllipse(QPointF(x, track.center().y()), knob, knob);
    painter->restore();
}

}  // namespace

// Returns the box it was given, so the call can wrap the creation. The property is read at each
// paint, so set it before the box is first shown.
QCheckBox* makeSwitch(QCheckBox* box) {
    box->setProperty(kSwitchProperty, true);
    return box;
}

bool isSwitch(const QWidget* widget) {
    return widget != nullptr && widget->property(kSwitchProperty).toBool();
}

void drawIndicatorFocusRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    // The cast also gives null for a null widget, so the code below can use widget freely. Focus
    // gained with the mouse draws no ring.
    if (button == nullptr || !(option->state & QStyle::State_KeyboardFocusChange)) return;
    const bool radio = qobject_cast<const QRadioButton*>(widget) != nullptr;
    QStyleOptionButton box;
    box.initFrom(widget);
    // The style is asked where the indicator lies, so the ring follows the sheet's sizes and the
    // layout direction.
    const QRect indicator = widget->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &box, widget);
    if (indicator.isEmpty()) return;
    // The line's middle 4 units out, 2 wide: a gap of 3 between indicator and ring. Its corners are
    // concentric with a switch's or a radio's round ends and a little rounder than a check box's 2, so
    // that the pixel just off the box's corner stays the surface it stands on.
    constexpr double kOut = 4;
    // An 18 by 18 indicator gets a ring of 26 by 26, with a radius of 13 if round. The line's
    // outer edge lies 5 units out, and the widget needs that much room or the ring is clipped.
    const QRectF ring = QRectF(indicator).adjusted(-kOut, -kOut, kOut, kOut);
    const double radius = radio || isSwitch(widget) ? ring.height() / 2 : kOut;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(currentTheme(widget).scheme.primary, 2));
    painter->setBrush(Qt::NoBrush);
    if (radio) {
        painter->drawEllipse(ring);
    } else {
        painter->drawRoundedRect(ring, radius, radius);
    }
    painter->restore();
}

bool drawThemedIndicator(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) {
    const bool radio = element == QStyle::PE_IndicatorRadioButton;
    // False tells the caller that nothing was painted and the element is still its to draw.
    if (!radio && element != QStyle::PE_IndicatorCheckBox) return false;
    const ColorScheme& scheme = currentTheme(widget).scheme;
    if (!radio && isSwitch(widget)) {
        drawSwitch(option, painter, scheme);
        return true;
    }
    const bool enabled = (option->state & QStyle::State_Enabled) != 0;
    const bool on = (option->state & QStyle::State_On) != 0;
    const bool partly = (option->state & QStyle::State_NoChange) != 0;
    const QColor off = enabled ? scheme.onSurfaceVariant : withOpacity(scheme.onSurface, 0.38);
    const QColor accent = enabled ? scheme.primary : withOpacity(scheme.onSurface, 0.38);
    const QColor mark = enabled ? scheme.onPrimary : scheme.surface;

    const int side = std::min(option->rect.width(), option->rect.height());
    // Centres the largest square that fits: in 24 by 18 the side is 18 and the square starts 3
    // from the left. Halving by 2.0 keeps odd differences exact.
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2.0,
                     option->rect.y() + (option->rect.height() - side) / 2.0, side, side);
    // Half of the 2-wide pen falls outside the path, so an inset of 1 puts the line's outer edge
    // on the box.
    const QRectF inner = box.adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (radio) {
        painter->setPen(QPen(on ? accent : off, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(inner);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(accent);
            // A radius, not a width: a side of 20 gives a dot 10 across.
            const double dot = side * 0.25;
            painter->drawEllipse(box.center(), dot, dot);
        }
    } else if (on || partly) {
        QPainterPath shape;
        shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->fillPath(shape, accent);
        // The mark thickens with the box, 2.5 for a side of 20, but never goes below 1.5, so it
        // stays visible in small ones.
        painter->setPen(QPen(mark, std::max(1.5, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Tested before the tick, so a box reported as both on and partly checked shows the dash.
        if (partly) {
            painter->drawLine(QPointF(box.left() + side * 0.25, box.center().y()),
                              QPointF(box.right() - side * 0.25, box.center().y()));
        } else {
            // Fractions of the side, so the tick scales: for 20 it runs from (4.4, 10.4) down to
            // (8.4, 14.4) and up to (15.6, 6). It is not mirrored in right-to-left layouts.
            const QPointF points[] = {{box.left() + side * 0.22, box.top() + side * 0.52},
                                      {box.left() + side * 0.42, box.top() + side * 0.72},
                                      {box.left() + side * 0.78, box.top() + side * 0.3}};
            painter->drawPolyline(points, 3);
        }
    } else {
        painter->setPen(QPen(off, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(inner, 2, 2);
    }
    painter->restore();
    return true;
}

}  // namespace tessaro
