#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <system_error>

#include "app/data/doc_write.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempEnding = ".json.tmp";

bool isRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

// The documents a commit record names, or nothing when the record is not whole: a crash cut it short while it
// was written, so the commit never began.
std::optional<std::vector<std::string>> readCommitRecord(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const Json record = parseJson(text);
        const Json* renames = member(record, "renames");
        if (!renames || !renames->is_array()) return std::nullopt;
        std::vector<std::string> names;
        for (const Json& name : *renames) {
            if (!name.is_string() || !isValidDocName(name.get_ref<const std::string&>())) return std::nullopt;
            names.push_back(name.get<std::string>());
        }
        return names;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path FileStore::commitRecordFile() const {
    return folder_.path() / kCommitRecordName;
}

bool FileStore::finishCommit() {
    const fs::path record = commitRecordFile();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(record, ec);
    if (status.type() == fs::file_type::not_found) return false;
    if (ec) throw std::system_error(ec, "cannot look at " + pathToUtf8(record));
    if (const auto names = readCommitRecord(record)) {
        // Every document was in its temporary file, flushed, before the record was written; the ones already
        // renamed have no temporary file any more.
        for (const std::string& name : *names) {
            const fs::path temp = folder_.tempFileFor(name);
            if (isRegularFile(temp)) replaceFile(temp, folder_.fileFor(name));
        }
        syncFolder(folder_.path());
    }
    removeFile(record);
    folder_.readFromDocuments();
    // A record that came back after a power cut must not pick up the temporary files of a later commit.
    syncFolder(folder_.path());
    return true;
}

std::set<fs::path> FileStore::finishCommitAtStart() {
    const fs::path record = commitRecordFile();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(record, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (ec) throw std::system_error(ec, "cannot look at " + pathToUtf8(record));
    std::set<fs::path> stuck;
    if (const auto names = readCommitRecord(record)) {
        for (const std::string& name : *names) {
            const fs::path temp = folder_.tempFileFor(name);
            if (!isRegularFile(temp)) continue;
            try {
                replaceFile(temp, folder_.fileFor(name));
            } catch (const std::system_error&) {
                // Held by another program, made read-only, a folder in its place: the document as the commit
                // wrote it is whole in the temporary file, which stands for it until a rename succeeds.
                stuck.insert(temp);
                folder_.readFromTemporary(name);
                markDamaged(name, DamagedDoc::How::notInPlace);
                knownDocs_.insert(name);
            }
        }
        syncFolder(folder_.path());
    }
    if (stuck.empty()) {
        removeFile(record);
        syncFolder(folder_.path());
    }
    return stuck;
}

void FileStore::recoverInterruptedCommit() {
    std::error_code ec;
    folder_.readFromDocuments();
    if (!fs::is_directory(folder_.path(), ec)) return;
    const std::set<fs::path> stuck = finishCommitAtStart();
    // Temporary files without a record belong to writes that never reached their rename.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path(), ec)) {
        const std::string name = pathToUtf8(entry.path().filename());
        if (name.ends_with(kTempEnding) && stuck.count(entry.path()) == 0) removeLeftover(entry.path());
    }
}

void FileStore::commit(const std::vector<PlannedDoc>& docs) {
    for (const PlannedDoc& doc : docs) {
        checkDocName(doc.name);
        // A text in pieces is measured as it goes to the disk.
        if (!doc.pieces && doc.text.size() > kMaxDocumentBytes) throw DocumentTooLarge();
    }
    if (docs.empty()) return;
    const auto textOf = [](const PlannedDoc& doc) -> ByteSource {
        if (doc.pieces) return [&doc](const ByteSink& sink) { doc.pieces->putInOrder(sink); };
        return [&doc](const ByteSink& sink) { sink(doc.text); };
    };
    finishCommit();  // one whose renames failed earlier in this run; its documents are older than these
    for (const PlannedDoc& doc : docs) keepUnknownFile(doc.name);
    if (docs.size() == 1) {
        // One rename is whole by itself.
        folder_.writeText(docs.front().name, textOf(docs.front()));
        knownDocs_.insert(docs.front().name);
        return;
    }

    const fs::path folder = folder_.directory();
    const fs::path record = commitRecordFile();
    std::vector<fs::path> temps;
    std::vector<std::string> names;
    for (const PlannedDoc& doc : docs) {
        temps.push_back(folder_.tempFileFor(doc.name));
        names.push_back(doc.name);
    }
    // The whole texts first, and the longest of those still being written last: the kept threads write their
    // pieces while the shorter documents are flushed. The renames keep the order given.
    const auto length = [](const PlannedDoc& doc) { return doc.pieces ? 1 + doc.pieces->size() : 0; };
    std::vector<std::size_t> order(docs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return length(docs[a]) < length(docs[b]); });
    try {
        for (const std::size_t i : order) writeFileDurably(temps[i], withinSizeLimit(textOf(docs[i])));
        writeFileDurably(record, encodeJson(Json{{"renames", Json(names)}}));
        // The commit point: once the record is in the folder, the commit is finished now or at the next
        // start.
        syncFolder(folder);
    } catch (...) {
        for (const fs::path& temp : temps) removeLeftover(temp);
        removeLeftover(record);
        throw;
    }
    // A rename that fails leaves the record in place: the next commit or the next start finishes the renames.
    for (std::size_t i = 0; i < docs.size(); ++i) {
        replaceFile(temps[i], folder_.fileFor(docs[i].name));
        knownDocs_.insert(docs[i].name);
    }
    syncFolder(folder);
    try {
        removeFile(record);
        syncFolder(folder);
    } catch (...) {
        // Every document is in place; a record left behind names renames that are done already.
    }
}

}  // namespace tessaro
