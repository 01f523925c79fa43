#pragma once

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace tessaro {

// A tab's page whose screen is built inside it, and not before the tab is first shown unless asked for. A
// screen built on its own and added to the tabs afterwards is styled over and over: as a window of its own
// while it is measured, and again, its whole tree, when it joins the program's window. A tab nobody opens
// costs nothing at all.
class TabPage : public QWidget {
    Q_OBJECT
  public:
    // Builds the screen with the page as its parent.
    using Build = std::function<QWidget*(QWidget* page)>;
    explicit TabPage(Build build, QWidget* parent = nullptr);

    // The screen, built now if it was not yet.
    QWidget* content();
    bool built() const { return content_ != nullptr; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Build build_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
};

}  // namespace tessaro
