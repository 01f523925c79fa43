#include "app/data/file_store.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "app/data/backup_files.h"
#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"
#include "app/data/side_by_side.h"

namespace tessaro {

namespace {

const auto keepAll = [](const auto&) { return true; };

template <class Map, class Keep>
std::string mapArray(const Map& map, Keep keep, std::string buffer = {}) {
    return listDocText(
        map, [](const auto& entry) -> const auto& { return entry.second; }, keep, std::move(buffer));
}

template <class List, class Keep>
std::string listArray(const List& list, Keep keep, std::string buffer = {}) {
    return listDocText(
        list, [](const auto& record) -> const auto& { return record; }, keep, std::move(buffer));
}

// A collection document's text, straight from the records where they have a writer.
std::string collectionText(const DataSet& data, DocRef::Kind kind, std::string buffer = {}) {
    using Kind = DocRef::Kind;
    switch (kind) {
        case Kind::settings:
            return encodeJson(data.settings.toJson());
        case Kind::products:
            return mapArray(data.products, keepAll, std::move(buffer));
        case Kind::students:
            return mapArray(data.students, keepAll, std::move(buffer));
        case Kind::suppliers:
            return mapArray(data.suppliers, keepAll, std::move(buffer));
        case Kind::staff:
            return mapArray(data.staff, keepAll, std::move(buffer));
        case Kind::classes:
            return mapArray(data.classes, keepAll, std::move(buffer));
        case Kind::exams:
            return mapArray(data.exams, keepAll, std::move(buffer));
        case Kind::heldBills: {
            Json out = Json::array();
            for (const Bill& bill : data.heldBills) out.push_back(bill.toJson());
            return encodeJson(out);
        }
        case Kind::charges:
            return listArray(data.charges, keepAll, std::move(buffer));
        case Kind::counters: {
            Json out = Json::object();
            for (const auto& [name, value] : data.counters) out[name] = value;
            return encodeJson(out);
        }
        case Kind::shifts: {
            const std::size_t kept = FileStore::kMaxSavedShifts;
            const std::size_t skip = data.shifts.size() > kept ? data.shifts.size() - kept : 0;
            return listArray(
                std::ranges::subrange(std::next(data.shifts.begin(), static_cast<std::ptrdiff_t>(skip)),
                                      data.shifts.end()),
                keepAll, std::move(buffer));
        }
        default:
            throw std::logic_error("not a collection document");
    }
}

// A document's text from the data set, its period loaded already.
std::string documentText(const DataSet& data, const DocRef& doc, std::string buffer) {
    using Kind = DocRef::Kind;
    const LocalTime& period = doc.period;
    switch (doc.kind) {
        case Kind::salesDay:
            // The day's numbers, not its text: writing out the date of every sale in memory cost more than
            // the durable write of the day itself.
            return listArray(
                data.sales,
                [&](const Sale& s) {
                    return s.time.day == period.day && s.time.month == period.month &&
                           s.time.year == period.year;
                },
                std::move(buffer));
        case Kind::movesMonth:
            return listArray(
                data.moves,
                [&](const StockMove& m) {
                    return m.time.month == period.month && m.time.year == period.year;
                },
                std::move(buffer));
        case Kind::entriesYear:
            return listArray(
                data.entries, [&](const AccountEntry& e) { return e.time.year == period.year; },
                std::move(buffer));
        case Kind::attendanceYear: {
            const std::string prefix = std::to_string(period.year) + "-";
            return mapArray(
                data.attendance, [&](const AttendanceDay& day) { return day.date.starts_with(prefix); },
                std::move(buffer));
        }
        default:
            return collectionText(data, doc.kind, std::move(buffer));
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
}

void FileStore::markDamaged(const std::string& name, DamagedDoc::How how) {
    unreadDocs_.insert(name);
    knownDocs_.erase(name);
    const auto same = [&](const DamagedDoc& d) { return d.name == name; };
    if (std::none_of(damaged_.begin(), damaged_.end(), same)) damaged_.push_back(DamagedDoc{name, how});
}

void FileStore::writeDoc(std::string_view name, const Json& value) {
    commit({PlannedDoc{std::string(name), encodeJson(value)}});
}

void FileStore::writeCollection(const DataSet& data, DocRef::Kind kind) {
    const DocRef doc = DocRef::of(kind);
    commit({PlannedDoc{doc.docName(), collectionText(data, kind)}});
}

void FileStore::saveSettings(const DataSet& data) {
    writeCollection(data, DocRef::Kind::settings);
}
void FileStore::saveProducts(const DataSet& data) {
    writeCollection(data, DocRef::Kind::products);
}
void FileStore::saveStudents(const DataSet& data) {
    writeCollection(data, DocRef::Kind::students);
}
void FileStore::saveSuppliers(const DataSet& data) {
    writeCollection(data, DocRef::Kind::suppliers);
}
void FileStore::saveStaff(const DataSet& data) {
    writeCollection(data, DocRef::Kind::staff);
}
void FileStore::saveClasses(const DataSet& data) {
    writeCollection(data, DocRef::Kind::classes);
}
void FileStore::saveExams(const DataSet& data) {
    writeCollection(data, DocRef::Kind::exams);
}
void FileStore::saveHeldBills(const DataSet& data) {
    writeCollection(data, DocRef::Kind::heldBills);
}
void FileStore::saveCharges(const DataSet& data) {
    writeCollection(data, DocRef::Kind::charges);
}
void FileStore::saveCounters(const DataSet& data) {
    writeCollection(data, DocRef::Kind::counters);
}
void FileStore::saveShifts(const DataSet& data) {
    writeCollection(data, DocRef::Kind::shifts);
}

template <class Load>
void FileStore::loadBeforeSave(Load load) {
    try {
        load();
    } catch (const JsonError&) {
        // The document stays unread, so the write that follows sets it aside whole.
    }
}

void FileStore::saveSalesDay(DataSet& data, const LocalTime& time) {
    save(data, DocRef::salesDay(time));
}
void FileStore::saveMovesMonth(DataSet& data, const LocalTime& time) {
    save(data, DocRef::movesMonth(time));
}
void FileStore::saveEntriesYear(DataSet& data, const LocalTime& time) {
    save(data, DocRef::entriesYear(time));
}
void FileStore::saveAttendanceYear(DataSet& data, int year) {
    save(data, DocRef::attendanceYear(year));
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

std::string FileStore::takeSpareText(const std::string& name) {
    const auto same = [&](const PlannedDoc& d) { return d.name == name; };
    const auto found = std::find_if(spareTexts_.begin(), spareTexts_.end(), same);
    if (found == spareTexts_.end()) return {};
    std::string text = std::move(found->text);
    spareTexts_.erase(found);
    return text;
}

void FileStore::keepSpareText(PlannedDoc doc) {
    const auto same = [&](const PlannedDoc& d) { return d.name == doc.name; };
    spareTexts_.erase(std::remove_if(spareTexts_.begin(), spareTexts_.end(), same), spareTexts_.end());
    if (spareTexts_.size() == kSpareTexts) spareTexts_.erase(spareTexts_.begin());
    spareTexts_.push_back(std::move(doc));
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
    // The data does not change from here to the commit: the documents' texts are written side by side.
    std::vector<std::string> texts;
    for (const std::string& name : names) texts.push_back(takeSpareText(name));
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < unique.size(); ++i) {
        tasks.push_back(
            [&data, &unique, &texts, i] { texts[i] = documentText(data, unique[i], std::move(texts[i])); });
    }
    runSideBySide(tasks);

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
        plan.push_back(PlannedDoc{std::move(names[i]), std::move(texts[i])});
    }
    if (days) plan.insert(plan.begin(), PlannedDoc{"days.json", encodeJson(Json(*days))});
    // The texts' buffers are kept for the next save of the same documents, written or not.
    struct KeepBuffers {
        FileStore& store;
        std::vector<PlannedDoc>& plan;
        ~KeepBuffers() {
            for (PlannedDoc& doc : plan) store.keepSpareText(std::move(doc));
        }
    } keep{*this, plan};
    commit(plan);
    if (days) days_ = std::move(*days);
}

}  // namespace tessaro
