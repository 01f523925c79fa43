#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/data/byte_source.h"

namespace tessaro {

// The few file-system steps that make a write survive a crash or a power cut. Each throws std::system_error
// carrying the platform's error and the path when the step fails.

// A path as UTF-8 text, for messages.
std::string pathToUtf8(const std::filesystem::path& path);

// Writes `bytes` to `file` (created, or cut to nothing first) and flushes them to the disk before returning.
void writeFileDurably(const std::filesystem::path& file, std::string_view bytes);
// The same with the bytes written as the source hands them on, so that a text still being made is not held
// whole first. A failure leaves the file as far as it got.
void writeFileDurably(const std::filesystem::path& file, const ByteSource& bytes);

// Moves `from` over `to`, replacing a file at `to`, so that `to` is either the old file or the new one.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves the file or folder `from` to `to`, which must not exist yet.
void moveEntry(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes the bytes of the file `from` to `to` (created, or cut to nothing first) and flushes them. A failed
// copy leaves no `to`.
void copyFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives `to`, which must not exist yet, the content of the file `from`, which stays as it is: a second link
// to the same file where the file system allows it, a flushed copy otherwise. A failed copy leaves no `to`.
void linkOrCopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the renames inside `folder` durable. On Windows the renames are written through already.
void syncFolder(const std::filesystem::path& folder);

// Removes the file `file`; true when it was there. A folder in its place is left alone (false).
bool removeFile(const std::filesystem::path& file);

// The write-side steps of the calls above, and the listing of a folder.
enum class FileStep { create, write, flush, close, rename, syncFolder, remove, list };

// The seam through which tests fail a step as a failing disk would, or end the process at a chosen step as a
// crash would: when a hook is set, it is called before every write-side step and may throw
// std::system_error (the step then fails with that error, as the platform's call would) or not return.
using FileStepHook = std::function<void(FileStep step, const std::filesystem::path& path)>;
// Sets the hook (an empty one removes it) and returns the one it replaces. Not for the running program.
FileStepHook setFileStepHook(FileStepHook hook);
// Calls the hook, when one is set, for a step taken outside the calls above.
void runFileStepHook(FileStep step, const std::filesystem::path& path);

}  // namespace tessaro
