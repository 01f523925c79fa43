#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/data/backup_files.h"
#include "app/data/doc_parse.h"
#include "app/data/doc_readers.h"
#include "app/data/file_store.h"

namespace tessaro {

namespace {

// Orders the list by time, oldest first, keeping the order of records with equal times, as list::sort does;
// the times are sorted side by side in one array, which is many times quicker than sorting the list's nodes
// where they lie in memory.
template <class Record>
void sortByTime(std::list<Record>& list) {
    using Node = typename std::list<Record>::iterator;
    std::vector<std::pair<LocalTime, Node>> order;
    order.reserve(list.size());
    for (auto it = list.begin(); it != list.end(); ++it) order.emplace_back(it->time, it);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, node] : order) list.splice(list.end(), list, node);
}

// Joins `added` (in document order) to `list` at its front or end, then orders the whole list by time, oldest
// first, keeping the order of records with equal times: the result of a stable sort of the joined list.
template <class Record>
void joinInTimeOrder(std::list<Record>& list, std::list<Record> added, bool atFront) {
    const auto older = [](const Record& a, const Record& b) { return a.time < b.time; };
    if (!std::is_sorted(list.begin(), list.end(), older)) {
        list.splice(atFront ? list.begin() : list.end(), added);
        sortByTime(list);
        return;
    }
    // The list is in order already: merging the sorted new records is the same stable sort, without
    // sorting the whole list again for every period.
    // Documents hold their records in time order, so this is a check far more often than a sort.
    if (!std::is_sorted(added.begin(), added.end(), older)) sortByTime(added);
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

// Whether two of the lists may hold a record of the same id. An id's hash stands for it: lists without two
// equal hashes hold no id twice, which is nearly always so and costs a sort of numbers, not a set of texts.
template <class Record>
bool idsRepeatAcrossLists(const std::vector<std::list<Record>>& lists) {
    std::vector<std::pair<std::size_t, std::size_t>> hashes;  // the id's hash, the list
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (const Record& record : lists[i]) hashes.emplace_back(std::hash<std::string>()(record.id), i);
    }
    std::sort(hashes.begin(), hashes.end());
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        if (hashes[i].first == hashes[i - 1].first && hashes[i].second != hashes[i - 1].second) return true;
    }
    return false;
}

// The year, month and day of a period's key ("2024", "2024-03" or "2024-03-11"); 0 for the parts it lacks.
struct PeriodKey {
    int year = 0;
    int month = 0;
    int day = 0;
};

int keyPart(std::string_view key, std::size_t at, std::size_t length) {
    int value = 0;
    if (key.size() < at + length) return 0;
    std::from_chars(key.data() + at, key.data() + at + length, value);
    return value;
}

PeriodKey periodKeyOf(std::string_view key) {
    return PeriodKey{keyPart(key, 0, 4), keyPart(key, 5, 2), keyPart(key, 8, 2)};
}

bool inPeriod(const LocalTime& t, const PeriodKey& period) {
    return t.year == period.year && (period.month == 0 || t.month == period.month) &&
           (period.day == 0 || t.day == period.day);
}

// A record of another period inside a period's document stays in memory, but the next write of the period
// writes only its own records: the document counts as partly read, so that its file is set aside first.
template <class Record>
bool allInPeriod(const std::list<Record>& records, std::string_view key) {
    const PeriodKey period = periodKeyOf(key);
    return std::all_of(records.begin(), records.end(),
                       [&](const Record& record) { return inPeriod(record.time, period); });
}

}  // namespace

struct FileStore::LoadScratch {
    DocParser parser;
    ReadBuffer buffer;
};

