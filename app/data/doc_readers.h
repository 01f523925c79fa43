#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"
#include "app/data/json.h"
#include "app/data/local_time.h"

namespace tessaro {

// How each stored document's value becomes records. The start-up load and the check of a backup before a
// restore read through these same functions, so a backup that passes its check loads. Each throws JsonError
// where a load must fail: an array element that is not an object, a strict field of the wrong kind, a days
// list that is not an array of texts.

// The elements of a collection or period document: an array of objects; any other value gives none.
std::vector<const Json*> docElements(const Json& doc);

// Records into a map by id, in document order; a later record with the same id replaces the earlier one.
// The number of records so replaced: records of the document that did not reach memory.
template <class Record>
std::size_t readIntoMap(OrderedMap<Record>& map, const Json& doc) {
    std::size_t replaced = 0;
    for (const Json* element : docElements(doc)) {
        Record record = Record::fromJson(*element);
        const std::string id = record.id;
        if (map.contains(id)) ++replaced;
        map.put(id, std::move(record));
    }
    return replaced;
}

// The records of a list document, in document order.
template <class Record>
std::list<Record> readList(const Json& doc) {
    std::list<Record> out;
    for (const Json* element : docElements(doc)) out.push_back(Record::fromJson(*element));
    return out;
}

// settings.json: read when it is an object; otherwise the settings stay.
void readSettingsDoc(DataSet& data, const Json& doc);
// counters.json: each member whose value is a number, truncated to a whole number.
void readCountersDoc(DataSet& data, const Json& doc);
// held.json, strictly; a bill without a time gets `now`.
std::list<Bill> readHeldBillsDoc(const Json& doc, const LocalTime& now);
// days.json: must be an array of texts.
std::vector<std::string> readDaysDoc(const Json& doc);

// Reads the document `name` (a name a backup may hold) into `data` as the start-up load would; period
// documents are read into their lists as they stand.
void readAnyDoc(DataSet& data, std::string_view name, const Json& doc, const LocalTime& now);

// True when the document's value has the shape its readers take (an object for settings and counters, an
// array for the others but days.json, whose wrong shape fails the load). A document of another shape loads as
// nothing, so its content never reaches memory.
bool hasDocShape(std::string_view name, const Json& doc);

}  // namespace tessaro
