#include "app/data/file_store.h"

#include <algorithm>
#include <iterator>

#include "app/data/backup_files.h"
#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"

namespace tessaro {

namespace {

const auto keepAll = [](const auto&) { return true; };

template <class Map, class Keep>
std::string mapArray(const Map& map, Keep keep) {
    return listDocText(
        map, [](const auto& entry) -> const auto& { return entry.second; }, keep);
}

template <class Map>
std::string mapArray(const Map& map) {
    return mapArray(map, keepAll);
}

template <class List, class Keep>
std::string listArray(const List& list, Keep keep) {
    return listDocText(
        list, [](const auto& record) -> const auto& { return record; }, keep);
}

template <class List>
std::string listArray(const List& list) {
    return listArray(list, keepAll);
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
    writeGuarded("products.json", mapArray(data.products));
}
void FileStore::saveStudents(const DataSet& data) {
    writeGuarded("customers.json", mapArray(data.students));
}
void FileStore::saveSuppliers(const DataSet& data) {
    writeGuarded("suppliers.json", mapArray(data.suppliers));
}
void FileStore::saveStaff(const DataSet& data) {
    writeGuarded("staff.json", mapArray(data.staff));
}
void FileStore::saveClasses(const DataSet& data) {
    writeGuarded("classes.json", mapArray(data.classes));
}
void FileStore::saveExams(const DataSet& data) {
    writeGuarded("exams.json", mapArray(data.exams));
}
void FileStore::saveHeldBills(const DataSet& data) {
    Json out = Json::array();
    for (const Bill& bill : data.heldBills) out.push_back(bill.toJson());
    writeDoc("held.json", out);
}
void FileStore::saveCharges(const DataSet& data) {
    writeGuarded("charges.json", listArray(data.charges));
}

void FileStore::saveCounters(const DataSet& data) {
    Json out = Json::object();
    for (const auto& [name, value] : data.counters) out[name] = value;
    writeDoc("counters.json", out);
}

void FileStore::saveShifts(const DataSet& data) {
    const std::size_t skip = data.shifts.size() > kMaxSavedShifts ? data.shifts.size() - kMaxSavedShifts : 0;
    const std::ranges::subrange kept(std::next(data.shifts.begin(), static_cast<std::ptrdiff_t>(skip)),
                                     data.shifts.end());
    writeGuarded("shifts.json", listArray(kept));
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
    writeGuarded(salesDocName(day),
                 listArray(data.sales, [&](const Sale& s) { return isoDate(s.time) == day; }));
}

void FileStore::saveMovesMonth(DataSet& data, const LocalTime& time) {
    const std::string month = isoMonth(time);
    loadBeforeSave([&] { loadMovesMonth(data, month); });
    writeGuarded(movesDocName(month),
                 listArray(data.moves, [&](const StockMove& m) { return isoMonth(m.time) == month; }));
}

void FileStore::saveEntriesYear(DataSet& data, const LocalTime& time) {
    const std::string year = std::to_string(time.year);
    loadBeforeSave([&] { loadEntriesYear(data, year); });
    writeGuarded(entriesDocName(year),
                 listArray(data.entries, [&](const AccountEntry& e) { return e.time.year == time.year; }));
}

void FileStore::saveAttendanceYear(DataSet& data, int year) {
    loadBeforeSave([&] { loadAttendanceYear(data, year); });
    const std::string prefix = std::to_string(year) + "-";
    writeGuarded(attendanceDocName(year), mapArray(data.attendance, [&](const AttendanceDay& day) {
                     return day.date.starts_with(prefix);
                 }));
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
