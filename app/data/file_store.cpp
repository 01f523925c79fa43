#include "app/data/file_store.h"

#include <algorithm>
#include <iterator>

#include "app/data/backup_files.h"
#include "app/data/doc_readers.h"

namespace tessaro {

namespace {

template <class Map>
Json mapArray(const Map& map) {
    Json out = Json::array();
    for (const auto& entry : map) out.push_back(entry.second.toJson());
    return out;
}

template <class List, class Keep>
Json listArray(const List& list, Keep keep) {
    Json out = Json::array();
    for (const auto& record : list) {
        if (keep(record)) out.push_back(record.toJson());
    }
    return out;
}

template <class List>
Json listArray(const List& list) {
    return listArray(list, [](const auto&) { return true; });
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
    unreadDocs_.insert(name);
    return std::nullopt;
}

void FileStore::writeGuarded(std::string_view name, const std::string& text) {
    checkDocName(name);
    if (text.size() > kMaxDocumentBytes) throw DocumentTooLarge();
    const std::string key(name);
    if (unreadDocs_.count(key) != 0) {
        folder_.setAside(name, clock_());
        unreadDocs_.erase(key);
    }
    folder_.writeText(name, text);
}

void FileStore::writeDoc(std::string_view name, const Json& value) {
    writeGuarded(name, encodeJson(value));
}

void FileStore::saveSettings(const DataSet& data) {
    writeDoc("settings.json", data.settings.toJson());
}
void FileStore::saveProducts(const DataSet& data) {
    writeDoc("products.json", mapArray(data.products));
}
void FileStore::saveStudents(const DataSet& data) {
    writeDoc("customers.json", mapArray(data.students));
}
void FileStore::saveSuppliers(const DataSet& data) {
    writeDoc("suppliers.json", mapArray(data.suppliers));
}
void FileStore::saveStaff(const DataSet& data) {
    writeDoc("staff.json", mapArray(data.staff));
}
void FileStore::saveClasses(const DataSet& data) {
    writeDoc("classes.json", mapArray(data.classes));
}
void FileStore::saveExams(const DataSet& data) {
    writeDoc("exams.json", mapArray(data.exams));
}
void FileStore::saveHeldBills(const DataSet& data) {
    writeDoc("held.json", listArray(data.heldBills));
}
void FileStore::saveCharges(const DataSet& data) {
    writeDoc("charges.json", listArray(data.charges));
}

void FileStore::saveCounters(const DataSet& data) {
    Json out = Json::object();
    for (const auto& [name, value] : data.counters) out[name] = value;
    writeDoc("counters.json", out);
}

void FileStore::saveShifts(const DataSet& data) {
    const std::size_t skip = data.shifts.size() > kMaxSavedShifts ? data.shifts.size() - kMaxSavedShifts : 0;
    Json out = Json::array();
    for (auto it = std::next(data.shifts.begin(), static_cast<std::ptrdiff_t>(skip)); it != data.shifts.end();
         ++it) {
        out.push_back(it->toJson());
    }
    writeDoc("shifts.json", out);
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
    const std::string day = isoDate(time);
    loadBeforeSave([&] { loadSalesDay(data, day); });
    if (std::find(days_.begin(), days_.end(), day) == days_.end()) {
        // The list is written first and kept only once written: a day is never on disk without being listed.
        std::vector<std::string> days = days_;
        days.push_back(day);
        std::sort(days.begin(), days.end());
        writeDoc("days.json", Json(days));
        days_ = std::move(days);
    }
    writeDoc(salesDocName(day), listArray(data.sales, [&](const Sale& s) { return isoDate(s.time) == day; }));
}

void FileStore::saveMovesMonth(DataSet& data, const LocalTime& time) {
    const std::string month = isoMonth(time);
    loadBeforeSave([&] { loadMovesMonth(data, month); });
    writeDoc(movesDocName(month),
             listArray(data.moves, [&](const StockMove& m) { return isoMonth(m.time) == month; }));
}

void FileStore::saveEntriesYear(DataSet& data, const LocalTime& time) {
    const std::string year = std::to_string(time.year);
    loadBeforeSave([&] { loadEntriesYear(data, year); });
    writeDoc(entriesDocName(year),
             listArray(data.entries, [&](const AccountEntry& e) { return e.time.year == time.year; }));
}

void FileStore::saveAttendanceYear(DataSet& data, int year) {
    loadBeforeSave([&] { loadAttendanceYear(data, year); });
    const std::string prefix = std::to_string(year) + "-";
    Json out = Json::array();
    for (const auto& entry : data.attendance) {
        if (entry.second.date.starts_with(prefix)) out.push_back(entry.second.toJson());
    }
    writeDoc(attendanceDocName(year), out);
}

void FileStore::save(DataSet& data, const DocRef& doc) {
    using Kind = DocRef::Kind;
    switch (doc.kind) {
        case Kind::settings:
            return saveSettings(data);
        case Kind::products:
            return saveProducts(data);
        case Kind::students:
            return saveStudents(data);
        case Kind::suppliers:
            return saveSuppliers(data);
        case Kind::counters:
            return saveCounters(data);
        case Kind::shifts:
            return saveShifts(data);
        case Kind::heldBills:
            return saveHeldBills(data);
        case Kind::staff:
            return saveStaff(data);
        case Kind::classes:
            return saveClasses(data);
        case Kind::charges:
            return saveCharges(data);
        case Kind::exams:
            return saveExams(data);
        case Kind::salesDay:
            return saveSalesDay(data, doc.period);
        case Kind::movesMonth:
            return saveMovesMonth(data, doc.period);
        case Kind::entriesYear:
            return saveEntriesYear(data, doc.period);
        case Kind::attendanceYear:
            return saveAttendanceYear(data, doc.period.year);
    }
}

void FileStore::save(DataSet& data, const DocRefs& docs) {
    for (const DocRef& doc : docs) save(data, doc);
}

}  // namespace tessaro
