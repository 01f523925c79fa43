#include "app/shell/ui/confirm_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                             const QString& confirmLabel, bool destructive)
    : ModalOverlay(context, Mode::Dialog) {
    setWindowTitle(title);
    setAccessibleName(title);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("FormCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);

    auto* heading = new QLabel(title, card);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setFont(textFont(TextStyle::TitleLarge, 700));
    column->addWidget(heading);

    auto* text = new QLabel(message, card);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);

    cancel_ = makeTextButton(qs(l10n::tr("Cancel")));
    confirm_ = destructive ? makeDangerButton(confirmLabel) : makeFilledButton(confirmLabel);
    confirm_->setDefault(true);
    column->addWidget(makeActionRow({cancel_, confirm_}, {}, card));
    connect(cancel_, &QPushButton::clicked, this, &ConfirmDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &ConfirmDialog::accept);

    setCard(card, 420);
}

bool confirm(QWidget* context, const QString& title, const QString& message, const QString& confirmLabel,
             bool destructive) {
    QPointer<ConfirmDialog> dialog = new ConfirmDialog(context, title, message, confirmLabel, destructive);
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return confirmed;
}

}  // namespace tessaro
