#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaro {

// The few file-system steps that make a write survive a crash or a power cut. Each throws std::system_error
// carrying the platform's error and the path when the step fails.

// A path as UTF-8 text, for messages.
std::string pathToUtf8(const std::filesystem::path& path);

// Writes `bytes` to `file` (created, or cut to nothing first) and flushes them to the disk before returning.
void writeFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Moves `from` over `to`, replacing a file at `to`, so that `to` is either the old file or the new one.
void replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves the file or folder `from` to `to`, which must not exist yet.
void moveEntry(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the renames inside `folder` durable. On Windows the renames are written through already.
void syncFolder(const std::filesystem::path& folder);

}  // namespace tessaro
