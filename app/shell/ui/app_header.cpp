/*
 * Builds a fixed-height bar from one horizontal row: the icon tile, a title that takes the spare
 * width, then the actions. The row's own spacing is zero, so each gap is an explicit item. A
 * program-wide factory, when set, supplies the first action of each header constructed afterwards;
 * others follow it through addAction.
 */
#include "app/shell/ui/app_header.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icon_tile.h"
#include "app/shell/ui/theme.h"

namespace tessaro {

namespace {
constexpr int kHeight = 64;

HeaderActionFactory& headerActionFactory() {
    static HeaderActionFactory factory;
    return factory;
}
}  // namespace

// Headers already built keep what they have, since the factory is read only in the constructor.
void setHeaderActionFactory(HeaderActionFactory factory) {
    headerActionFactory() = std::move(factory);
}

AppHeader::AppHeader(const QString& title, Icon icon, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppHeader"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    // Gaps rather than margins at the ends: layouts mirror items in a right-to-left layout, not margins.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(16);

    IconTile::Look brand;
    brand.size = 32;
    brand.radius = 8;
    brand.glyphSize = 20;
    brand.background = QColor(0x06, 0x81, 0xAE);
    brand.glyph = QColor(Qt::white);
    row->addWidget(new IconTile(icon, brand, this));
    row->addSpacing(12);

    title_ = new ElidedLabel(title, 1, this);
    title_->setFont(textFont(TextStyle::TitleMedium, 700));
    title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(title_, 1, Qt::AlignVCenter);

    actions_ = new QHBoxLayout;
    actions_->setSpacing(8);
    row->addLayout(actions_);
    row->addSpacing(8);
    // An empty factory tests false and adds nothing. actions_ must exist by now, as addAction
    // appends to it.
    if (const HeaderActionFactory& factory = headerActionFactory()) addAction(factory(this));
}

QString AppHeader::title() const {
    return title_->text();
}

void AppHeader::addAction(QWidget* action) {
    actions_->addWidget(action, 0, Qt::AlignVCenter);
}

void AppHeader::paintEvent(QPaintEvent*) {
    // The page colour, flat: the bar keeps no elevation even when content scrolls under it.
    QPainter painter(this);
    painter.fillRect(rect(), currentTheme(this).pageBackground);
}

}  // namespace tessaro
