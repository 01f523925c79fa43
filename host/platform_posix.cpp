// What Linux offers of the host's system services. A Linux process always inherits its parent's standard
// streams and has no COM, registry or title-bar attribute; those calls do nothing.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

#include "host/platform.h"
#include "host/utf16.h"

namespace tessaro::host::platform {

bool attachParentConsole() {
    return true;
}

bool debuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) return line.find_first_not_of(" \t0", 10) != std::string::npos;
    }
    return false;
}

void openDebugConsole(void (*resyncEngineStreams)()) {
    if (resyncEngineStreams != nullptr) resyncEngineStreams();
}

ComApartment::ComApartment() = default;

void ComApartment::leave() {
    joined_ = false;
}

std::vector<std::string> collectEntryArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    if (!file) return {};
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    bool programPath = true;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        std::string argument = all.substr(start, end - start);
        if (!programPath) arguments.push_back(isValidUtf8(argument) ? std::move(argument) : std::string());
        programPath = false;
        start = end + 1;
    }
    return arguments;
}

std::string toUtf8(const char16_t* text) {
    if (text == nullptr) return {};
    std::size_t length = 0;
    while (length < kMaxArgumentUnits && text[length] != 0) ++length;
    std::string out;
    if (!utf16ToUtf8(text, length, out)) return {};
    return out;
}

std::optional<std::uint32_t> readAppsUseLightTheme() {
    return std::nullopt;
}

void applyTitleBarTheme(NativeWindow) {}

void enableNonClientDpiScaling(NativeWindow) {}

void useOneMemoryPool() {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
#ifdef M_TOP_PAD
    // The heap grows in steps of 64 MiB rather than of 128 KiB: a start-up load of a large school grows it by
    // some 200 MiB, and with large pages a step that large is backed by them where small ones mostly are not
    // (its processor time fell by about a quarter). Pages of a step not yet used are not taken from the
    // system.
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

namespace {

// Set beside the tunables for the second start: what GLIBC_TUNABLES held before ("=" and the value, or
// nothing when it was not set), to be put back.
constexpr char kTunablesBefore[] = "VELMORA_TUNABLES_BEFORE";

}  // namespace

void useLargeMemoryPages(char** argv) {
#if defined(__GLIBC__)
    if (const char* before = std::getenv(kTunablesBefore)) {
        // The second start: the C library has read its settings; the environment is the user's again.
        const std::string saved(before);
        if (saved.starts_with('=')) {
            setenv("GLIBC_TUNABLES", saved.c_str() + 1, 1);
        } else {
            unsetenv("GLIBC_TUNABLES");
        }
        unsetenv(kTunablesBefore);
        return;
    }
    if (argv == nullptr || argv[0] == nullptr) return;
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> tunables = tunablesWithLargePages(current, gnu_get_libc_version());
    if (!tunables) return;
    const std::string saved = current == nullptr ? std::string() : "=" + std::string(current);
    if (setenv(kTunablesBefore, saved.c_str(), 1) != 0) return;
    if (setenv("GLIBC_TUNABLES", tunables->c_str(), 1) == 0) execv("/proc/self/exe", argv);
    // No second start: this one goes on as it is, with the environment it had.
    if (!saved.empty()) {
        setenv("GLIBC_TUNABLES", saved.c_str() + 1, 1);
    } else {
        unsetenv("GLIBC_TUNABLES");
    }
    unsetenv(kTunablesBefore);
#else
    static_cast<void>(argv);
#endif
}

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
    std::error_code ec;
    std::filesystem::create_directories(lockFile.parent_path(), ec);
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // A lock of the open file itself: another open of the same file, in this process or another, is refused.
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        handle_ = fd;
        outcome_ = Outcome::held;
        return;
    }
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) {
        outcome_ = Outcome::inUse;
    } else {
        error_ = std::strerror(code);
    }
}

FolderLock::~FolderLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));  // closing the last descriptor releases the lock
}

}  // namespace tessaro::host::platform
