#pragma once

#include <QFrame>
#include <QLayout>
#include <QList>

class QAbstractButton;

namespace tessaro {

// Lays its items out in lines that wrap at the available width, like words: `spacing` between items and
// `lineSpacing` between lines, each line aligned to the start, the end or the centre. Follows the layout
// direction.
class FlowLayout : public QLayout {
    Q_OBJECT
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8, int lineSpacing = 8);
    ~FlowLayout() override;

    void setLineAlignment(Qt::Alignment alignment);
    // Gives every item of a line the line's height (cards whose content starts at the top), instead of
    // centring each at its own height.
    void setItemsFillLine(bool fill) { itemsFillLine_ = fill; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    int lineSpacing_;
    Qt::Alignment lineAlignment_ = Qt::AlignLeading;
    bool itemsFillLine_ = false;
};

// The buttons of a form or dialog: a wrapping row aligned to the end of the line, 8 apart both ways.
QFrame* makeActionRow(const QList<QAbstractButton*>& buttons, const QMargins& padding = {},
                      QWidget* parent = nullptr);

}  // namespace tessaro
