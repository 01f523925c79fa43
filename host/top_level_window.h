#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "host/platform.h"

namespace tessaro::host {

// The host's top-level window on the toolkit: created hidden at a DPI-scaled rectangle, following the user's
// title-bar theme, keeping one child filling its client area and ending the message loop when it goes.
class TopLevelWindow : public QWidget {
  public:
    TopLevelWindow();
    ~TopLevelWindow() override;

    // Origin and size in logical units. False when the window could not be made ready (afterCreate failed).
    bool openWindow(const QString& title, int x, int y, int width, int height);
    void closeWindow();
    QRect clientRect() const { return rect(); }
    void embedChild(QWidget* child);
    void setQuitWhenClosed(bool quit) { quitWhenClosed_ = quit; }
    // True when the window was visible before.
    bool showNormalState();
    QWidget* childWindow() const { return child_.data(); }
    bool isOpen() const { return open_; }

  protected:
    bool event(QEvent* event) final;
    // Returns true when the event was handled.
    virtual bool handleMessage(QEvent* event);
    virtual bool afterCreate() { return true; }
    virtual void beforeDestroy() {}

  private:
    void destroyed();

    bool quitWhenClosed_ = false;
    bool open_ = false;
    QPointer<QWidget> child_;
};

}  // namespace tessaro::host
