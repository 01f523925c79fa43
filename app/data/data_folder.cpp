/*
 * Keeps each document as one file in a single folder and moves whole documents between disk and
 * memory. A write fills a temporary file first and then puts it in the document's place, so the
 * old bytes stay until the new ones are complete. The read methods differ only in where the bytes
 * land: they share readBytes for the checks and turn its exceptions into a status. The folder is
 * created by the first call that asks for a file path in it. A document about to be replaced can
 * first be copied aside under a time-stamped name.
 */
#include "app/data/data_folder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "app/data/file_io.h"
#include "app/data/text.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::string_view kFileEnding = ".json";

// Upper case is refused, so two valid names never differ by case alone and cannot meet in one file
// on a file system that ignores case.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool isNameChar(char c) {
    return isNameStart(c) || c == '.' || c == '_' || c == '-';
}

// Writes the last two decimal digits with a leading zero: 7 gives "07". The value must not be
// negative.
void appendTwo(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

void removeLeftover(const fs::path& file) noexcept {
    try {
        removeFile(file);
    } catch (...) {
        // The failure that made it a leftover is the one to report.
    }
}

InvalidDocName::InvalidDocName(std::string parameter, std::string value)
    : std::invalid_argument("Invalid argument (" + parameter + "): \"" + value + "\""),
      parameter_(std::move(parameter)),
      value_(std::move(value)) {}

bool isValidDocName(std::string_view name) {
    // The empty test has to come first, because front() on an empty view is undefined. The rule
    // for the first character also keeps out names such as "." and hidden files.
    if (name.empty() || name.size() > kMaxNameLength || !isNameStart(name.front())) return false;
    if (!std::all_of(name.begin(), name.end(), isNameChar)) return false;
    return name.find("..") == std::string_view::npos;
}

std::string checkDocName(std::string_view name) {
    if (!isValidDocName(name)) throw InvalidDocName("name", std::string(name));
    return std::string(name);
}

// 9:07:03 on 1 May 2024 gives "20240501-090703". With four-digit years, stamps sorted as text are
// also sorted by time.
std::string fileStamp(const LocalTime& t) {
    std::string out = std::to_string(t.year);
    appendTwo(out, t.month);
    appendTwo(out, t.day);
    out.push_back('-');
    appendTwo(out, t.hour);
    appendTwo(out, t.minute);
    appendTwo(out, t.second);
    return out;
}

fs::path freePathLike(const fs::path& base) {
    fs::path candidate = base;
    for (int n = 2;; ++n) {
        std::error_code ec;
        // Looks at the entry itself rather than what a link points to, so a link with no target
        // still counts as taken.
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
        std::string suffix = std::to_string(n);
        suffix.insert(suffix.begin(), '-');
        // Starts again from the base each time; otherwise the third try would be base-2-3 instead
        // of base-3.
        candidate = base;
        candidate += suffix;
    }
}

DataFolder::DataFolder(fs::path parent) : DataFolder(std::move(parent), kDataFolderName) {}

DataFolder::DataFolder(fs::path parent, std::string_view folderName) : parent_(std::move(parent)) {
    path_ = parent_ / checkDocName(folderName);
}

const fs::path& DataFolder::directory() {
    // The flag is set only after the creation succeeded, so a failed attempt is repeated at the
    // next call. Once set, later calls no longer look at the disk.
    if (!created_) {
        if (parent_.empty()) throw std::runtime_error("the system gives no folder for application data");
        fs::create_directories(path_);
        created_ = true;
    }
    return path_;
}

fs::path DataFolder::fileFor(std::string_view name) {
    fs::path file = directory() / checkDocName(name);
    file += kFileEnding;
    return file;
}

fs::path DataFolder::tempFileFor(std::string_view name) {
    fs::path file = fileFor(name);
    // The temporary file lies in the same folder as the document, so putting it in place never
    // crosses file systems. Its ending also keeps it out of documentNames.
    file += ".tmp";
    return file;
}

ByteSource withinSizeLimit(ByteSource bytes) {
    return [bytes = std::move(bytes)](const ByteSink& sink) {
        // The count starts at zero at each run of the returned source. Pieces before the limit
        // have already reached the sink when the exception comes, so the receiver must discard
        // what it has.
        std::size_t total = 0;
        bytes([&](std::string_view piece) {
            total += piece.size();
            if (total > kMaxDocumentBytes) throw DocumentTooLarge();
            sink(piece);
        });
    };
}

void DataFolder::writeText(std::string_view name, std::string_view text) {
    // A text of exactly the limit passes. Checking here refuses a longer one before a temporary
    // file is opened.
    if (text.size() > kMaxDocumentBytes) throw DocumentTooLarge();
    writeText(name, [text](const ByteSink& sink) { sink(text); });
}

void DataFolder::writeText(std::string_view name, const ByteSource& text) {
    // Both paths are made outside the try block: an invalid name throws while there is nothing to
    // clean up yet.
    const fs::path file = fileFor(name);
    const fs::path temp = tempFileFor(name);
    try {
        writeFileDurably(temp, withinSizeLimit(text));
        replaceFile(temp, file);
    } catch (...) {
        // On a full disk a leftover temporary file takes the space that the next writes need.
        removeLeftover(temp);
        throw;
    }
    // The replacement changes the folder's entries, not only the file, so the folder is flushed as
    // well.
    syncFolder(path_);
}

char* ReadBuffer::room(std::size_t size) {
    size_ = 0;
    // With a capacity of 1000, a request for 1000 bytes needs 1064 and grows the block to 1500.
    // The old block is freed before the new one is allocated, so the two never take memory
    // together, and the zero capacity in between stays true if the allocation throws.
    if (capacity_ < size + kSlack) {
        // Grown by half again at least, so that a load of growing documents reallocates a few times only.
        const std::size_t capacity = std::max(size + kSlack, capacity_ + capacity_ / 2);
        bytes_.reset();
        capacity_ = 0;
        bytes_.reset(new char[capacity]);
        capacity_ = capacity;
    }
    return bytes_.get();
}

void ReadBuffer::setSize(std::size_t size) {
    size_ = size;
    // The block is reused, so bytes of an earlier, longer document may lie behind the text; the
    // slack is cleared for each one. There must be room for size + kSlack bytes.
    std::fill_n(bytes_.get() + size, kSlack, '\0');
}

// Calls `room` at most once, after the name, type and size checks have passed. A failure after
// that can leave part of the file in the memory it gave, which the callers drop.
DocText::Status DataFolder::readBytes(std::string_view name, const std::function<char*(std::size_t)>& room) {
    if (!isValidDocName(name)) return DocText::Status::missing;  // no file can hold it
    const fs::path file = fromTemporary_.count(std::string(name)) != 0 ? tempFileFor(name) : fileFor(name);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before the error code, because a path that does not exist may set that too, and a
    // missing document must not be reported as unreadable.
    if (status.type() == fs::file_type::not_found) return DocText::Status::missing;
    if (ec || status.type() != fs::file_type::regular) return DocText::Status::unreadable;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxDocumentBytes) return DocText::Status::unreadable;

    std::ifstream in(file, std::ios::binary);
    if (!in) return DocText::Status::unreadable;
    // The file may grow between the size check and the read; never take more than the limit.
    char* bytes = room(static_cast<std::size_t>(size));
    in.read(bytes, static_cast<std::streamsize>(size));
    // Fewer bytes than the size promised means the file shrank meanwhile; a further byte, looked
    // for next, means it grew. Either way the text would be incomplete.
    if (static_cast<std::uintmax_t>(in.gcount()) != size || in.bad()) return DocText::Status::unreadable;
    if (in.peek() != std::ifstream::traits_type::eof()) return DocText::Status::unreadable;
    if (!isValidUtf8(std::string_view(bytes, static_cast<std::size_t>(size))))
        return DocText::Status::unreadable;
    return DocText::Status::read;
}

