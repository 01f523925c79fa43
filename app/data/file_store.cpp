#include "app/data/file_store.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/data/backup_files.h"
#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"

namespace tessaro {

namespace {

const auto keepAll = [](const auto&) { return true; };
const auto entryValue = [](const auto& entry) -> const auto& {
    return entry.second;
};
const auto itself = [](const auto& record) -> const auto& {
    return record;
};

// The pieces of a period's records, which keep the period's list while they are written.
template <class Record>
std::unique_ptr<PiecedText> periodPieces(RecordIndex::Period<Record> period) {
    const std::vector<const Record*>& records = *period;
    return listDocPieces(
        records, [held = std::move(period)](const Record* record) -> const Record& { return *record; },
        keepAll);
}

// A list document's text in pieces, straight from the records; nothing for a document of another form.
// `doc` need not outlive the pieces; the data set must stay as it is until they are taken.
std::unique_ptr<PiecedText> documentPieces(const DataSet& data, const DocRef& doc) {
    using Kind = DocRef::Kind;
    const LocalTime period = doc.period;
    switch (doc.kind) {
        case Kind::products:
            return listDocPieces(data.products, entryValue, keepAll);
        case Kind::students:
            return listDocPieces(data.students, entryValue, keepAll);
        case Kind::suppliers:
            return listDocPieces(data.suppliers, entryValue, keepAll);
        case Kind::staff:
            return listDocPieces(data.staff, entryValue, keepAll);
        case Kind::classes:
            return listDocPieces(data.classes, entryValue, keepAll);
        case Kind::exams:
            return listDocPieces(data.exams, entryValue, keepAll);
        case Kind::charges:
            return listDocPieces(data.charges, itself, keepAll);
        case Kind::shifts: {
            const std::size_t kept = FileStore::kMaxSavedShifts;
            const std::size_t skip = data.shifts.size() > kept ? data.shifts.size() - kept : 0;
            return listDocPieces(
                std::ranges::subrange(std::next(data.shifts.begin(), static_cast<std::ptrdiff_t>(skip)),
                                      data.shifts.end()),
                itself, keepAll);
        }
        case Kind::salesDay:
            // The day's records from the index: walking every sale in memory for them cost more than the
            // durable write of the day itself. The pieces hold the list they were given.
            return periodPieces(data.salesOfDay(period));
        case Kind::movesMonth:
            return periodPieces(data.movesOfMonth(period));
        case Kind::entriesYear:
            return listDocPieces(data.entries, itself,
                                 [period](const AccountEntry& e) { return e.time.year == period.year; });
        case Kind::attendanceYear:
            return listDocPieces(data.attendance, entryValue,
                                 [prefix = std::to_string(period.year) + "-"](const AttendanceDay& day) {
                                     return day.date.starts_with(prefix);
                                 });
        default:
            return nullptr;
    }
}

// The text of a document that is no list of records.
std::string otherDocText(const DataSet& data, DocRef::Kind kind) {
    using Kind = DocRef::Kind;
    switch (kind) {
        case Kind::settings:
            return encodeJson(data.settings.toJson());
        case Kind::heldBills: {
            Json out = Json::array();
            for (const Bill& bill : data.heldBills) out.push_back(bill.toJson());
            return encodeJson(out);
        }
        case Kind::counters: {
            Json out = Json::object();
            for (const auto& [name, value] : data.counters) out[name] = value;
            return encodeJson(out);
        }
        default:
            throw std::logic_error("not a collection document");
    }
}

}  // namespace

FileStore::FileStore(DataFolder folder, Clock clock) : folder_(std::move(folder)), clock_(std::move(clock)) {}

std::optional<Json> FileStore::readDoc(std::string_view name) {
    DocText doc = folder_.read(name);
    if (doc.status != DocText::Status::read || doc.text.empty()) return std::nullopt;
    try {
        return parseJson(doc.text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::optional<Json> FileStore::readForLoad(const std::string& name) {
    DocText doc = folder_.read(name);
    if (doc.status == DocText::Status::missing || (doc.status == DocText::Status::read && doc.text.empty())) {
        markRead(name);
        return std::nullopt;
    }
    if (doc.status == DocText::Status::read) {
        try {
            Json value = parseJson(doc.text);
            if (hasDocShape(name, value)) return value;
        } catch (const JsonError&) {
        }
    }
    markDamaged(name, DamagedDoc::How::unreadable);
    return std::nullopt;
}

void FileStore::keepUnknownFile(const std::string& name) {
    if (knownDocs_.count(name) != 0) return;
    // A folder in the document's place is no document; the write fails on it and leaves it as it is.
    std::error_code ec;
    if (std::filesystem::symlink_status(folder_.fileFor(name), ec).type() ==
        std::filesystem::file_type::directory)
        return;
    folder_.setAside(name, clock_());
    unreadDocs_.erase(name);
    // Its bytes are safe in the copy: a write that fails now and is tried again makes no second copy.
    knownDocs_.insert(name);
}

void FileStore::markDamaged(const std::string& name, DamagedDoc::How how) {
    unreadDocs_.insert(name);
    knownDocs_.erase(name);
    const auto same = [&](const DamagedDoc& d) { return d.name == name; };
    if (std::none_of(damaged_.begin(), damaged_.end(), same)) damaged_.push_back(DamagedDoc{name, how});
}

void FileStore::writeDoc(std::string_view name, const Json& value) {
    std::vector<PlannedDoc> plan;
    plan.push_back(PlannedDoc{std::string(name), encodeJson(value), nullptr});
    commit(plan);
}

FileStore::PlannedDoc FileStore::planned(const DataSet& data, const DocRef& doc, std::string name) {
    std::unique_ptr<PiecedText> pieces = documentPieces(data, doc);
    std::string text = pieces ? std::string() : otherDocText(data, doc.kind);
    return PlannedDoc{std::move(name), std::move(text), std::move(pieces)};
}

template <class Load>
void FileStore::loadBeforeSave(Load load) {
    try {
        load();
    } catch (const JsonError&) {
        // The document stays unread, so the write that follows sets it aside whole.
    }
}

void FileStore::loadForSave(DataSet& data, const DocRef& doc) {
    using Kind = DocRef::Kind;
    switch (doc.kind) {
        case Kind::salesDay:
            return loadBeforeSave([&] { loadSalesDay(data, isoDate(doc.period)); });
        case Kind::movesMonth:
            return loadBeforeSave([&] { loadMovesMonth(data, isoMonth(doc.period)); });
        case Kind::entriesYear:
            return loadBeforeSave([&] { loadEntriesYear(data, std::to_string(doc.period.year)); });
        case Kind::attendanceYear:
            return loadBeforeSave([&] { loadAttendanceYear(data, doc.period.year); });
        default:
            return;
    }
}

void FileStore::save(DataSet& data, const DocRef& doc) {
    save(data, DocRefs{doc});
}

void FileStore::save(DataSet& data, const DocRefs& docs) {
    std::vector<DocRef> unique;
    std::vector<std::string> names;
    for (const DocRef& doc : docs) {
        std::string name = doc.docName();
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        unique.push_back(doc);
        names.push_back(std::move(name));
    }
    for (const DocRef& doc : unique) loadForSave(data, doc);
    // The data does not change from here to the end of the commit: the documents' pieces are written on
    // other threads while the first ones go to the disk.
    std::vector<PlannedDoc> plan;
    // The days list with a new day of sales added; kept only once the commit is on disk.
    std::optional<std::vector<std::string>> days;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        const DocRef& doc = unique[i];
        if (doc.kind == DocRef::Kind::salesDay) {
            const std::string day = isoDate(doc.period);
            const std::vector<std::string>& listed = days ? *days : days_;
            if (std::find(listed.begin(), listed.end(), day) == listed.end()) {
                std::vector<std::string> more = listed;
                more.push_back(day);
                std::sort(more.begin(), more.end());
                days = std::move(more);
            }
        }
        plan.push_back(planned(data, doc, std::move(names[i])));
    }
    if (days) plan.insert(plan.begin(), PlannedDoc{"days.json", encodeJson(Json(*days)), nullptr});
    commit(plan);
    if (days) days_ = std::move(*days);
}

}  // namespace tessaro
