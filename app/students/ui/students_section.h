#pragma once

#include <QWidget>

class QTabWidget;

namespace tessaro {

class AppState;
class StudentsScreen;
class SuppliersScreen;
class TabPage;
namespace engine {
class ChannelMessenger;
}

// The Students section: the students list and the suppliers, one tab each, the list first; the suppliers are
// built when their tab is first shown. The messenger carries the documents' print jobs.
class StudentsSection : public QWidget {
    Q_OBJECT
  public:
    StudentsSection(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    StudentsScreen* studentsScreen() const { return students_; }
    // The suppliers, built now if their tab was never shown.
    SuppliersScreen* suppliersScreen() const;

  private:
    QTabWidget* tabs_;
    StudentsScreen* students_ = nullptr;
    TabPage* suppliers_ = nullptr;
};

}  // namespace tessaro
