#pragma once

#include <QWidget>

namespace tessaro {

class AppHeader;

// What shows while the stored data loads: the header bar and a progress indicator in the centre; nothing
// else is reachable.
class LoadingPage : public QWidget {
    Q_OBJECT
  public:
    explicit LoadingPage(QWidget* parent = nullptr);
    AppHeader* header() const { return header_; }

  private:
    AppHeader* header_;
};

}  // namespace tessaro
