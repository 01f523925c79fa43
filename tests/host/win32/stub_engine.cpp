/*
 * Stands in for the engine behind the host's Win32 port, so that the host can be driven without a
 * real one. The host gets a StubController, which takes its behaviour from one shared StubEngine
 * and records there what the host asks of it. A test sets the switches through engine() before the
 * host makes its controller and reads the records afterwards. Frames come either from a timer or
 * from a direct call to drawFrame, and both run the callback the host left.
 */
#include "tests/host/win32/stub_engine.h"

#include <algorithm>
#include <fstream>

#include "engine/plugin_registration.h"
#include "host/win32/engine_port.h"

namespace tessaro::host::stub {

namespace {

StubEngine& state() {
    static StubEngine instance;  // made on first use: the stub host sets it up during static initialisation
    return instance;
}

// The registrars are only handed through; each name gets its own address.
char printRegistrar;
char openUrlRegistrar;
char otherRegistrar;

// Each argument becomes one line of lowercase hex, so "a b" gives 612062 and an empty argument an
// empty line. Line breaks inside an argument cannot disturb the format.
void writeReport(const engine::EngineProject& project) {
    std::ofstream out(state().reportPath, std::ios::binary);
    static const char digits[] = "0123456789abcdef";
    for (const std::string& argument : project.entryArguments) {
        // The bytes are taken as unsigned so that values above 127 still give a table index from 0
        // to 15.
        for (unsigned char c : argument) out << digits[c >> 4] << digits[c & 15];
        out << '\n';
    }
}

void CALLBACK frameTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // A Windows timer repeats until it is killed, and one redraw should give one frame.
    KillTimer(nullptr, id);
    drawFrame();
    // The view is looked up after the frame, as the callback may have changed it. The close goes
    // to the top-level window above it and is posted, so it is handled after this timer call.
    if (state().closeAfterFrame && state().view != nullptr)
        PostMessageW(GetAncestor(state().view, GA_ROOT), WM_CLOSE, 0, 0);
}

class StubController final : public EngineViewController {
  public:
    StubController(int width, int height) {
        ++state().liveControllers;
        state().viewWidth = width;
        state().viewHeight = height;
        // With failView set the controller still exists, but its view handle stays null.
        if (!state().failView)
            view_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        state().view = view_;
    }
    ~StubController() override {
        --state().liveControllers;
        // Windows destroys child windows along with their parent, so the handle may already be
        // dead by now.
        if (view_ != nullptr && IsWindow(view_)) DestroyWindow(view_);
        state().view = nullptr;
        // Drops a callback that was never run, so a frame timer still pending finds nothing to
        // call.
        state().frameCallback = nullptr;
    }
    bool hasEngine() const override { return !state().failEngine; }
    HWND viewWindow() const override { return view_; }
    engine::PluginRegistrar* registrarForPlugin(const char* name) override {
        const std::string n(name);
        char* registrar = n == engine::kPrintPluginName     ? &printRegistrar
                          : n == engine::kOpenUrlPluginName ? &openUrlRegistrar
                                                            : &otherRegistrar;
        // The pointer is only an identity: registrarName compares it and nothing here reads
        // through it.
        return reinterpret_cast<engine::PluginRegistrar*>(registrar);
    }
    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override {
        // Recorded before the decision, so messages the stub does not take are listed too.
        state().offeredMessages.push_back(message);
        if (std::find(state().handledMessages.begin(), state().handledMessages.end(), message) !=
            state().handledMessages.end())
            return 0;
        return std::nullopt;
    }
    void reloadSystemFonts() override { ++state().fontReloads; }
    void setNextFrameCallback(std::function<void()> callback) override {
        state().frameCallback = std::move(callback);
    }
    void forceRedraw() override {
        ++state().redraws;
        // The timer has no window and fires from the message loop, so the frame comes after this
        // call has returned. Without autoFrame the test draws it by calling drawFrame.
        if (state().autoFrame) SetTimer(nullptr, 0, 1, frameTimer);
    }

  private:
    HWND view_ = nullptr;
};

const char* registrarName(engine::PluginRegistrar* registrar) {
    const auto* p = reinterpret_cast<const char*>(registrar);
    return p == &printRegistrar ? "print" : p == &openUrlRegistrar ? "open_url" : "other";
}

}  // namespace

StubEngine& engine() {
    return state();
}

// Meant for when no controller is alive: a later destructor would take the fresh liveControllers
// count one too low.
void reset() {
    state() = StubEngine{};
}

void drawFrame() {
    // Moved out before the call, so each callback runs once and may itself set the next one
    // without losing it.
    auto callback = std::move(state().frameCallback);
    state().frameCallback = nullptr;
    if (callback) callback();
}

}  // namespace tessaro::host::stub

namespace tessaro::host {

std::unique_ptr<EngineViewController> createEngineViewController(const engine::EngineProject& project,
                                                                 int width, int height) {
    // Written before the controller is made, so the report exists even when the view or the engine
    // is set to fail.
    if (!stub::state().reportPath.empty()) stub::writeReport(project);
    return std::make_unique<stub::StubController>(width, height);
}

UINT engineMonitorDpi(HMONITOR) {
    return stub::state().monitorDpi;
}

void resyncEngineOutputStreams() {}

}  // namespace tessaro::host

extern "C" void tessaroPrintPluginRegister(tessaro::engine::PluginRegistrar* registrar) {
    // The entry pairs the plug-in with the registrar it was given: "print@print" when they match,
    // "print@open_url" when the host mixed them up.
    tessaro::host::stub::state().registeredPlugins.push_back(std::string("print@") +
                                                             tessaro::host::stub::registrarName(registrar));
}

extern "C" void tessaroOpenUrlPluginRegister(tessaro::engine::PluginRegistrar* registrar) {
    tessaro::host::stub::state().registeredPlugins.push_back(std::string("open_url@") +
                                                             tessaro::host::stub::registrarName(registrar));
}
