#include "app/shell/ui/folder_in_use_page.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/shell/ui/app_header.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/labels.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

FolderInUsePage::FolderInUsePage(QWidget* parent) : QWidget(parent) {
    // The layout direction and Qt's own texts follow the language, as they do under the root view.
    (new InterfaceLanguage(this))->follow();
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppHeader(QStringLiteral("Tessaro"), Icon::PointOfSale, this));
    column->addStretch(1);
    QString text = qs(l10n::tr(kFolderInUseText));
    // The translation may begin with the program's Latin name; a right-to-left paragraph must still read
    // from the right.
    if (QApplication::layoutDirection() == Qt::RightToLeft) text.prepend(QChar(0x200F));
    message_ = headingLabel(text, this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setContentsMargins(24, 0, 24, 0);
    column->addWidget(message_);
    column->addStretch(1);
}

}  // namespace tessaro
