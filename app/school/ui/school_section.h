#pragma once

#include <QWidget>

#include "app/state/app_state.h"

class QTabWidget;

namespace tessaro {

class ClassListTab;
class ItemsScreen;
class TabPage;
class TeacherListTab;

// The School section of the home shell: the tabs "Classes", "Teachers" and "Fee and shop items", starting on
// the first.
class SchoolSection : public QWidget {
    Q_OBJECT
  public:
    SchoolSection(AppState& app, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // Each tab's screen, made now if its tab was not yet chosen.
    ClassListTab* classesTab() const;
    TeacherListTab* teachersTab() const;
    ItemsScreen* itemsTab() const;

  private:
    void retranslate();

    QTabWidget* tabs_;
    TabPage* classes_;
    TabPage* teachers_;
    TabPage* items_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
