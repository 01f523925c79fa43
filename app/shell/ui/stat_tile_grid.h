#pragma once

#include <QFrame>
#include <QList>

#include "app/shell/ui/tone.h"

namespace tessaro {

class ElidedLabel;
class FittedLabel;

// One figure of a stat tile grid.
struct StatTile {
    QString label;
    QString value;
    QString subtitle;  // optional
    Tone tone;         // optional: the value's colour
};

// Columns of a grid of `count` tiles at `width`: 2 up to 700, else 4 when the count is a multiple of 4,
// else 3.
int statTileColumns(int width, int count);

// A card showing one tile: its label (two lines at most), its value scaled down to fit, its subtitle.
class StatTileView : public QFrame {
    Q_OBJECT
  public:
    explicit StatTileView(const StatTile& tile, QWidget* parent = nullptr);
    FittedLabel* valueLabel() const { return value_; }
    // Shows another figure in the same tile: its widgets are kept, so a period switched costs no new widgets.
    void setTile(const StatTile& tile);

  private:
    ElidedLabel* label_;
    FittedLabel* value_;
    ElidedLabel* subtitle_ = nullptr;
};

// Tiles in equal columns (see statTileColumns) with 8 between them both ways.
class StatTileGrid : public QWidget {
    Q_OBJECT
  public:
    explicit StatTileGrid(const QList<StatTile>& tiles, QWidget* parent = nullptr);

    int columns() const { return statTileColumns(width(), static_cast<int>(views_.size())); }
    const QList<StatTileView*>& tiles() const { return views_; }
    // Other figures in the same number of tiles, in place. False, with nothing changed, for another number.
    bool setTiles(const QList<StatTile>& tiles);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Lays the tiles out at `width` and returns the height used; moves them only when `apply`.
    int arrange(int width, bool apply) const;

    QList<StatTileView*> views_;
};

}  // namespace tessaro
