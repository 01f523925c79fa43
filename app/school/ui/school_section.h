#pragma once

#include <QWidget>

#include "app/state/app_state.h"

class QTabWidget;

namespace tessaro {

class ClassListTab;
class ItemsScreen;
class TeacherListTab;

// The School section of the home shell: the tabs "Classes", "Teachers" and "Fee and shop items", starting on
// the first.
class SchoolSection : public QWidget {
    Q_OBJECT
  public:
    SchoolSection(AppState& app, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    ClassListTab* classesTab() const { return classes_; }
    TeacherListTab* teachersTab() const { return teachers_; }
    ItemsScreen* itemsTab() const { return items_; }

  private:
    void retranslate();

    QTabWidget* tabs_;
    ClassListTab* classes_;
    TeacherListTab* teachers_;
    ItemsScreen* items_;
    AppStateSubscription subscription_;
};

}  // namespace tessaro
