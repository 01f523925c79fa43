/*
 * Builds a card with an icon tile at the start and a column of title, value and subtitle beside
 * it. The value and subtitle labels are kept so that the setters can change them in place. The
 * value's alignment is worked out by hand, once during construction and again whenever the layout
 * direction changes.
 */
#include "app/shell/ui/stat_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icon_tile.h"
#include "app/shell/ui/section_card.h"

namespace tessaro {

StatCard::StatCard(const QString& title, const QString& value, const QString& subtitle, const Tone& tone,
                   Icon icon, QWidget* parent)
    : QFrame(parent) {
    makeCard(*this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);

    IconTile::Look look;
    look.size = 44;
    look.radius = 12;
    look.glyphSize = 24;
    // Glyph and background share one tone; the low opacity turns the background into a tint that
    // the glyph stands out from.
    look.glyph = tone;
    look.background = tone;
    look.backgroundOpacity = 0.12;
    row->addWidget(new IconTile(icon, look, this), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* titleLabel = new ElidedLabel(title, 1, this);
    titleLabel->setFont(textFont(TextStyle::BodySmall));
    column->addWidget(titleLabel);
    value_ = new QLabel(value, this);
    value_->setTextFormat(Qt::PlainText);
    value_->setFont(textFontOfSize(20, 800));
    column->addWidget(value_);
    alignValue();
    subtitle_ = new ElidedLabel(subtitle, 2, this);
    subtitle_->setFont(textFont(TextStyle::BodySmall));
    subtitle_->setColor(ToneRole::Muted);
    subtitle_->setVisible(!subtitle.isEmpty());
    column->addWidget(subtitle_);
    // The stretch of 1 gives the column all the width that the icon tile leaves.
    row->addLayout(column, 1);
}

void StatCard::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) alignValue();
}

// At the card's start edge under its title: an amount reads left to right on its own, and a label would put
// it at the left of a right-to-left card, the far edge from the title.
void StatCard::alignValue() {
    // Without AlignAbsolute Qt would swap left and right in a right-to-left widget and undo the
    // choice made here.
    value_->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                         (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
}

QString StatCard::value() const {
    return value_->text();
}

void StatCard::setValue(const QString& value) {
    value_->setText(value);
}

void StatCard::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    // A hidden label takes no room or spacing in the layout, so a card without a subtitle keeps
    // title and value centred beside the icon.
    subtitle_->setVisible(!subtitle.isEmpty());
}

}  // namespace tessaro
