#pragma once

#include <string>
#include <string_view>

#include "app/data/doc_readers.h"
#include "app/data/json.h"

namespace tessaro::test {

// What encodeJson writes for a stored document: its records read through the JSON tree and each record's
// toJson encoded back, in document order. The store writes record documents straight from the records, and
// must write exactly these bytes; the documents it still writes from a tree (settings, counters, days, held
// bills) are their tree's encoding.
inline std::string treeWrittenText(std::string_view name, std::string_view bytes) {
    const Json doc = parseJson(bytes);
    DataSet data;
    readAnyDoc(data, name, doc, LocalTime{});
    Json out = Json::array();
    const auto list = [&out](const auto& records) {
        for (const auto& record : records) out.push_back(record.toJson());
    };
    const auto map = [&out](const auto& records) {
        for (const auto& entry : records) out.push_back(entry.second.toJson());
    };
    if (name == "products.json") {
        map(data.products);
    } else if (name == "customers.json") {
        map(data.students);
    } else if (name == "suppliers.json") {
        map(data.suppliers);
    } else if (name == "staff.json") {
        map(data.staff);
    } else if (name == "classes.json") {
        map(data.classes);
    } else if (name == "exams.json") {
        map(data.exams);
    } else if (name == "shifts.json") {
        list(data.shifts);
    } else if (name == "charges.json") {
        list(data.charges);
    } else if (name.starts_with("sales-")) {
        list(data.sales);
    } else if (name.starts_with("moves-")) {
        list(data.moves);
    } else if (name.starts_with("entries-")) {
        list(data.entries);
    } else if (name.starts_with("attendance-")) {
        map(data.attendance);
    } else {
        return encodeJson(doc);
    }
    return encodeJson(out);
}

}  // namespace tessaro::test
