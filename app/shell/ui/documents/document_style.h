#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

class QTextLayout;

namespace tessaro {

// The fixed colours of printable documents: they are printed on white paper whatever the screen's theme.
namespace document_colors {
inline const QColor kText{0x11, 0x18, 0x27};       // #111827
inline const QColor kSecondary{0x4B, 0x55, 0x63};  // #4B5563
inline const QColor kDivider{0x9C, 0xA3, 0xAF};    // #9CA3AF
inline const QColor kTableLine{0xE5, 0xE7, 0xEB};  // #E5E7EB, also the preview's border
inline const QColor kPaper{Qt::white};
}  // namespace document_colors

// Text sizes of documents, in logical units.
inline constexpr int kDocumentTextSize = 13;

// The font of document texts at a size in logical units and a weight from 100 to 900.
QFont documentFont(int pixelSize, int weight = 400);

// The light palette a document is drawn with: dark text on white.
QPalette documentPalette();

// Line height of documents' wrapped texts, as a multiple of the text size.
inline constexpr double kDocumentLineHeight = 1.4;

// A plain-text label of a document. Its alignment follows the document's direction, not the direction of its
// own letters: a number or an English name at the start of a right-to-left document sits on the right.
// A wrapping label breaks between words and, for a word longer than the line (a long name written as one
// word), inside the word, so that nothing of its text is cut; its lines are kDocumentLineHeight apart.
class DocumentLabel : public QLabel {
  public:
    explicit DocumentLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // Qt::AlignLeading is the start, Qt::AlignTrailing the end, Qt::AlignHCenter the middle; with a vertical
    // alignment.
    void setLogicalAlignment(Qt::Alignment alignment);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyAlignment();
    int lineHeight() const;
    // Lays the text out in lines of at most `width`; returns the height of the lines.
    int layOut(QTextLayout& layout, int width) const;

    Qt::Alignment logical_ = Qt::AlignLeading | Qt::AlignVCenter;
};

// A document label in a fixed colour; it wraps when `wrap` is set.
DocumentLabel* documentLabel(const QString& text, int pixelSize, int weight = 400,
                             const QColor& color = document_colors::kText, bool wrap = true);

// A label in the secondary colour (size 11 or 12).
DocumentLabel* documentSecondaryLabel(const QString& text, int pixelSize = 12);

// A horizontal rule `height` high with a line `thickness` thick across its middle.
class DocumentDivider : public QWidget {
  public:
    DocumentDivider(int height, int thickness, const QColor& color, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int thickness_;
    QColor color_;
};

}  // namespace tessaro
