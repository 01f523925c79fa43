#include "app/school/ui/school_section.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/catalogue/ui/items_screen.h"
#include "app/school/ui/class_list_tab.h"
#include "app/school/ui/teacher_list_tab.h"
#include "app/shell/translate.h"
#include "app/shell/ui/tab_page.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

SchoolSection::SchoolSection(AppState& app, QWidget* parent)
    : QWidget(parent), subscription_(app, {Change::settings}, [this] { retranslate(); }) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(true);
    tabs_->tabBar()->setExpanding(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    // Each tab's screen is made inside its page once the page is in the tab widget: a screen moved in whole
    // would have every one of its widgets gone over again for the style sheet. The Classes tab is the one the
    // section opens on; the other two wait until they are chosen.
    classes_ = new TabPage([&app](QWidget* page) { return new ClassListTab(app, page); }, tabs_);
    teachers_ = new TabPage([&app](QWidget* page) { return new TeacherListTab(app, page); }, tabs_);
    items_ = new TabPage([&app](QWidget* page) { return new ItemsScreen(app, page); }, tabs_);
    tabs_->addTab(classes_, QString());
    tabs_->addTab(teachers_, QString());
    tabs_->addTab(items_, QString());
    classes_->content();
    tabs_->setCurrentIndex(0);
    column->addWidget(tabs_);
    retranslate();
}

ClassListTab* SchoolSection::classesTab() const {
    return static_cast<ClassListTab*>(classes_->content());
}

TeacherListTab* SchoolSection::teachersTab() const {
    return static_cast<TeacherListTab*>(teachers_->content());
}

ItemsScreen* SchoolSection::itemsTab() const {
    return static_cast<ItemsScreen*>(items_->content());
}

void SchoolSection::retranslate() {
    tabs_->setTabText(0, qs(l10n::tr("Classes")));
    tabs_->setTabText(1, qs(l10n::tr("Teachers")));
    tabs_->setTabText(2, qs(l10n::tr("Fee and shop items")));
}

}  // namespace tessaro
