#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "app/data/backup_files.h"
#include "app/data/doc_readers.h"
#include "app/data/file_store.h"

namespace tessaro {

namespace {

// Joins `added` (in document order) to `list` at its front or end, then orders the whole list by time, oldest
// first, keeping the order of records with equal times: the result of a stable sort of the joined list.
template <class Record>
void joinInTimeOrder(std::list<Record>& list, std::list<Record> added, bool atFront) {
    const auto older = [](const Record& a, const Record& b) { return a.time < b.time; };
    if (!std::is_sorted(list.begin(), list.end(), older)) {
        list.splice(atFront ? list.begin() : list.end(), added);
        list.sort(older);
        return;
    }
    // The list is in order already: merging the sorted new records is the same stable sort, without
    // sorting the whole list again for every period.
    added.sort(older);
    if (added.empty() || list.empty()) {
        list.splice(list.end(), added);
    } else if (atFront) {
        if (older(list.front(), added.back())) {
            added.merge(list, older);
            list.swap(added);
        } else {
            list.splice(list.begin(),
                        added);  // all of it goes before the list: a day, month or year at a time
        }
    } else if (older(added.front(), list.back())) {
        list.merge(added, older);
    } else {
        list.splice(list.end(), added);
    }
}

}  // namespace

template <class Record>
std::optional<std::list<Record>> FileStore::readRecordsForLoad(const std::string& name) {
    DocText doc = folder_.read(name);
    if (doc.status == DocText::Status::missing || (doc.status == DocText::Status::read && doc.text.empty())) {
        markRead(name);
        return std::nullopt;
    }
    if (doc.status == DocText::Status::read) {
        std::unique_ptr<DocParser> own;
        DocParser* parser = loadParser_.get();
        if (parser == nullptr) parser = (own = std::make_unique<DocParser>()).get();
        try {
            if (auto records = parser->readList<Record>(doc.text)) return records;
        } catch (...) {
            markDamaged(name, DamagedDoc::How::unreadable);
            throw;
        }
    }
    markDamaged(name, DamagedDoc::How::unreadable);
    return std::nullopt;
}

template <class Record>
void FileStore::loadMapCollection(const std::string& name, OrderedMap<Record>& map) {
    std::optional<std::list<Record>> read = readRecordsForLoad<Record>(name);
    if (!read) return;
    // In document order; a later record with the same id replaces the earlier one, which then never
    // reaches memory.
    bool replaced = false;
    for (Record& record : *read) {
        const std::string id = record.id;
        if (map.contains(id)) replaced = true;
        map.put(id, std::move(record));
    }
    if (replaced) {
        markDamaged(name, DamagedDoc::How::partlyRead);
    } else {
        markRead(name);
    }
}

template <class Record, class Key>
std::optional<std::list<Record>> FileStore::readPeriod(std::set<Key>& loaded, const Key& key,
                                                       const std::string& name) {
    // Marked before the read: a period whose document fails stays marked, as one that is missing.
    if (!loaded.insert(key).second) return std::nullopt;
    return readRecordsForLoad<Record>(name);
}

void FileStore::loadSalesDay(DataSet& data, const std::string& day) {
    const std::string name = salesDocName(day);
    std::optional<std::list<Sale>> read = readPeriod<Sale>(loadedSalesDays_, day, name);
    if (!read) return;
    // A sale already in memory wins; sales repeated inside the document are all taken.
    std::unordered_map<std::string, bool> inMemory;
    for (const Sale& sale : *read) inMemory.emplace(sale.id, false);
    for (const Sale& sale : data.sales) {
        const auto found = inMemory.find(sale.id);
        if (found != inMemory.end()) found->second = true;
    }
    std::erase_if(*read, [&](const Sale& sale) { return inMemory.at(sale.id); });
    joinInTimeOrder(data.sales, std::move(*read), false);
    markRead(name);
}

// Moves and entries of a period go, in document order, before the records in memory.
void FileStore::loadMovesMonth(DataSet& data, const std::string& month) {
    const std::string name = movesDocName(month);
    if (auto read = readPeriod<StockMove>(loadedMoveMonths_, month, name)) {
        joinInTimeOrder(data.moves, std::move(*read), true);
        markRead(name);
    }
}

void FileStore::loadEntriesYear(DataSet& data, const std::string& year) {
    const std::string name = entriesDocName(year);
    if (auto read = readPeriod<AccountEntry>(loadedEntryYears_, year, name)) {
        joinInTimeOrder(data.entries, std::move(*read), true);
        markRead(name);
    }
}

void FileStore::loadAttendanceYear(DataSet& data, int year) {
    const std::string name = attendanceDocName(year);
    auto read = readPeriod<AttendanceDay>(loadedAttendanceYears_, year, name);
    if (!read) return;
    // A day changed in memory wins over the same day in the document.
    std::unordered_set<std::string> keys;
    bool twice = false;
    for (AttendanceDay& day : *read) {
        const std::string key = attendanceKey(day.classId, day.date);
        if (!keys.insert(key).second) twice = true;
        if (!data.attendance.contains(key)) data.attendance.put(key, std::move(day));
    }
    if (twice) {
        markDamaged(name, DamagedDoc::How::partlyRead);
    } else {
        markRead(name);
    }
}

void FileStore::loadSalesRange(DataSet& data, const LocalTime& from, const LocalTime& to) {
    const std::string first = isoDate(from);
    const std::string last = isoDate(to);
    // A sale made while the range loads may add a day; walk the list as it was.
    const std::vector<std::string> days = days_;
    for (const std::string& day : days) {
        if (day >= first && day <= last) loadSalesDay(data, day);
    }
}

template <class Read>
void FileStore::loadCollection(const std::string& name, Read read) {
    if (const std::optional<Json> doc = readForLoad(name)) {
        if (read(*doc)) {
            markRead(name);
        } else {
            markDamaged(name, DamagedDoc::How::partlyRead);
        }
    }
}

void FileStore::loadCollections(DataSet& data, const LocalTime& now) {
    loadCollection("settings.json", [&](const Json& doc) {
        readSettingsDoc(data, doc);
        return true;
    });
    loadMapCollection("products.json", data.products);
    loadMapCollection("customers.json", data.students);
    loadMapCollection("suppliers.json", data.suppliers);
    loadCollection("counters.json", [&](const Json& doc) {
        readCountersDoc(data, doc);
        return true;
    });
    if (auto read = readRecordsForLoad<Shift>("shifts.json")) {
        data.shifts = std::move(*read);
        markRead("shifts.json");
    }
    loadCollection("held.json", [&](const Json& doc) {
        data.heldBills = readHeldBillsDoc(doc, now);
        return true;
    });
    loadMapCollection("staff.json", data.staff);
    loadMapCollection("classes.json", data.classes);
    if (auto read = readRecordsForLoad<FeeCharge>("charges.json")) {
        data.charges = std::move(*read);
        markRead("charges.json");
    }
    loadMapCollection("exams.json", data.exams);
}

std::vector<std::string> FileStore::salesDaysInFolder() const {
    std::vector<std::string> days;
    for (const std::string& name : folder_.documentNames()) {
        if (auto day = salesDayOfDocName(name)) days.push_back(std::move(*day));
    }
    return days;  // sorted, as the names are
}

void FileStore::loadDays() {
    days_.clear();
    if (const std::optional<Json> doc = readForLoad("days.json")) {
        days_ = readDaysDoc(*doc);
        markRead("days.json");
        return;
    }
    // Without a readable list the sales documents themselves say which days there are.
    days_ = salesDaysInFolder();
}

void FileStore::forgetLoadedPeriods() {
    loadedSalesDays_.clear();
    loadedMoveMonths_.clear();
    loadedEntryYears_.clear();
    loadedAttendanceYears_.clear();
}

void FileStore::distrustEverything() {
    // Nothing on disk is in memory now, whether or not the folder can be listed.
    knownDocs_.clear();
    forgetLoadedPeriods();
    try {
        for (const std::string& name : folder_.documentNames()) unreadDocs_.insert(name);
        std::vector<std::string> days = salesDaysInFolder();
        days.insert(days.end(), days_.begin(), days_.end());
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        days_ = std::move(days);
    } catch (...) {
        // The folder cannot be listed; the load's own failure is the one to report.
    }
}

DataSet FileStore::loadAll(const LocalTime& now) {
    unreadDocs_.clear();
    knownDocs_.clear();
    damaged_.clear();
    loadParser_ = std::make_shared<DocParser>();
    struct ParserGone {
        std::shared_ptr<DocParser>& parser;
        ~ParserGone() { parser.reset(); }
    } parserGone{loadParser_};
    try {
        recoverInterruptedRestore(folder_);
        recoverInterruptedCommit();
        DataSet data;
        loadCollections(data, now);
        loadDays();

        const std::string cutoff = isoDate(now.addDays(-92));
        const std::vector<std::string> days = days_;
        // Only these loads add sales to the fresh data set, so their ids are known without walking it; a sale
        // of an earlier day wins, sales repeated inside one document are all taken. The days are joined to
        // the list once: the same stable sort by time as joining them one by one.
        std::unordered_set<std::string> saleIds;
        std::list<Sale> recent;
        for (const std::string& day : days) {
            if (day < cutoff) continue;
            const std::string name = salesDocName(day);
            std::optional<std::list<Sale>> read = readPeriod<Sale>(loadedSalesDays_, day, name);
            if (!read) continue;
            std::erase_if(*read, [&](const Sale& sale) { return saleIds.count(sale.id) != 0; });
            for (const Sale& sale : *read) saleIds.insert(sale.id);
            recent.splice(recent.end(), *read);
            markRead(name);
        }
        joinInTimeOrder(data.sales, std::move(recent), false);

        loadAttendanceYear(data, now.year);
        loadAttendanceYear(data, now.year - 1);

        const LocalTime previousMonth = now.month == 1 ? LocalTime::date(now.year - 1, 12, 1)
                                                       : LocalTime::date(now.year, now.month - 1, 1);
        for (const LocalTime& t : {now, previousMonth}) {
            loadMovesMonth(data, isoMonth(t));
            loadEntriesYear(data, std::to_string(t.year));
        }
        return data;
    } catch (...) {
        distrustEverything();
        throw;
    }
}

}  // namespace tessaro
