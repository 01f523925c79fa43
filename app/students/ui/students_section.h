#pragma once

#include <QWidget>

class QTabWidget;

namespace tessaro {

class AppState;
class StudentsScreen;
namespace engine {
class ChannelMessenger;
}

// The Students section: the students list and the suppliers, one tab each, the list first. The messenger
// carries the documents' print jobs.
class StudentsSection : public QWidget {
    Q_OBJECT
  public:
    StudentsSection(AppState& app, engine::ChannelMessenger& messenger, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    StudentsScreen* studentsScreen() const { return students_; }

  private:
    QTabWidget* tabs_;
    StudentsScreen* students_;
};

}  // namespace tessaro
