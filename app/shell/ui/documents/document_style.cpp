#include "app/shell/ui/documents/document_style.h"

#include <QEvent>
#include <QPainter>

#include "app/shell/ui/fonts.h"

namespace tessaro {

QFont documentFont(int pixelSize, int weight) {
    return textFontOfSize(pixelSize, weight);
}

QPalette documentPalette() {
    using namespace document_colors;
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, kPaper);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, kText);
    return palette;
}

DocumentLabel::DocumentLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    applyAlignment();
}

void DocumentLabel::setLogicalAlignment(Qt::Alignment alignment) {
    logical_ = alignment;
    applyAlignment();
}

void DocumentLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) applyAlignment();
}

void DocumentLabel::applyAlignment() {
    // QLabel would place a text by its own direction; the absolute side is worked out from the document's.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    Qt::Alignment horizontal = logical_ & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignLeading || horizontal == 0) {
        horizontal = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    } else if (horizontal == Qt::AlignTrailing) {
        horizontal = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    }
    setAlignment(horizontal | Qt::AlignAbsolute | (logical_ & Qt::AlignVertical_Mask));
}

DocumentLabel* documentLabel(const QString& text, int pixelSize, int weight, const QColor& color, bool wrap) {
    auto* label = new DocumentLabel(text);
    label->setWordWrap(wrap);
    label->setFont(documentFont(pixelSize, weight));
    // A style sheet of its own outranks the application's, so the document keeps its colours in a dark theme.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name()));
    return label;
}

DocumentLabel* documentSecondaryLabel(const QString& text, int pixelSize) {
    return documentLabel(text, pixelSize, 400, document_colors::kSecondary);
}

DocumentDivider::DocumentDivider(int height, int thickness, const QColor& color, QWidget* parent)
    : QWidget(parent), thickness_(thickness), color_(color) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DocumentDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int top = (height() - thickness_) / 2;
    painter.fillRect(QRect(0, top, width(), thickness_), color_);
}

}  // namespace tessaro
