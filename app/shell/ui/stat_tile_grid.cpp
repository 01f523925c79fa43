/*
 * Shows figures as cards in equal columns, placed by hand instead of by a layout. One routine,
 * arrange, serves both measuring and moving: the size hints and heightForWidth call it to learn
 * the height, while resize and direction changes call it to set the tiles' geometry. New figures
 * go through setTiles into the existing tiles as long as their number stays the same.
 */
#include "app/shell/ui/stat_tile_grid.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/fitted_label.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/section_card.h"

namespace tessaro {

namespace {
constexpr int kGap = 8;
}  // namespace

int statTileColumns(int width, int count) {
    if (width <= 700) return 2;
    // At 900 wide, 8 tiles make two rows of 4, while 6 make two rows of 3. A count of 0 falls to
    // 3, so the result can be divided by.
    return count > 0 && count % 4 == 0 ? 4 : 3;
}

StatTileView::StatTileView(const StatTile& tile, QWidget* parent) : QFrame(parent) {
    makeCard(*this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    label_ = new ElidedLabel(tile.label, 2, this);
    label_->setFont(textFont(TextStyle::LabelMedium));
    column->addWidget(label_);
    column->addSpacing(4);
    value_ = new FittedLabel(tile.value, this);
    value_->setFont(textFont(TextStyle::TitleMedium, 700));
    if (tile.tone.isSet()) value_->setColor(tile.tone);
    column->addWidget(value_);
    if (!tile.subtitle.isEmpty()) {
        subtitle_ = new ElidedLabel(tile.subtitle, 1, this);
        subtitle_->setFont(textFont(TextStyle::BodySmall));
        subtitle_->setColor(ToneRole::Muted);
        column->addWidget(subtitle_);
    }
    column->addStretch(1);
}

void StatTileView::setTile(const StatTile& tile) {
    if (label_->text() != tile.label) label_->setText(tile.label);
    if (value_->text() != tile.value) value_->setText(tile.value);
    // Passed on even when unset, unlike in the constructor, because the label may still carry the
    // previous figure's tone.
    value_->setColor(tile.tone);
    if (tile.subtitle.isEmpty()) {
        // Gone from the layout as it would be in a tile built afresh without one.
        if (subtitle_ != nullptr) {
            delete subtitle_;
            subtitle_ = nullptr;
        }
        return;
    }
    if (subtitle_ == nullptr) {
        subtitle_ = new ElidedLabel(tile.subtitle, 1, this);
        subtitle_->setFont(textFont(TextStyle::BodySmall));
        subtitle_->setColor(ToneRole::Muted);
        auto* column = static_cast<QVBoxLayout*>(layout());
        // The layout then holds label, spacing, value and stretch, a count of 4, so the subtitle
        // goes in at index 3.
        column->insertWidget(column->count() - 1, subtitle_);  // before the closing stretch
        // A child created after its parent was shown starts out hidden.
        subtitle_->show();
    } else if (subtitle_->text() != tile.subtitle) {
        subtitle_->setText(tile.subtitle);
    }
}

StatTileGrid::StatTileGrid(const QList<StatTile>& tiles, QWidget* parent) : QWidget(parent) {
    for (const StatTile& tile : tiles) views_.append(new StatTileView(tile, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool StatTileGrid::setTiles(const QList<StatTile>& tiles) {
    if (tiles.size() != views_.size()) return false;
    for (qsizetype i = 0; i < tiles.size(); ++i) views_[i]->setTile(tiles[i]);
    // The new texts may need another height, so the parent layout is told to ask again.
    updateGeometry();
    return true;
}

int StatTileGrid::arrange(int width, bool apply) const {
    const int count = static_cast<int>(views_.size());
    if (count == 0 || width <= 0) return 0;
    const int columns = statTileColumns(width, count);
    // For 8 tiles at 800 this is (800 - 24) / 4 = 194. A remainder of the division stays as a few
    // unused pixels at the end of the row.
    const int tileWidth = std::max(0, (width - kGap * (columns - 1)) / columns);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (int first = 0; first < count; first += columns) {
        const int last = std::min(count, first + columns);
        int rowHeight = 0;
        for (int i = first; i < last; ++i) {
            const QLayout* layout = views_[i]->layout();
            // Every tile in a row gets the height of the tallest, and the closing stretch inside
            // each tile takes up the difference.
            rowHeight = std::max(rowHeight, layout->totalHeightForWidth(tileWidth));
        }
        if (apply) {
            for (int i = first; i < last; ++i) {
                const int x = (i - first) * (tileWidth + kGap);
                // Right to left mirrors the position: at 800 with tiles of 194, the first tile
                // starts at 606 instead of 0.
                views_[i]->setGeometry(rtl ? width - x - tileWidth : x, y, tileWidth, rowHeight);
            }
        }
        y += rowHeight + kGap;
    }
    // Each row added a gap below itself, and the last one has nothing to separate.
    return y - kGap;
}

int StatTileGrid::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize StatTileGrid::sizeHint() const {
    return {640, heightForWidth(640)};
}

QSize StatTileGrid::minimumSizeHint() const {
    return {160, heightForWidth(160)};
}

void StatTileGrid::resizeEvent(QResizeEvent*) {
    arrange(width(), true);
}

void StatTileGrid::changeEvent(QEvent* event) {
    // A change of direction leaves the size as it is, so no resize event would come to mirror the
    // tiles.
    if (event->type() == QEvent::LayoutDirectionChange) arrange(width(), true);
    QWidget::changeEvent(event);
}

}  // namespace tessaro
