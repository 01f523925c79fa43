#include "app/shell/ui/navigation_bar.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {

constexpr int kPillWidth = 56;
constexpr int kPillHeight = 32;
constexpr int kTopPad = 6;
constexpr int kLabelGap = 4;
constexpr int kBottomPad = 6;
constexpr int kSidePad = 6;
constexpr int kIconSize = 24;

QFont labelFont(bool selected) {
    return textFont(TextStyle::LabelMedium, selected ? 700 : 500);
}

// The bundled icon font has only the filled glyphs. The selected destination shows its glyph filled; the
// others show the glyph's contour, drawn from the same shape, so that the choice reads by form and not only
// by the pill's tint.
void paintGlyph(QPainter& painter, const QRectF& pill, Icon icon, const QColor& color, bool filled) {
    QPainterPath glyph;
    glyph.addText(0, 0, iconFont(kIconSize), iconText(icon));
    // The glyph's em square centred in the pill, as the text was drawn before.
    const QFontMetricsF metrics(iconFont(kIconSize));
    const QPointF origin(pill.center().x() - metrics.horizontalAdvance(iconText(icon)) / 2,
                         pill.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    glyph.translate(origin);
    painter.save();
    if (filled) {
        painter.fillPath(glyph, color);
    } else {
        painter.strokePath(glyph, QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
}

}  // namespace

NavButton::NavButton(Icon icon, const QString& label, QWidget* parent)
    : Pressable(label, parent), icon_(icon) {
    setFocusPolicy(Qt::TabFocus);
    // A short window takes the padding first, so the nine destinations of the rail fit a 720-pixel screen.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void NavButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize NavButton::sizeHint() const {
    // Measured in the bold face so that selecting a destination never changes the bar's width.
    const QFontMetrics metrics(labelFont(true));
    const int width = std::max(kPillWidth, metrics.horizontalAdvance(text())) + 2 * kSidePad;
    return {width, kTopPad + kPillHeight + kLabelGap + metrics.height() + kBottomPad};
}

QSize NavButton::minimumSizeHint() const {
    const QFontMetrics metrics(labelFont(true));
    return {kPillWidth + 2 * kSidePad, kPillHeight + metrics.height()};
}

void NavButton::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = currentTheme(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont font = labelFont(selected_);
    const QFontMetrics metrics(font);
    // The padding shrinks in step when the button is lower than it asks to be.
    const int spare = std::max(0, height() - kPillHeight - metrics.height());
    const int wanted = kTopPad + kLabelGap + kBottomPad;
    const int top = spare >= wanted ? kTopPad : spare * kTopPad / wanted;
    const int gap = spare >= wanted ? kLabelGap : spare * kLabelGap / wanted;
    const QRectF pill((width() - kPillWidth) / 2.0, top, kPillWidth, kPillHeight);
    QPainterPath pillPath;
    pillPath.addRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    if (selected_) painter.fillPath(pillPath, scheme.secondaryContainer);
    paintStateLayer(painter, pillPath);

    paintGlyph(painter, pill, icon_, selected_ ? scheme.onSecondaryContainer : scheme.onSurfaceVariant,
               selected_);

    painter.setFont(font);
    painter.setPen(selected_ ? scheme.onSurface : scheme.onSurfaceVariant);
    const QRect labelRect(0, top + kPillHeight + gap, width(), metrics.height());
    painter.drawText(labelRect, Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, width() - 4));
}

NavigationBar::NavigationBar(Qt::Orientation orientation, const QList<Destination>& destinations,
                             QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    auto* layout =
        new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    if (orientation == Qt::Vertical) {
        layout->setContentsMargins(4, 8, 4, 8);
        layout->setSpacing(4);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else {
        layout->setContentsMargins(0, 6, 0, 6);
        layout->setSpacing(0);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    for (int i = 0; i < destinations.size(); ++i) {
        auto* button = new NavButton(destinations[i].icon, destinations[i].label, this);
        if (orientation == Qt::Horizontal) button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit activated(i); });
        layout->addWidget(button, orientation == Qt::Horizontal ? 1 : 0);
        buttons_.append(button);
    }
    if (orientation == Qt::Vertical) layout->addStretch(1);
}

void NavigationBar::setLabel(int index, const QString& label) {
    buttons_.at(index)->setLabel(label);
}

void NavigationBar::setSelected(int index) {
    selected_ = index;
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(i == index);
    // A destination chosen with the mouse leaves the keyboard's focus where it was; the ring there made two
    // destinations look chosen. The focus follows the choice, without a ring until the keyboard moves it.
    if (index < 0 || index >= buttons_.size()) return;
    for (NavButton* button : buttons_) {
        if (button->hasFocus() && button != buttons_[index]) buttons_[index]->setFocus(Qt::OtherFocusReason);
    }
}

void NavigationBar::paintEvent(QPaintEvent*) {
    const Theme& theme = currentTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(),
                     orientation_ == Qt::Vertical ? theme.pageBackground : theme.scheme.surfaceContainer);
}

}  // namespace tessaro
