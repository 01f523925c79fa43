/*
 * Writes, copies, links, moves and removes files, with one set of system calls for Windows and one
 * for POSIX. A durable write creates the file, writes it, flushes it and closes it, in that order;
 * replaceFile can then put it under its final name, and syncFolder makes that name last on POSIX.
 * The steps are announced to an optional hook before their system call, so a hook that throws
 * stops the step from happening. Failures leave as std::system_error with the path in the text.
 */
#include "app/data/file_io.h"

#include <fstream>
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

// Built on first use, so it is ready even during static initialisation. Only that construction is
// synchronised: swap the hook while no other thread runs file steps.
FileStepHook& stepHook() {
    static FileStepHook hook;
    return hook;
}

void step(FileStep what, const fs::path& path) {
    if (const FileStepHook& hook = stepHook()) hook(what, path);
}

std::string describe(const char* what, const fs::path& path) {
    return std::string(what) + " " + pathToUtf8(path);
}

#ifdef _WIN32

[[noreturn]] void throwLastError(const char* what, const fs::path& path) {
    // Read before describe runs, because its allocations and path conversion may change the
    // thread's last error.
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
    // Reports a failed close, which the destructor cannot. The handle is forgotten either way, so
    // the destructor does not close it twice.
    bool close() {
        const BOOL ok = CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok != 0;
    }

  private:
    HANDLE h_;
};

#else

// The code comes as an argument so that errno is read at the call, before describe can change it.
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
        // Forgotten even when close fails: the number may already belong to a file another thread
        // opened, and a second close would hit that one.
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

#endif

}  // namespace

// After the swap `hook` holds the former hook, which the caller can keep and set again later.
FileStepHook setFileStepHook(FileStepHook hook) {
    std::swap(stepHook(), hook);
    return hook;
}

void runFileStepHook(FileStep what, const fs::path& path) {
    step(what, path);
}

bool removeFile(const fs::path& file) {
    std::error_code ec;
    // Does not follow links: a link to a folder is removed as a link, and a dangling link still
    // counts as present.
    const fs::file_status status = fs::symlink_status(file, ec);
    // Tested before `ec`, which may also be set for a missing file; the other way round, a missing
    // file would throw.
    if (status.type() == fs::file_type::not_found) return false;
    if (ec) throw std::system_error(ec, describe("cannot look at", file));
    if (status.type() == fs::file_type::directory) return false;
    step(FileStep::remove, file);
    // False without an error means the file vanished after the check, which counts as removed.
    if (!fs::remove(file, ec) && ec) throw std::system_error(ec, describe("cannot remove", file));
    return true;
}

std::string pathToUtf8(const fs::path& path) {
    // u8string gives char8_t in C++20, so the bytes are copied unchanged into a plain string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void writeFileDurably(const fs::path& file, std::string_view bytes) {
    writeFileDurably(file, [bytes](const ByteSink& sink) { sink(bytes); });
}

void copyFileDurably(const fs::path& from, const fs::path& to) {
    // Opened before the try block, so an unreadable source leaves `to` untouched.
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw std::system_error(std::make_error_code(std::errc::io_error), describe("cannot read", from));
    try {
        writeFileDurably(to, [&](const ByteSink& sink) {
            std::string block(1u << 16, '\0');
            while (in) {
                // The last, short read sets the fail state yet still delivers bytes, so gcount
                // decides: 150000 bytes arrive as 65536, 65536 and 18928.
                in.read(block.data(), static_cast<std::streamsize>(block.size()));
                const std::streamsize got = in.gcount();
                if (got > 0) sink(std::string_view(block.data(), static_cast<std::size_t>(got)));
            }
            // Reaching the end also sets the fail bit; only the bad bit tells of a read error.
            if (in.bad())
                throw std::system_error(std::make_error_code(std::errc::io_error),
                                        describe("cannot read", from));
        });
    } catch (...) {
        // Tries to take a partial copy away; its own error is dropped so that the first failure is
        // the one rethrown.
        std::error_code ignored;
        fs::remove(to, ignored);
        throw;
    }
}

#ifdef _WIN32

