/*
 * Moves parsed JSON documents into a DataSet, with readAnyDoc choosing the reader by the
 * document's name. The readers treat a wrong shape differently: settings and counters leave the
 * data as it was, while a malformed days list throws JsonError. hasDocShape answers the shape
 * question by name alone, without reading any records.
 */
#include "app/data/doc_readers.h"

#include "app/data/backup_files.h"

namespace tessaro {

std::vector<const Json*> docElements(const Json& doc) {
    return parseMapList(&doc);
}

void readSettingsDoc(DataSet& data, const Json& doc) {
    if (doc.is_object()) data.settings = Settings::fromJson(doc);
}

void readCountersDoc(DataSet& data, const Json& doc) {
    if (!doc.is_object()) return;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Counters merge into those already held: {"a": 5, "b": "x"} puts 5 under a and leaves b
        // untouched, since text is not converted.
        if (it.value().is_number()) data.counters.put(it.key(), jsonInt(&it.value()));
    }
}

std::list<Bill> readHeldBillsDoc(const Json& doc, const LocalTime& now) {
    std::list<Bill> out;
    for (const Json* element : docElements(doc)) out.push_back(Bill::fromJson(*element, now));
    return out;
}

std::vector<std::string> readDaysDoc(const Json& doc) {
    if (!doc.is_array()) throw JsonError("days.json is not a list of days");
    std::vector<std::string> days;
    days.reserve(doc.size());
    for (const Json& day : doc) {
        // One bad element discards the whole list, so a caller never gets part of the days.
        if (!day.is_string()) throw JsonError("days.json holds a day that is not a text");
        days.push_back(day.get<std::string>());
    }
    return days;
}

bool hasDocShape(std::string_view name, const Json& doc) {
    if (name == "settings.json" || name == "counters.json") return doc.is_object();
    if (name == "days.json") return true;  // a days list of another shape fails the load instead
    return doc.is_array();
}

void readAnyDoc(DataSet& data, std::string_view name, const Json& doc, const LocalTime& now) {
    if (name == "settings.json") {
        readSettingsDoc(data, doc);
    } else if (name == "products.json") {
        readIntoMap(data.products, doc);
    } else if (name == "customers.json") {
        readIntoMap(data.students, doc);
    } else if (name == "suppliers.json") {
        readIntoMap(data.suppliers, doc);
    } else if (name == "counters.json") {
        readCountersDoc(data, doc);
    } else if (name == "shifts.json") {
        data.shifts = readList<Shift>(doc);
    } else if (name == "held.json") {
        data.heldBills = readHeldBillsDoc(doc, now);
    } else if (name == "days.json") {
        // The returned days are dropped; the call matters here only because it throws on a
        // malformed list.
        readDaysDoc(doc);
    } else if (name == "staff.json") {
        readIntoMap(data.staff, doc);
    } else if (name == "classes.json") {
        readIntoMap(data.classes, doc);
    } else if (name == "charges.json") {
        data.charges = readList<FeeCharge>(doc);
    } else if (name == "exams.json") {
        readIntoMap(data.exams, doc);
    } else if (name.starts_with("sales-")) {
        // Assignment replaces the list, so a second sales document read into the same DataSet
        // drops the first one's records; attendance below adds by key instead.
        data.sales = readList<Sale>(doc);
    } else if (name.starts_with("moves-")) {
        data.moves = readList<StockMove>(doc);
    } else if (name.starts_with("entries-")) {
        data.entries = readList<AccountEntry>(doc);
    } else if (name.starts_with("attendance-")) {
        for (AttendanceDay& day : readList<AttendanceDay>(doc)) {
            // The key must be built before the move, which may empty the day's classId.
            const std::string key = attendanceKey(day.classId, day.date);
            data.attendance.put(key, std::move(day));
        }
    }
}

}  // namespace tessaro
