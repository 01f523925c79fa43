#include "app/data/file_io.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace tessaro {

namespace fs = std::filesystem;

namespace {

std::string describe(const char* what, const fs::path& path) {
    return std::string(what) + " " + pathToUtf8(path);
}

#ifdef _WIN32

[[noreturn]] void throwLastError(const char* what, const fs::path& path) {
    const DWORD code = GetLastError();
    throw std::system_error(static_cast<int>(code), std::system_category(), describe(what, path));
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool close() {
        const BOOL ok = CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok != 0;
    }

  private:
    HANDLE h_;
};

#else

[[noreturn]] void throwErrno(const char* what, const fs::path& path, int code) {
    throw std::system_error(code, std::generic_category(), describe(what, path));
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

#endif

}  // namespace

std::string pathToUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32

void writeFileDurably(const fs::path& file, std::string_view bytes) {
    Handle h(
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) throwLastError("cannot create", file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h.get(), bytes.data() + done, chunk, &written, nullptr))
            throwLastError("cannot write", file);
        done += written;
    }
    if (!FlushFileBuffers(h.get())) throwLastError("cannot flush", file);
    if (!h.close()) throwLastError("cannot close", file);
}

void replaceFile(const fs::path& from, const fs::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throwLastError("cannot move into place", to);
    }
}

void moveEntry(const fs::path& from, const fs::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) throwLastError("cannot move", from);
}

void syncFolder(const fs::path&) {}

#else

void writeFileDurably(const fs::path& file, std::string_view bytes) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) throwErrno("cannot create", file, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno("cannot write", file, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush", file, errno);
    if (fd.close() != 0) throwErrno("cannot close", file, errno);
}

void replaceFile(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot move into place", to, errno);
}

void moveEntry(const fs::path& from, const fs::path& to) {
    // rename() would silently replace an empty folder or a file at `to`.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) throwErrno("cannot move", to, EEXIST);
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot move", from, errno);
}

void syncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) throwErrno("cannot open", folder, errno);
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush", folder, errno);
}

#endif

}  // namespace tessaro
