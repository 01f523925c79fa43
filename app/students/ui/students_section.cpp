/*
 * Puts two pages into a tab widget, each holding a callback that makes its screen when the page's
 * content is asked for.
 */
#include "app/students/ui/students_section.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/catalogue/ui/suppliers_screen.h"
#include "app/shell/translate.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/tab_page.h"
#include "app/shell/ui/ui_text.h"
#include "app/students/ui/students_screen.h"

namespace tessaro {

StudentsSection::StudentsSection(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_->setDocumentMode(true);
    // The callback also stores the screen in students_, so the content() call below is what gives
    // studentsScreen() its value before the constructor ends.
    auto* studentsPage =
        new TabPage([this, &app, &messenger](
                        QWidget* page) { return students_ = new StudentsScreen(app, messenger, page); },
                    tabs_);
    tabs_->addTab(studentsPage, qs(l10n::tr("Students")));
    // The list is the tab the section opens on; the suppliers wait until their tab is chosen.
    studentsPage->content();
    suppliers_ = new TabPage([&app](QWidget* page) { return new SuppliersScreen(app, page); }, tabs_);
    tabs_->addTab(suppliers_, qs(l10n::tr("Suppliers")));
    tabs_->setCurrentIndex(0);
    column->addWidget(tabs_);
}

// The cast relies on the callback given to suppliers_ in the constructor, which returns a
// SuppliersScreen; change both together.
SuppliersScreen* StudentsSection::suppliersScreen() const {
    return static_cast<SuppliersScreen*>(suppliers_->content());
}

}  // namespace tessaro