DocText DataFolder::read(std::string_view name) noexcept {
    DocText result;
    try {
        result.status = readBytes(name, [&](std::size_t size) {
            result.text.resize(size);
            return result.text.data();
        });
    } catch (...) {
        // When readBytes throws, the status still has its initial value `missing`. An exception
        // does not show that the file is absent, so it becomes unreadable.
        if (result.status == DocText::Status::missing) result.status = DocText::Status::unreadable;
    }
    if (result.status != DocText::Status::read) result.text.clear();
    return result;
}

DocText::Status DataFolder::readAppending(std::string_view name, std::string& to) noexcept {
    // Kept as an offset, not a pointer, because the resize may move the string's memory. Cutting
    // back to it at the end also removes a partly read document.
    const std::size_t start = to.size();
    DocText::Status status = DocText::Status::unreadable;
    try {
        status = readBytes(name, [&](std::size_t size) {
            to.resize(start + size);
            return to.data() + start;
        });
    } catch (...) {
        status = DocText::Status::unreadable;
    }
    if (status != DocText::Status::read) to.resize(start);
    return status;
}

DocText::Status DataFolder::readInto(std::string_view name, ReadBuffer& buffer) noexcept {
    DocText::Status status = DocText::Status::unreadable;
    std::size_t read = 0;
    try {
        status = readBytes(name, [&](std::size_t size) {
            read = size;
            return buffer.room(size);
        });
    } catch (...) {
        status = DocText::Status::unreadable;
    }
    if (status != DocText::Status::read) read = 0;
    // Runs after a failure too, with size 0, so the buffer does not go on showing the previous
    // document. The pointer is null when no block was ever allocated or the allocation failed.
    if (buffer.bytes_ != nullptr) buffer.setSize(read);
    return status;
}