template <class Record>
std::optional<std::list<Record>> FileStore::readRecordsForLoad(const std::string& name) {
    std::unique_ptr<LoadScratch> own;
    LoadScratch* scratch = loadScratch_.get();
    if (scratch == nullptr) scratch = (own = std::make_unique<LoadScratch>()).get();
    const DocText::Status status = folder_.readInto(name, scratch->buffer);
    if (status == DocText::Status::missing ||
        (status == DocText::Status::read && scratch->buffer.text().empty())) {
        markRead(name);
        return std::nullopt;
    }
    if (status == DocText::Status::read) {
        try {
            if (auto records = scratch->parser.readList<Record>(scratch->buffer)) return records;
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
    const bool whole = allInPeriod(*read, day);
    // A sale already in memory came from another day's document: this document's copy never reaches memory.
    const std::size_t dropped = std::erase_if(*read, [&](const Sale& sale) { return inMemory.at(sale.id); });
    joinInTimeOrder(data.sales, std::move(*read), false);
    if (whole && dropped == 0) {
        markRead(name);
    } else {
        markDamaged(name, DamagedDoc::How::partlyRead);
    }
}

// Moves and entries of a period go, in document order, before the records in memory.
void FileStore::loadMovesMonth(DataSet& data, const std::string& month) {
    const std::string name = movesDocName(month);
    if (auto read = readPeriod<StockMove>(loadedMoveMonths_, month, name)) {
        const bool whole = allInPeriod(*read, month);
        joinInTimeOrder(data.moves, std::move(*read), true);
        if (whole) {
            markRead(name);
        } else {
            markDamaged(name, DamagedDoc::How::partlyRead);
        }
    }
}

void FileStore::loadEntriesYear(DataSet& data, const std::string& year) {
    const std::string name = entriesDocName(year);
    if (auto read = readPeriod<AccountEntry>(loadedEntryYears_, year, name)) {
        const bool whole = allInPeriod(*read, year);
        joinInTimeOrder(data.entries, std::move(*read), true);
        if (whole) {
            markRead(name);
        } else {
            markDamaged(name, DamagedDoc::How::partlyRead);
        }
    }
}

void FileStore::loadAttendanceYear(DataSet& data, int year) {
    const std::string name = attendanceDocName(year);
    auto read = readPeriod<AttendanceDay>(loadedAttendanceYears_, year, name);
    if (!read) return;
    // A day changed in memory wins over the same day in the document.
    bool twice = false;
    const std::string prefix = std::to_string(year) + "-";
    // A day given twice in the document is found by its key's hash first, as with the sales' ids: a set of
    // the year's keys would be tens of thousands of texts made and let go at every start.
    std::vector<std::size_t> hashes;
    hashes.reserve(read->size());
    std::string key;
    for (const AttendanceDay& day : *read) {
        key.assign(day.classId).append("|").append(day.date);
        hashes.push_back(std::hash<std::string>()(key));
        if (!day.date.starts_with(prefix)) twice = true;  // another year's day: not written back here
    }
    std::sort(hashes.begin(), hashes.end());
    if (std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end()) {
        std::unordered_set<std::string> keys;
        for (const AttendanceDay& day : *read) {
            if (!keys.insert(attendanceKey(day.classId, day.date)).second) twice = true;
        }
    }
    for (AttendanceDay& day : *read) {
        key.assign(day.classId).append("|").append(day.date);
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
    loadScratch_ = std::make_shared<LoadScratch>();
    struct ScratchGone {
        std::shared_ptr<LoadScratch>& scratch;
        ~ScratchGone() { scratch.reset(); }
    } scratchGone{loadScratch_};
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
        std::vector<std::list<Sale>> read;
        std::vector<std::string> readNames;
        std::vector<bool> whole;
        for (const std::string& day : days) {
            if (day < cutoff) continue;
            const std::string name = salesDocName(day);
            std::optional<std::list<Sale>> sales = readPeriod<Sale>(loadedSalesDays_, day, name);
            if (!sales) continue;
            whole.push_back(allInPeriod(*sales, day));
            read.push_back(std::move(*sales));
            readNames.push_back(name);
        }
        if (idsRepeatAcrossLists(read)) {
            std::unordered_set<std::string> saleIds;
            for (std::size_t i = 0; i < read.size(); ++i) {
                const std::size_t dropped =
                    std::erase_if(read[i], [&](const Sale& sale) { return saleIds.count(sale.id) != 0; });
                if (dropped != 0) whole[i] = false;
                for (const Sale& sale : read[i]) saleIds.insert(sale.id);
            }
        }
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (whole[i]) {
                markRead(readNames[i]);
            } else {
                markDamaged(readNames[i], DamagedDoc::How::partlyRead);
            }
        }
        std::list<Sale> recent;
        for (std::list<Sale>& sales : read) recent.splice(recent.end(), sales);
        joinInTimeOrder(data.sales, std::move(recent), false);

        loadAttendanceYear(data, now.year);
        loadAttendanceYear(data, now.year - 1);

        const LocalTime previousMonth = now.month == 1 ? LocalTime::date(now.year - 1, 12, 1)
                                                       : LocalTime::date(now.year, now.month - 1, 1);
        for (const LocalTime& t : {now, previousMonth}) {
            loadMovesMonth(data, isoMonth(t));
            loadEntriesYear(data, std::to_string(t.year));
        }
        // A document missing beside a copy set aside (left so by an older version whose write after the
        // set-aside failed) is warned of at every start until the document is there again.
        for (const std::string& name : folder_.setAsideWithoutDocument()) {
            const auto same = [&](const DamagedDoc& d) { return d.name == name; };
            if (std::none_of(damaged_.begin(), damaged_.end(), same))
                damaged_.push_back(DamagedDoc{name, DamagedDoc::How::unreadable});
        }
        return data;
    } catch (...) {
        distrustEverything();
        throw;
    }
}

}  // namespace tessaro
