/*
 * Finds the items that match the till's search and paints them as a grid of tiles. The model turns
 * a search into a list of pointers into the data set, and the delegate asks it for the item of
 * each row while painting. The search index is kept between searches until it is told that the
 * items have changed, and is built again by the next refresh. Both model and delegate keep
 * references to the data set, which must outlive them. The view adds the keyboard handling and
 * reports its size changes to its owner.
 */
#include "app/counter/ui/product_grid.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "app/catalogue/stock.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_colors.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

ProductGridModel::ProductGridModel(const DataSet& data, QObject* parent)
    : QAbstractListModel(parent), data_(data) {}

// After itemsChanged() the model still holds the pointers of the last search until this runs. If
// the items may have moved in memory, call it before the grid is painted again.
void ProductGridModel::refresh(const std::string& search, const std::optional<std::string>& category) {
    // Read before the index is rebuilt on the next line, after which the two cases could no longer
    // be told apart.
    const bool itemsChanged = !index_;
    if (!index_) index_.emplace(data_);
    std::vector<const Product*> found = index_->search(search, kLimit, category);
    // A key that finds the same tiles (a code typed on, a space) leaves the grid as it is: nothing to lay out
    // or paint again. Changed items are drawn again even where the same ones are found.
    if (!itemsChanged && found == products_) return;
    // The list is swapped between the two reset calls, so the view drops its old rows, and its
    // current tile with them, before it reads the new ones.
    beginResetModel();
    products_ = std::move(found);
    endResetModel();
}

// Any row outside the list gives null, including the -1 of an invalid index; data() and paint()
// rely on this instead of checking the range themselves.
const Product* ProductGridModel::productAt(int row) const {
    return row >= 0 && row < static_cast<int>(products_.size()) ? products_[static_cast<std::size_t>(row)]
                                                                : nullptr;
}

// A flat list: only the root has rows, so a valid parent reports none.
int ProductGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(products_.size());
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    const Product* product = productAt(index.row());
    if (product == nullptr) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return qs(product->name);
    if (role == Qt::ToolTipRole) return qs(product->name);
    return {};
}

TileGridView::TileGridView(std::function<void()> onResize, QWidget* parent)
    : QListView(parent), onResize_(std::move(onResize)) {
    setFocusPolicy(Qt::TabFocus);
}

// The list handles its new size first; the callback may be empty.
void TileGridView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (onResize_) onResize_();
}

// Enter and Space stop here when there is a current tile, so the list's own use of these keys does
// not run as well. Without one, they go to the list like any other key.
void TileGridView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        event->accept();
        emit tileKeyed(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

// A tile that is already current is kept, so coming back to the grid continues where the keyboard
// left it; an empty grid gets none.
void TileGridView::focusInEvent(QFocusEvent* event) {
    // The first tile is where the keyboard starts.
    if (!currentIndex().isValid() && model() != nullptr && model()->rowCount() > 0)
        setCurrentIndex(model()->index(0, 0));
    QListView::focusInEvent(event);
}

ProductTileDelegate::ProductTileDelegate(const DataSet& data, QObject* parent)
    : QStyledItemDelegate(parent), data_(data) {}

// The cache key holds everything the picture depends on. Another colour or size used in the
// drawing must be added to it, or tiles would get a card drawn for different values.
QPixmap ProductTileDelegate::cardPixmap(const QSize& size, const QColor& ground, const QColor& fill,
                                        const QColor& line, qreal ratio) const {
    // The rounded card is the same for every tile of a grid: drawn once, then only copied, so that a key
    // typed into the search repaints the tiles without smoothing their corners again. It is drawn on the
    // page's own colour, which shows between the tiles: an opaque picture is copied, where one with
    // see-through corners would be blended pixel by pixel, many times slower over a grid of tiles.
    const QString key = QStringLiteral("tillTile:%1x%2:%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ground.rgba())
                            .arg(fill.rgba())
                            .arg(line.rgba())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    // The pixmap is sized in device pixels but drawn in the tile's own units: a 220 by 122 cell at
    // ratio 2 has 440 by 244 pixels.
    pixmap = QPixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(ground);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of 5 on each side leaves 10 between neighbouring cards. paint() uses the same
    // inset for its ring and text, so the two must change together.
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(5, 5, -5, -5), 12, 12);
    painter.fillPath(path, fill);
    painter.setPen(QPen(line, 1));
    painter.drawPath(path);
    // Painting ends before the pixmap is stored, so the cache never holds one that is still being
    // drawn on.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QString ProductTileDelegate::nameLine(const Product& product) {
    return qs(isolateUserText(product.name));
}

QSize ProductTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return cell_;
}

