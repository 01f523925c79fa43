#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "engine/engine.h"

class QWidget;

namespace tessaro::engine {

// Starts an engine on the project and gives it a view of the given size. engine() or view() is null when that
// part could not be made.
class ViewController final : public QObject {
  public:
    ViewController(const EngineProject& project, int width, int height);
    ~ViewController() override;

    Engine* engine() const { return engine_.get(); }
    QWidget* view() const { return view_.data(); }
    // Draws a frame now, also while the view is not on screen, so that first-frame callbacks run.
    void forceRedraw();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<Engine> engine_;
    QPointer<QWidget> view_;
};

}  // namespace tessaro::engine
