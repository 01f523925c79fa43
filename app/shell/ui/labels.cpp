/*
 * Builds the labels on startLabel, which fixes text format, font and alignment; the others add
 * wrapping, margins or colour.
 */
#include "app/shell/ui/labels.h"

#include <QLabel>

#include "app/shell/ui/fonts.h"
#include "app/shell/ui/tone.h"

namespace tessaro {

QLabel* startLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // AlignAbsolute stops Qt from mirroring the side chosen here. The direction is read once, from
    // the parent or else the application, so a later change does not move the text.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

QLabel* headingLabel(const QString& text, QWidget* parent) {
    return startLabel(text, textFont(TextStyle::BodyMedium, 700), parent);
}

QLabel* noteLabel(const QString& text, QWidget* parent) {
    QLabel* label = startLabel(text, textFont(TextStyle::BodySmall), parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setContentsMargins(12, 0, 12, 0);
    return label;
}

QLabel* noteLabel(const QString& text, const Tone& tone, QWidget* parent) {
    QLabel* label = startLabel(text, textFont(TextStyle::BodySmall), parent);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    // The tone is resolved once, when the label is made.
    palette.setColor(QPalette::WindowText, tone.resolve(label));
    label->setPalette(palette);
    return label;
}

}  // namespace tessaro
