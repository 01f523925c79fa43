#include "app/students/ui/students_section.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/ui/students_screen.h"

namespace tessaro {

namespace {

// The suppliers tab until the suppliers screen is built: its title on an otherwise empty page.
QWidget* suppliersPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(qs(l10n::tr("Suppliers")), page);
    title->setTextFormat(Qt::PlainText);
    title->setFont(textFont(TextStyle::TitleLarge, 700));
    column->addWidget(title);
    column->addStretch(1);
    return page;
}

}  // namespace

StudentsSection::StudentsSection(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), students_(new StudentsScreen(app, messenger)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_->setDocumentMode(true);
    tabs_->addTab(students_, qs(l10n::tr("Students")));
    tabs_->addTab(suppliersPage(), qs(l10n::tr("Suppliers")));
    tabs_->setCurrentIndex(0);
    column->addWidget(tabs_);
}

}  // namespace tessaro
