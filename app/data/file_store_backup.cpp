#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "app/data/backup_files.h"
#include "app/data/doc_parse.h"
#include "app/data/doc_readers.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/data/json_check.h"
#include "app/data/json_members.h"
#include "app/data/user_error.h"

namespace tessaro {

namespace fs = std::filesystem;

namespace {

// The refusals reach the user through the translator: each is a key of the language catalogues.
const std::string kNotABackup(l10n::noop("This file is not a Tessaro backup."));
const std::string kNewerBackup(l10n::noop("This backup was made by a newer version. Update the app first."));
const std::string kUnexpectedFile(l10n::noop("The backup contains an unexpected file ({name})."));
const std::string kDocTooLarge(l10n::noop("The backup contains a document that is too large ({name})."));
const std::string kDocDamaged(l10n::noop("The backup contains a damaged document ({name})."));
const std::string kDocUnreadable(
    l10n::noop("The saved document {name} could not be read, so no backup was made."));

// The collections first, in their fixed order, then the period documents by name.
std::vector<std::string> backupOrder(std::vector<std::string> names) {
    std::vector<std::string> ordered;
    for (std::string_view collection : kCollectionDocs) {
        if (std::find(names.begin(), names.end(), collection) != names.end())
            ordered.emplace_back(collection);
    }
    for (std::string& name : names) {
        if (std::find(kCollectionDocs.begin(), kCollectionDocs.end(), name) == kCollectionDocs.end()) {
            ordered.push_back(std::move(name));
        }
    }
    return ordered;
}

void removeQuietly(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

std::string FileStore::exportBackup() {
    // The room is taken once, from the files' sizes, so that the text is never copied while it grows.
    std::size_t room = 128;
    for (const std::string& name : folder_.documentNames()) {
        if (!isBackupDocName(name)) continue;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(folder_.fileFor(name), ec);
        room += name.size() + 4 + (ec ? 0 : static_cast<std::size_t>(size));
    }
    std::string out;
    out.reserve(room);
    exportBackup([&](std::string_view piece) { out.append(piece); });
    return out;
}

void FileStore::exportBackup(const ByteSink& sink) {
    // A commit whose renames are not all done would put half of an operation into the backup.
    try {
        finishCommit();
    } catch (...) {
        throw UserError(std::string(kBackupWhileUnsaved), {{"e", failureText(std::current_exception())}});
    }
    std::vector<std::string> names = folder_.documentNames();
    std::erase_if(names, [](const std::string& name) { return !isBackupDocName(name); });
    names = backupOrder(std::move(names));

    // The text is what encodeJson makes of the whole backup object. The documents the program wrote are
    // already in that form, so each is read straight into its place and only checked; one in another form
    // (an older or hand-made file) is written anew from its tree. Every document goes through one buffer,
    // which keeps its room from one to the next: a backup written to a file takes the memory of its largest
    // document, and no fresh pages for the rest.
    std::string piece = "{\"format\":" + encodeJson(Json(kBackupFormat)) +
                        ",\"version\":" + std::to_string(kBackupVersion) +
                        ",\"exportedAt\":" + encodeJson(Json(clock_().toText())) + ",\"docs\":{";
    sink(piece);
    bool first = true;
    for (const std::string& name : names) {
        piece.clear();
        if (!first) piece.push_back(',');
        piece += encodeJson(Json(name));
        piece.push_back(':');
        const std::size_t at = piece.size();
        const DocText::Status status = folder_.readAppending(name, piece);
        if (status == DocText::Status::missing) continue;  // gone since the folder was listed
        first = false;
        if (status != DocText::Status::read) throw UserError(kDocUnreadable, {{"name", name}});
        if (!isWrittenJson(std::string_view(piece).substr(at))) {
            std::string encoded;
            try {
                encoded = encodeJson(parseJson(std::string_view(piece).substr(at)));
            } catch (const JsonError&) {
                throw UserError(kDocUnreadable, {{"name", name}});
            }
            piece.resize(at);
            piece += encoded;
        }
        sink(piece);
    }
    sink("}}");
}

namespace {

// The last value of a member, or nothing.
std::optional<std::string_view> rawMember(const RawMembers& members, std::string_view key) {
    for (const auto& [name, value] : members) {
        if (name == key) return value;
    }
    return std::nullopt;
}

// A value that is no list reads as no records, as the tree's readers take it.
template <class Record>
void readListOrThrow(DocParser& parser, std::string_view text) {
    static_cast<void>(parser.readList<Record>(text));
}

// Reads `text`, in the written form, as the start-up load would read the document `name`, into nothing:
// throws JsonError where readAnyDoc would. The record lists go through the load's own fast reader.
void checkAsLoaded(DocParser& parser, std::string_view name, std::string_view text, const LocalTime& now) {
    if (name == "products.json") return readListOrThrow<Product>(parser, text);
    if (name == "customers.json") return readListOrThrow<Student>(parser, text);
    if (name == "suppliers.json") return readListOrThrow<Supplier>(parser, text);
    if (name == "shifts.json") return readListOrThrow<Shift>(parser, text);
    if (name == "staff.json") return readListOrThrow<StaffMember>(parser, text);
    if (name == "classes.json") return readListOrThrow<ClassGroup>(parser, text);
    if (name == "charges.json") return readListOrThrow<FeeCharge>(parser, text);
    if (name == "exams.json") return readListOrThrow<Exam>(parser, text);
    if (name.starts_with("sales-")) return readListOrThrow<Sale>(parser, text);
    if (name.starts_with("moves-")) return readListOrThrow<StockMove>(parser, text);
    if (name.starts_with("entries-")) return readListOrThrow<AccountEntry>(parser, text);
    if (name.starts_with("attendance-")) return readListOrThrow<AttendanceDay>(parser, text);
    DataSet scratch;
    readAnyDoc(scratch, name, parseJson(text), now);
}

Json parseOrRefuse(std::string_view text) {
    try {
        return parseJson(text);
    } catch (const JsonError&) {
        throw UserError(kNotABackup);
    }
}

}  // namespace

DataSet FileStore::restoreBackup(std::string_view text) {
    // The backup is read one document at a time: a whole large school at once would take gigabytes of memory
    // and more values than one read allows.
    const std::optional<RawMembers> top = rawObjectMembers(text);
    if (!top) throw UserError(kNotABackup);
    for (const auto& [key, value] : *top) {
        if (key != "docs") parseOrRefuse(value);
    }
    const auto formatText = rawMember(*top, "format");
    const auto docsText = rawMember(*top, "docs");
    if (!formatText || !docsText) throw UserError(kNotABackup);
    const Json format = parseOrRefuse(*formatText);
    if (!format.is_string() || format.get<std::string>() != kBackupFormat) throw UserError(kNotABackup);
    const std::optional<RawMembers> docs = rawObjectMembers(*docsText);
    if (!docs) {
        parseOrRefuse(*docsText);  // a docs value that is not JSON makes the file no backup, like one that is
        throw UserError(kNotABackup);
    }
    if (const auto versionText = rawMember(*top, "version")) {
        const Json version = parseOrRefuse(*versionText);
        if (!version.is_null()) {
            if (!version.is_number()) throw JsonError("the backup's version is not a number");
            if (version.get<double>() > kBackupVersion) throw UserError(kNewerBackup);
        }
    }
    for (const auto& [name, value] : *docs) {
        if (!isBackupDocName(name)) throw UserError(kUnexpectedFile, {{"name", name}});
    }

    // Everything that could refuse the backup is tried before the data folder is touched. Each document is
    // checked and written into the staging folder at once and its text let go, so that a restore holds about
    // one document besides the backup, not every document of it at once.
    const LocalTime now = clock_();
    DataFolder staged = stagingFolderFor(folder_, now);
    try {
        staged.directory();
        std::set<std::string> restored;
        DocParser parser;
        for (const auto& [name, raw] : *docs) {
            // A document in the form the program writes is checked as the load reads it and written as it
            // stands: the bytes are those encodeJson would make of it.
            if (isWrittenJson(raw)) {
                if (raw.size() > kMaxDocumentBytes) throw UserError(kDocTooLarge, {{"name", name}});
                try {
                    checkAsLoaded(parser, name, raw, now);
                } catch (const JsonError&) {
                    throw UserError(kDocDamaged, {{"name", name}});
                }
                staged.writeText(name, raw);
                restored.insert(name);
                continue;
            }
            std::string encoded;
            {
                const Json doc = parseOrRefuse(raw);
                encoded = encodeJson(doc);
                if (encoded.size() > kMaxDocumentBytes) throw UserError(kDocTooLarge, {{"name", name}});
                try {
                    DataSet scratch;
                    readAnyDoc(scratch, name, doc, now);
                } catch (const JsonError&) {
                    throw UserError(kDocDamaged, {{"name", name}});
                }
            }
            staged.writeText(name, encoded);
            restored.insert(name);
        }
        // A document the backup does not hold stays as it was.
        carryOverDocuments(folder_, staged, restored);
        writeFileDurably(staged.path() / kRestoreCompleteMarker, "");
        syncFolder(staged.path());
        swapInFolder(folder_, staged, now);
    } catch (...) {
        // Without a data folder (both moves of the swap failed) the complete staging folder is the data that
        // the next start puts in place.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(folder_.path(), ec))) removeQuietly(staged.path());
        throw;
    }

    // The restored folder is the data folder now: the restore is done, whatever follows. Nothing this store
    // knew of the old folder holds for the new one.
    removeLeftover(folder_.path() / kRestoreCompleteMarker);
    forgetLoadedPeriods();
    unreadDocs_.clear();
    knownDocs_.clear();
    days_.clear();
    try {
        return loadAll(now);
    } catch (...) {
        distrustEverything();
        throw RestoredDataUnread(failureText(std::current_exception()));
    }
}

}  // namespace tessaro