void linkOrCopyFile(const fs::path& from, const fs::path& to) {
    step(FileStep::create, to);
    if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return;
    // Copying would overwrite the existing file, so only other link failures go on to the copy.
    if (GetLastError() == ERROR_ALREADY_EXISTS) throwLastError("cannot link", to);
    copyFileDurably(from, to);
}

void writeFileDurably(const fs::path& file, const ByteSource& bytes) {
    step(FileStep::create, file);
    // Share mode 0 keeps others from opening the file until it is closed; CREATE_ALWAYS empties an
    // existing one.
    Handle h(
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) throwLastError("cannot create", file);
    bytes([&](std::string_view piece) {
        std::size_t done = 0;
        while (done < piece.size()) {
            const std::size_t left = piece.size() - done;
            // WriteFile takes a 32-bit length, so a piece of 2.5 GiB goes out as 1, 1 and 0.5 GiB.
            const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
            DWORD written = 0;
            step(FileStep::write, file);
            if (!WriteFile(h.get(), piece.data() + done, chunk, &written, nullptr))
                throwLastError("cannot write", file);
            done += written;
        }
    });
    step(FileStep::flush, file);
    if (!FlushFileBuffers(h.get())) throwLastError("cannot flush", file);
    step(FileStep::close, file);
    if (!h.close()) throwLastError("cannot close", file);
}

void replaceFile(const fs::path& from, const fs::path& to) {
    step(FileStep::rename, to);
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throwLastError("cannot move into place", to);
    }
}

void moveEntry(const fs::path& from, const fs::path& to) {
    step(FileStep::rename, to);
    // Without the replace flag, an existing `to` makes the move fail.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) throwLastError("cannot move", from);
}

// The moves above ask for write-through themselves; no syncFolder step reaches the hook here.
void syncFolder(const fs::path&) {}

#else

void writeFileDurably(const fs::path& file, const ByteSource& bytes) {
    step(FileStep::create, file);
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) throwErrno("cannot create", file, errno);
    bytes([&](std::string_view piece) {
        std::size_t done = 0;
        while (done < piece.size()) {
            step(FileStep::write, file);
            // May take fewer bytes than asked: if 60 of 100 are written, the next round sends the
            // other 40.
            const ssize_t n = ::write(fd.get(), piece.data() + done, piece.size() - done);
            if (n < 0) {
                // A signal came before anything was written; `done` is unchanged, so the same
                // bytes are tried again.
                if (errno == EINTR) continue;
                throwErrno("cannot write", file, errno);
            }
            done += static_cast<std::size_t>(n);
        }
    });
    step(FileStep::flush, file);
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush", file, errno);
    step(FileStep::close, file);
    if (fd.close() != 0) throwErrno("cannot close", file, errno);
}

void linkOrCopyFile(const fs::path& from, const fs::path& to) {
    step(FileStep::create, to);
    // Both names then share one file: writing in place through either changes both, while
    // replaceFile changes only what one name points to.
    if (::link(from.c_str(), to.c_str()) == 0) return;
    if (errno == EEXIST) throwErrno("cannot link", to, EEXIST);
    // A file system without links (or a link count at its end): the bytes themselves.
    copyFileDurably(from, to);
}

void replaceFile(const fs::path& from, const fs::path& to) {
    step(FileStep::rename, to);
    // Atomic on POSIX: `to` names either the old file or the new one, with no moment in between.
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot move into place", to, errno);
}

void moveEntry(const fs::path& from, const fs::path& to) {
    // rename() would silently replace an empty folder or a file at `to`.
    struct stat st {};
    // lstat does not follow links, so even a dangling link at `to` counts as taken.
    if (::lstat(to.c_str(), &st) == 0) throwErrno("cannot move", to, EEXIST);
    step(FileStep::rename, to);
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot move", from, errno);
}

void syncFolder(const fs::path& folder) {
    step(FileStep::syncFolder, folder);
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) throwErrno("cannot open", folder, errno);
    // Flushing a file does not cover its entry in the folder, so a new or renamed file may lose
    // its name in a power cut until this is done.
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush", folder, errno);
}

#endif

}  // namespace tessaro
