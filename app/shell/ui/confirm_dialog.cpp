/*
 * Asks a question on a modal card with two or three buttons. Each button's handler records an
 * answer and then closes the dialog, so a caller finds the answer ready when exec() returns. The
 * free functions ask() and confirm() wrap this: they create the dialog, wait, read the outcome and
 * delete it.
 */
#include "app/shell/ui/confirm_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/elided_label.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// Lets the short constructor delegate to the full one, with the other options at their defaults.
ConfirmOptions destructiveOnly(bool destructive) {
    ConfirmOptions options;
    options.destructive = destructive;
    return options;
}

}  // namespace

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                             const QString& confirmLabel, bool destructive)
    : ConfirmDialog(context, title, message, confirmLabel, destructiveOnly(destructive)) {}

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                             const QString& confirmLabel, const ConfirmOptions& options)
    : ModalOverlay(context, Mode::Dialog) {
    setWindowTitle(title);
    setAccessibleName(title);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("FormCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);

    // A title naming a record may be far longer than the card is wide: it is cut, never widens the card.
    auto* heading = new ElidedLabel(title, 2, card);
    heading->setFont(textFont(TextStyle::TitleLarge, 700));
    column->addWidget(heading);

    auto* text = new QLabel(message, card);
    // Messages may hold names typed by users; as plain text, a "<b>" in one is shown as typed and
    // not taken as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);

    cancel_ = makeTextButton(options.cancelLabel.isEmpty() ? qs(l10n::tr("Cancel")) : options.cancelLabel);
    confirm_ = options.destructive ? makeDangerButton(confirmLabel) : makeFilledButton(confirmLabel);
    // One pointer serves both the default button here and the first focus in showEvent(), so Enter
    // means the same in either case.
    safe_ = options.confirmIsSafe ? confirm_ : cancel_;
    safe_->setDefault(true);
    QList<QAbstractButton*> buttons{cancel_, confirm_};
    if (!options.dismissLabel.isEmpty()) {
        QPushButton* dismiss = makeTextButton(options.dismissLabel);
        dismiss->setObjectName(QStringLiteral("dismiss"));
        // Leaves answer_ at its initial dismissed, the same result as Escape.
        connect(dismiss, &QPushButton::clicked, this, [this] { reject(); });
        buttons.prepend(dismiss);
    }
    column->addWidget(makeActionRow(buttons, {}, card));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Stored before closing: reject() alone gives the same dialog code for declining and
        // dismissing, and answer_ is what tells them apart.
        answer_ = Answer::declined;
        reject();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::confirmed;
        accept();
    });

    setCard(card, 420);
}

void ConfirmDialog::showEvent(QShowEvent* event) {
    // The base runs first, so that the focus set below is not changed by its own handling.
    ModalOverlay::showEvent(event);
    // Keyboard users start on the safe answer, so that a hurried Enter or Space loses nothing.
    safe_->setFocus(Qt::OtherFocusReason);
}

ConfirmDialog::Answer ask(QWidget* context, const QString& title, const QString& message,
                          const QString& confirmLabel, const ConfirmOptions& options) {
    // exec() runs a nested event loop in which the context, and the dialog with it, may be
    // destroyed. The QPointer then turns null, where a plain pointer would dangle.
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(context, title, message, confirmLabel, options);
    dialog->exec();
    // Without a dialog there is no answer to read, so it counts as dismissed.
    if (dialog == nullptr) return ConfirmDialog::Answer::dismissed;
    const ConfirmDialog::Answer answer = dialog->answer();
    delete dialog;
    return answer;
}

bool confirm(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
             bool destructive) {
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(context, title, message, confirmLabel, destructive);
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    // Harmless when the dialog is already gone, since deleting a null pointer does nothing.
    delete dialog;
    return confirmed;
}

}  // namespace tessaro
