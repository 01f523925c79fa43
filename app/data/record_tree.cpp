/*
 * Reads and writes the container members of records: lists of texts, exam marks by student and
 * subject, and attendance marks by student. A reader empties its target first, then skips entries
 * of the wrong shape, so a damaged entry does not cost the others.
 */
#include "app/data/record_tree.h"

namespace tessaro::schema {

void readTree(const Json* v, std::vector<std::string>& m, Texts) {
    m.clear();
    if (v == nullptr || !v->is_array()) return;
    for (const Json& element : *v) {
        std::string t = treeText(&element);
        // Empty texts are dropped, so ["a", "", "b"] gives two texts and positions may differ from
        // the stored list.
        if (!t.empty()) m.push_back(std::move(t));
    }
}

void readTree(const Json* v, tessaro::ExamMarks& m, ExamMarks) {
    m.clear();
    if (v == nullptr || !v->is_object()) return;
    for (const auto& [studentId, bySubject] : v->items()) {
        if (!bySubject.is_object()) continue;
        // Made before the subjects are read, so a student stored with an empty object keeps an
        // entry.
        auto& entry = m[toValidUtf8(studentId)];
        for (const auto& [subject, mark] : bySubject.items()) {
            if (const auto value = jsonOptionalDouble(&mark)) entry[toValidUtf8(subject)] = *value;
        }
    }
}

void readTree(const Json* v, MarkMap& m, Marks) {
    m.clear();
    if (v == nullptr || !v->is_object()) return;
    for (const auto& [studentId, code] : v->items()) {
        // A code that markFromCode does not know leaves the student without an entry, which means
        // not marked.
        if (const auto mark = markFromCode(jsonString(&code))) m[toValidUtf8(studentId)] = *mark;
    }
}

Json treeValue(const std::vector<std::string>& m, Texts) {
    Json out = Json::array();
    for (const auto& t : m) out.push_back(t);
    return out;
}

Json treeValue(const tessaro::ExamMarks& m, ExamMarks) {
    Json stored = Json::object();
    for (const auto& [studentId, bySubject] : m) {
        Json one = Json::object();
        for (const auto& [subject, mark] : bySubject) one[subject] = mark;
        stored[studentId] = std::move(one);
    }
    return stored;
}

Json treeValue(const MarkMap& m, Marks) {
    Json stored = Json::object();
    for (const auto& [studentId, mark] : m) stored[studentId] = std::string(markCode(mark));
    return stored;
}

}  // namespace tessaro::schema
