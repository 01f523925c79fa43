/*
 * Covers the window with a card holding a turning indicator above one wrapped message. Its
 * reject() is closed off by a flag that finish() sets, so dismissals have no effect until the
 * owner of the action ends it.
 */
#include "app/shell/ui/busy_overlay.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "app/shell/ui/busy_indicator.h"

namespace tessaro {

BusyOverlay::BusyOverlay(QWidget* context, const QString& text) : ModalOverlay(context, Mode::Dialog) {
    setWindowTitle(text);
    setAccessibleName(text);
    // Qt deletes the widget once it has closed, so a caller must not use its pointer after
    // finish().
    setAttribute(Qt::WA_DeleteOnClose);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("FormCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new BusyIndicator(card), 0, Qt::AlignCenter);
    auto* label = new QLabel(text, card);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    setCard(card, 360);
}

void BusyOverlay::finish() {
    // Raised before closing, so that a reject() arriving from now on is let through.
    finished_ = true;
    ModalOverlay::reject();
}

void BusyOverlay::reject() {
    // The action goes on whatever the user presses; the layer goes with it.
    if (finished_) ModalOverlay::reject();
}

}  // namespace tessaro
