#pragma once

#include <QWidget>

#include "app/shell/ui/tone.h"

namespace tessaro {

// Plain text wrapped into at most `maxLines` lines, the last one cut with an ellipsis when the text is
// longer. Follows the layout direction; the colour is the palette's foreground unless one is set.
class ElidedLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ElidedLabel(const QString& text = {}, int maxLines = 1, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(const Tone& tone);
    // The text drawn at the given width, lines joined by '\n' (what a reader sees).
    QString shownText(int width) const;
    // Whether the text is cut at the current width; while it is, the whole text is the tooltip.
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A single line's height does not follow the width, so layouts need not ask again at each width.
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QStringList linesFor(int width) const;
    QStringList layOutLines(int width) const;
    void forgetLines();
    // Shows the whole text as the tooltip while it is cut, and no tooltip of its own once it fits.
    void followElision();

    QString text_;
    QString tipShown_;
    int maxLines_;
    Tone color_;
    // The lines at the last two widths asked: layouts ask the same widths again and again, and a text
    // layout per question was most of a long page's layout time.
    struct Lines {
        int width = -1;
        QStringList lines;
    };
    mutable Lines lines_[2];
    mutable int nextLines_ = 0;
};

}  // namespace tessaro
