/*
 * Makes the plain-text labels that stand at the start of a line, noteLabel being startLabel with
 * small, muted, wrapping text.
 */
#include "app/catalogue/ui/start_label.h"

#include <QLabel>

#include "app/shell/ui/fonts.h"

namespace tessaro {

QLabel* startLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // AlignAbsolute stops Qt from mirroring the side again in a right-to-left layout. The side is
    // picked once, at creation.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

QLabel* noteLabel(const QString& text, QWidget* parent) {
    QLabel* label = startLabel(text, textFont(TextStyle::BodySmall), parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setContentsMargins(12, 0, 12, 0);
    return label;
}

}  // namespace tessaro
