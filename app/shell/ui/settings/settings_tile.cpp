/*
 * Builds one settings row as a single pressable surface: plain labels in a horizontal layout lie
 * on top of a button-like base that takes the clicks. The labels start empty and get their words
 * from setTexts(), which can be called again whenever the stored values change. The size of the
 * row is taken from its layout, so the height follows how the title and subtitle wrap at the given
 * width. The flag given at construction decides whether the row has a chevron, takes the focus and
 * paints a state layer.
 */
#include "app/shell/ui/settings/settings_tile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"

namespace tessaro {

namespace {

constexpr int kIconSize = 24;

// The icon is a character of the icon font, so it is set as plain text. Mouse events pass through
// it to the row beneath; otherwise a press on the icon could miss the tile.
QLabel* glyphLabel(Icon icon, QWidget* parent) {
    auto* label = new QLabel(iconText(icon), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(iconFont(kIconSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

SettingsTile::SettingsTile(Icon icon, bool hasAction, QWidget* parent)
    : Pressable(QString(), parent), hasAction_(hasAction) {
    // Without an action there is nothing to trigger, so the Tab key skips the row.
    if (!hasAction) setFocusPolicy(Qt::NoFocus);
    // Unlike a button's, the row's width follows the list and its height the wrapped texts.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets a parent layout ask heightForWidth(); without this flag in the policy a wrapped
    // subtitle would not make the row taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(hasAction ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(16);
    icon_ = glyphLabel(icon, this);
    icon_->setForegroundRole(QPalette::Highlight);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new ElidedLabel(QString(), 2, this);
    title_->setFont(textFont(TextStyle::BodyMedium, 600));
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subtitle_ = new ElidedLabel(QString(), 4, this);
    subtitle_->setFont(textFont(TextStyle::BodySmall));
    subtitle_->setColor(ToneRole::Muted);
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    // The stretch gives the texts all the width that the icon and the chevron leave.
    row->addLayout(texts, 1);

    if (hasAction) {
        chevron_ = glyphLabel(Icon::ChevronRight, this);
        chevron_->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(chevron_, 0, Qt::AlignVCenter);
        placeChevron();
    }
}

void SettingsTile::setTexts(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
    // The base was constructed with an empty text, so it has to be told the title here.
    setLabel(title);
    // New texts may wrap to another number of lines, so the parent layout must ask for the size
    // again.
    updateGeometry();
}

QString SettingsTile::title() const {
    return title_->text();
}

QString SettingsTile::subtitle() const {
    return subtitle_->text();
}

QSize SettingsTile::sizeHint() const {
    return layout()->sizeHint();
}

QSize SettingsTile::minimumSizeHint() const {
    return layout()->minimumSize();
}

int SettingsTile::heightForWidth(int width) const {
    return layout()->heightForWidth(width);
}

void SettingsTile::paintEvent(QPaintEvent*) {
    // The labels are child widgets and paint themselves, so a row without an action needs no
    // painting here.
    if (!hasAction_) return;
    QPainter painter(this);
    QPainterPath shape;
    shape.addRect(rect());
    paintStateLayer(painter, shape);
}

void SettingsTile::changeEvent(QEvent* event) {
    // The layout mirrors the position of the chevron by itself, but the character shown has to be
    // chosen again.
    if (event->type() == QEvent::LayoutDirectionChange) placeChevron();
    Pressable::changeEvent(event);
}

void SettingsTile::placeChevron() {
    // The chevron points the way the reader goes: to the left in a right-to-left layout.
    if (chevron_ != nullptr)
        chevron_->setText(
            iconText(layoutDirection() == Qt::RightToLeft ? Icon::ChevronLeft : Icon::ChevronRight));
}

}  // namespace tessaro