// Layers are drawn from the back: card, focus ring, name, price, then stock. All positions come
// from the cell's rectangle, and the painter is saved and restored so that one tile's pens and
// fonts do not reach the next.
void ProductTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const auto* model = qobject_cast<const ProductGridModel*>(index.model());
    const Product* product = model ? model->productAt(index.row()) : nullptr;
    if (product == nullptr) return;
    const QWidget* view = option.widget;
    // The application's palette: the grid's own is see-through, so that the page shows between the tiles.
    const QPalette palette = QGuiApplication::palette();
    const AppColors colors = appColorsOf(view);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(5, 5, -5, -5);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->drawPixmap(
        option.rect.topLeft(),
        cardPixmap(option.rect.size(), palette.color(QPalette::Window),
                   hovered ? palette.color(QPalette::Midlight) : palette.color(QPalette::Base),
                   palette.color(QPalette::Mid), painter->device()->devicePixelRatio()));

    if (option.state.testFlag(QStyle::State_HasFocus) && view != nullptr && view->hasFocus()) {
        // The keyboard's tile: the kit's focus ring, 2 wide in the primary colour.
        QPainterPath ring;
        // A pen 2 wide covers 1 on either side of its path, so moving the path in by 1 keeps the
        // ring within the card's edge; the radius drops from 12 to 11 to stay parallel to the
        // corner.
        ring.addRoundedRect(card.adjusted(1, 1, -1, -1), 11, 11);
        painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter->drawPath(ring);
    }

    // In a 220 by 122 cell the card is 210 by 112, which leaves 186 by 92 for the text.
    const QRect inner = card.toRect().adjusted(12, 10, -12, -10);
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(palette.color(QPalette::Text));
    const QFontMetrics nameMetrics(nameFont);
    // Leading means left or right only once the direction is known; visualAlignment() settles it,
    // so name and price start at the right in a right-to-left grid.
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignTop;
    painter->drawText(inner, int(QStyle::visualAlignment(option.direction, start)),
                      nameMetrics.elidedText(nameLine(*product), Qt::ElideRight, inner.width()));

    QFont priceFont = option.font;
    priceFont.setBold(true);
    painter->setFont(priceFont);
    painter->setPen(palette.color(QPalette::Highlight));
    const QRect priceRect(inner.left(), inner.top() + nameMetrics.height() + 4, inner.width(),
                          QFontMetrics(priceFont).height());
    painter->drawText(priceRect, int(QStyle::visualAlignment(option.direction, start)),
                      qs(isolatedMoney(product->price, data_.settings.currency)));

    if (product->trackStock) {
        const StockPill level = stockPillOf(*product, data_.settings);
        const QColor tone = level == StockPill::danger    ? colors.danger
                            : level == StockPill::warning ? colors.warning
                                                          : colors.success;
        // The danger level alone does not mean sold out: an item at that level with 3 left shows
        // the 3.
        const QString text = level == StockPill::danger && !(product->stock > 0)
                                 ? qs(l10n::tr("Out"))
                                 : qs(formatNumber(product->stock));
        QFont pillFont = option.font;
        pillFont.setPixelSize(12);
        pillFont.setWeight(QFont::DemiBold);
        const QFontMetrics pillMetrics(pillFont);
        // 8 on each side of the text.
        const int w = pillMetrics.horizontalAdvance(text) + 16;
        const int h = pillMetrics.height() + 4;
        // QRect's bottom is its last row, not the one after it, hence the + 1: with a bottom of
        // 106 and a height of 19 the pill covers rows 88 to 106.
        QRect pill(0, inner.bottom() - h + 1, w, h);
        if (option.direction == Qt::RightToLeft) {
            pill.moveRight(inner.right());
        } else {
            pill.moveLeft(inner.left());
        }
        QPainterPath pillPath;
        pillPath.addRoundedRect(pill, h / 2.0, h / 2.0);
        painter->fillPath(pillPath, withOpacity(tone, 0.14));
        painter->setFont(pillFont);
        painter->setPen(tone);
        painter->drawText(pill, Qt::AlignCenter, text);
    }
    painter->restore();
}

}  // namespace tessaro
