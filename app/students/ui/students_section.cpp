#include "app/students/ui/students_section.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/catalogue/ui/suppliers_screen.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/ui/students_screen.h"

namespace tessaro {

StudentsSection::StudentsSection(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), students_(new StudentsScreen(app, messenger)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_->setDocumentMode(true);
    tabs_->addTab(students_, qs(l10n::tr("Students")));
    tabs_->addTab(new SuppliersScreen(app), qs(l10n::tr("Suppliers")));
    tabs_->setCurrentIndex(0);
    column->addWidget(tabs_);
}

}  // namespace tessaro
