#include "app/shell/ui/folder_in_use_page.h"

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
    message_ = headingLabel(qs(l10n::tr(kFolderInUseText)), this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setContentsMargins(24, 0, 24, 0);
    column->addWidget(message_);
    column->addStretch(1);
}

}  // namespace tessaro
