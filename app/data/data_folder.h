#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/file_io.h"
#include "app/data/local_time.h"

namespace tessaro {

// Every document file is read and written whole; this bounds what one document can cost in memory. Ten years
// of monthly fees for 2,000 students (charges.json) take about 36 MiB.
inline constexpr std::size_t kMaxDocumentBytes = 64u * 1024u * 1024u;
inline constexpr char kDataFolderName[] = "tessaro";
// The file beside the data folder whose lock a running program holds, so that one copy of the program at a
// time reads and writes the folder. Beside it, not in it: a restore puts another folder in the data folder's
// place, and the lock must stay on the place.
inline constexpr char kFolderLockName[] = "tessaro.lock";

// A document or folder name that checkDocName refuses. Names the parameter and carries the rejected value.
class InvalidDocName : public std::invalid_argument {
  public:
    InvalidDocName(std::string parameter, std::string value);
    const std::string& parameter() const { return parameter_; }
    const std::string& value() const { return value_; }

  private:
    std::string parameter_;
    std::string value_;
};

// A document whose UTF-8 form is longer than kMaxDocumentBytes; nothing was written.
class DocumentTooLarge : public std::runtime_error {
  public:
    DocumentTooLarge() : std::runtime_error("document too large") {}
};

// The source's bytes, failing with DocumentTooLarge instead of handing on any past kMaxDocumentBytes.
ByteSource withinSizeLimit(ByteSource bytes);

// True for 1 to 64 characters of a-z, 0-9, '.', '_' and '-', starting with a letter or digit, without "..".
bool isValidDocName(std::string_view name);
// `name` when valid; otherwise throws InvalidDocName for the parameter "name".
std::string checkDocName(std::string_view name);

// A time as YYYYMMDD-HHMMSS: the tag of set-aside files and folders.
std::string fileStamp(const LocalTime& t);

// What reading a document found on disk.
struct DocText {
    enum class Status {
        missing,     // no file of that name
        read,        // the whole file, valid UTF-8, in `text` (possibly empty)
        unreadable,  // something is there, but its content could not be had: the bytes must not be replaced
                     // blindly
    };
    Status status = Status::missing;
    std::string text;
};

// A document's bytes, read into room kept from one document to the next: a start-up load of a hundred
// documents then takes its memory from the system once rather than once per document, and the bytes need no
// copy before a parser that reads ahead in blocks.
class ReadBuffer {
  public:
    // Zero bytes that follow the text and may be read, never written: a block parser's overrun.
    static constexpr std::size_t kSlack = 64;

    std::string_view text() const { return {bytes_.get(), size_}; }

  private:
    friend class DataFolder;
    // Room for `size` bytes and the slack, the earlier bytes not kept; the text is empty until `setSize`.
    char* room(std::size_t size);
    void setSize(std::size_t size);

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// The one place where the program touches its data folder. The folder is `tessaro` inside the directory the
// caller passes in (the platform's application-support directory); it is created at the first use.
// Document "x.json" lies in the file "x.json.json": the doubled ending is the stored form.
class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path parent);
    // A folder of another name beside the data folder (restores build the new data in one).
    DataFolder(std::filesystem::path parent, std::string_view folderName);

    // The data folder, created with its missing parents at the first call. Throws when the parent is empty
    // (the platform gave no application-support directory) or the folder cannot be created.
    const std::filesystem::path& directory();
    // Where the data folder is (or will be), without touching the disk.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& parent() const { return parent_; }

    // The document's file; throws InvalidDocName for an invalid name.
    std::filesystem::path fileFor(std::string_view name);
    // The temporary file a write of the document goes through.
    std::filesystem::path tempFileFor(std::string_view name);

    // Replaces the document with `text`, through the temporary file: written, flushed, renamed over the
    // document, and the folder flushed. Throws DocumentTooLarge (nothing written), InvalidDocName, or
    // std::system_error; on any failure the old document is left as it was.
    void writeText(std::string_view name, std::string_view text);
    // The same with a text handed on piece by piece; one past the size limit fails with DocumentTooLarge and
    // leaves the old document too.
    void writeText(std::string_view name, const ByteSource& text);

    // The document's text, or nothing when it is missing, unreadable, over the size limit or not UTF-8.
    // Never throws.
    std::optional<std::string> readText(std::string_view name) noexcept;
    // The same read, telling a missing document from one that is there but could not be read. Never throws.
    DocText read(std::string_view name) noexcept;
    // The same read into `buffer`, whose text holds the bytes when the status is `read` and is empty
    // otherwise. Never throws.
    DocText::Status readInto(std::string_view name, ReadBuffer& buffer) noexcept;
    // The same read, appending the bytes to `to` (a backup gathers every document into one text this way,
    // each read into its place); `to` is as it was unless the status is `read`. Never throws.
    DocText::Status readAppending(std::string_view name, std::string& to) noexcept;

    // Reads of the document go to its temporary file until readFromDocuments: a commit's rename of it keeps
    // failing after the commit point, and the temporary file holds what was last written.
    void readFromTemporary(std::string_view name) { fromTemporary_.insert(std::string(name)); }
    void readFromDocuments() { fromTemporary_.clear(); }

    // The names of the documents in the folder (every "<name>.json" whose name passes checkDocName), sorted.
    // Temporary and set-aside files are not documents. Empty when the folder does not exist; throws
    // std::filesystem::filesystem_error when it cannot be listed.
    std::vector<std::string> documentNames() const;
    // The documents that are missing while a set-aside copy of them is in the folder, sorted. Empty when the
    // folder cannot be listed. Never throws.
    std::vector<std::string> setAsideWithoutDocument() const noexcept;

    // Keeps the document's bytes aside as "<file>.unreadable-<YYYYMMDD-HHMMSS>" (with "-2", "-3"... when that
    // exists), so that they survive the next write; the document itself stays until that write replaces it.
    // Returns the copy's path, or nothing when there was no file. Throws std::system_error when no copy could
    // be made.
    std::optional<std::filesystem::path> setAside(std::string_view name, const LocalTime& now);

  private:
    // The document's bytes, checked as `read` checks them, into the memory `room(size)` gives.
    DocText::Status readBytes(std::string_view name, const std::function<char*(std::size_t)>& room);

    std::filesystem::path parent_;
    std::filesystem::path path_;
    bool created_ = false;
    std::set<std::string> fromTemporary_;
};

// Removes a temporary file that a failed or interrupted write left behind; a folder in its place stays.
// Never throws.
void removeLeftover(const std::filesystem::path& file) noexcept;

// `base` when nothing exists there, otherwise the first of base-2, base-3, ... that is free.
std::filesystem::path freePathLike(const std::filesystem::path& base);

}  // namespace tessaro
