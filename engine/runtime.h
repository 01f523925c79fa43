#pragma once

#include <memory>

class QApplication;

namespace tessaro::engine {

// The engine's hold on the toolkit: one QApplication for the process, made here and nowhere else. The host
// makes the runtime first, since its window is a widget too.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs the event loop until quit() is called.
    void runMessageLoop();
    static void quit();

  private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace tessaro::engine
