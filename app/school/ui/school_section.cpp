#include "app/school/ui/school_section.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/catalogue/ui/items_screen.h"
#include "app/school/ui/class_list_tab.h"
#include "app/school/ui/teacher_list_tab.h"
#include "app/shell/translate.h"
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
    classes_ = new ClassListTab(app, tabs_);
    teachers_ = new TeacherListTab(app, tabs_);
    items_ = new ItemsScreen(app, tabs_);
    tabs_->addTab(classes_, QString());
    tabs_->addTab(teachers_, QString());
    tabs_->addTab(items_, QString());
    tabs_->setCurrentIndex(0);
    column->addWidget(tabs_);
    retranslate();
}

void SchoolSection::retranslate() {
    tabs_->setTabText(0, qs(l10n::tr("Classes")));
    tabs_->setTabText(1, qs(l10n::tr("Teachers")));
    tabs_->setTabText(2, qs(l10n::tr("Fee and shop items")));
}

}  // namespace tessaro