std::optional<std::string> DataFolder::readText(std::string_view name) noexcept {
    DocText doc = read(name);
    if (doc.status != DocText::Status::read) return std::nullopt;
    return std::move(doc.text);
}

std::vector<std::string> DataFolder::documentNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return names;
    runFileStepHook(FileStep::list, path_);
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
        const fs::path fileName = entry.path().filename();
        const std::u8string raw = fileName.u8string();
        // The view points into `raw`, which therefore has to live until the name is copied into
        // the list.
        const std::string_view file(reinterpret_cast<const char*>(raw.data()), raw.size());
        // "x.json.json" gives the document "x.json", while "x.json.json.tmp" is passed over. A
        // file named just ".json" has no name left and is skipped.
        if (file.size() <= kFileEnding.size() || !file.ends_with(kFileEnding)) continue;
        const std::string_view name = file.substr(0, file.size() - kFileEnding.size());
        if (isValidDocName(name)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> DataFolder::setAsideWithoutDocument() const noexcept {
    constexpr std::string_view kAsideMark = ".json.unreadable-";
    std::vector<std::string> names;
    try {
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an iterator already at its
        // end, and the loop does not run.
        for (const fs::directory_entry& entry : fs::directory_iterator(path_, ec)) {
            const std::string file = pathToUtf8(entry.path().filename());
            const std::size_t mark = file.find(kAsideMark);
            if (mark == std::string::npos) continue;
            // "x.json.json.unreadable-20240501-090703" is cut at the mark to "x.json", whose own
            // file would be "x.json.json".
            const std::string name = file.substr(0, mark);
            if (!isValidDocName(name)) continue;
            fs::path document = path_ / name;
            document += kFileEnding;
            std::error_code missing;
            if (fs::symlink_status(document, missing).type() == fs::file_type::not_found)
                names.push_back(name);
        }
    } catch (...) {
        // A folder that cannot be listed gives no warning of its own; the load reports its trouble.
    }
    std::sort(names.begin(), names.end());
    // One document can have several copies with different stamps. Sorting comes first because
    // unique drops only equal neighbours.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<fs::path> DataFolder::setAside(std::string_view name, const LocalTime& now) {
    const fs::path file = fileFor(name);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    // Unable to tell whether something is there, the write that would follow must not go ahead.
    if (ec) throw std::system_error(ec, "cannot look at " + pathToUtf8(file));
    fs::path base = file;
    base += ".unreadable-" + fileStamp(now);
    const fs::path target = freePathLike(base);
    // A copy, not a rename: the document stays in its place until its replacement is renamed over it, so a
    // write that then fails (a full disk) leaves it where the next start looks for it. Not a second link
    // either: a program that edits the document in place would change the kept bytes with it.
    copyFileDurably(file, target);
    syncFolder(path_);
    return target;
}

}  // namespace tessaro
