#pragma once

// The operating-system services of the host behind one small interface without the toolkit.
// platform_win32.cpp makes the real Windows calls; platform_posix.cpp does what Linux offers and nothing
// where nothing fits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::host::platform {

using NativeWindow = void*;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// A rectangle as the system hands it over: its four edges.
struct Edges {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

// ---- Rules, the same on every system (platform_rules.cpp) ----

inline constexpr unsigned kDefaultDpi = 96;
// Arguments longer than this many UTF-16 code units are cut to it.
inline constexpr std::size_t kMaxArgumentUnits = 0x7FFF;

// A console is opened only when attaching to the parent's failed and a debugger watches.
bool shouldOpenDebugConsole(bool attachedToParentConsole, bool debuggerPresent);

// Origin and size in logical units times dpi / 96, each truncated toward zero.
Rect scaledWindowRect(int x, int y, int width, int height, unsigned dpi);

// The rectangle the system suggests when the window moves to a monitor with another DPI.
Rect dpiChangedRect(const Edges& suggested);

// The title bar's dark flag for the "AppsUseLightTheme" value: dark for 0, light for any other value, and no
// change at all when the value could not be read.
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

// ---- System services ----

// Attaches to the parent process's console; true when the process has one afterwards.
bool attachParentConsole();
bool debuggerPresent();
// Opens a console for the process and points the standard streams at it; `resyncEngineStreams` runs last.
void openDebugConsole(void (*resyncEngineStreams)());

// Joins a single-threaded COM apartment for the entry thread. leave() uninitialises once; a guard that is not
// left keeps the apartment until the process ends (the path where the window never opened).
class ComApartment {
  public:
    ComApartment();
    ~ComApartment() = default;
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    void leave();

  private:
    bool joined_ = false;
};

// The program's command-line arguments without the program path, each as UTF-8; an argument that cannot be
// converted keeps its place as an empty text.
std::vector<std::string> collectEntryArguments();

// One UTF-16 argument (null-terminated) as UTF-8: cut to kMaxArgumentUnits code units; invalid UTF-16 (an
// unpaired surrogate) and null give the empty text.
std::string toUtf8(const char16_t* text);

// The user's "AppsUseLightTheme" preference; nothing when it cannot be read.
std::optional<std::uint32_t> readAppsUseLightTheme();

// Sets the window's dark title-bar attribute from the user's preference (unchanged when it cannot be read).
void applyTitleBarTheme(NativeWindow window);

// Asks the system to scale the window's frame with the monitor's DPI, when the system offers that.
void enableNonClientDpiScaling(NativeWindow window);

// Before any thread starts: every thread allocates from the one memory pool of the first. The data is read on
// a thread of its own at start, and a pool of a thread's own grows a page at a time with a system call each:
// the read of a large school took twice as long as on the first thread. The pool grows in large steps.
void useOneMemoryPool();

// At the very start, before any other work: where the allocator can back its heap with large pages (the C
// library of Linux from version 2.35, whose setting for it is read only as a process starts), the program is
// started once again in this process with that setting, so that the read of a large school faults in a few
// large pages instead of tens of thousands of small ones; the environment is given back as it was once the
// setting has been taken in, so programs started from here do not inherit it. Returns when the program
// goes on in this process: the setting is in place, the platform has none, the user set it already, or the
// new start failed. Does nothing on Windows.
void useLargeMemoryPages(char** argv);

// The value of GLIBC_TUNABLES that adds large pages for the heap to `current` (null when not set), or
// nothing when the C library `libcVersion` ("2.36") has no such setting or `current` already names it.
std::optional<std::string> tunablesWithLargePages(const char* current, const char* libcVersion);

// The one claim of a running program on its data folder: an exclusive lock on a file beside it, held until
// the object goes (or the process ends, however it ends). A second copy of the program started on the same
// folder finds it in use and must neither read nor write the folder. The lock is the system's own (flock on
// Linux, LockFileEx on Windows), so a program that crashed holds nothing.
class FolderLock {
  public:
    enum class Outcome {
        held,    // this object holds the lock
        inUse,   // another process (or another lock in this one) holds it
        failed,  // the lock file could not be made or locked for another reason; `error` says why
    };
    // Tries once, without waiting; the file and its folder are created when missing.
    explicit FolderLock(const std::filesystem::path& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& error() const { return error_; }

  private:
    Outcome outcome_ = Outcome::failed;
    std::string error_;
    // The open lock file: a descriptor on Linux, a handle on Windows; -1 when none is open.
    std::intptr_t handle_ = -1;
};

}  // namespace tessaro::host::platform
