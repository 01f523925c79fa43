/*
 * Answers questions about the records in memory: sorted lists, product lookup and search, students
 * and exams by class, attendance counts. Each query walks the records anew and changes nothing, so
 * its result shows the data as it was at the call. Record lists hold pointers into the data set,
 * and a caller must not use one after its record is removed. The sorts are stable, so records that
 * compare equal keep the order in which the walk met them.
 */
#include "app/data/data_set.h"

#include <algorithm>

#include "app/data/text.h"

namespace tessaro {

namespace {

// Computes each key once and sorts the pairs, since building a lower-case text inside every
// comparison would repeat that work many times.
template <typename T, typename Key>
void sortByKey(std::vector<const T*>& items, Key key) {
    // decltype does not evaluate its expression, so naming front() here is fine even for an empty
    // list.
    std::vector<std::pair<decltype(key(*items.front())), const T*>> keyed;
    if (items.empty()) return;
    keyed.reserve(items.size());
    for (const T* item : items) keyed.emplace_back(key(*item), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = keyed[i].second;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::string attendanceKey(std::string_view classId, std::string_view date) {
    std::string key(classId);
    key.push_back('|');
    key.append(date);
    return key;
}

// The counters hold the last number given, so a start at 0 makes the first student number
// S-000001.
DataSet::DataSet() {
    counters.put("sale", 0);
    counters.put("refund", 0);
    counters.put("student", 0);
}

std::vector<const ClassGroup*> DataSet::classesSorted() const {
    std::vector<const ClassGroup*> out;
    out.reserve(classes.size());
    for (const auto& [id, c] : classes) out.push_back(&c);
    // Pairs compare their first part first: the label decides only between classes of equal order.
    sortByKey(out, [](const ClassGroup& c) { return std::make_pair(c.order, toLowerText(classLabel(c))); });
    return out;
}

std::vector<const StaffMember*> DataSet::activeStaffSorted() const {
    std::vector<const StaffMember*> out;
    for (const auto& [id, s] : staff) {
        if (s.active) out.push_back(&s);
    }
    sortByKey(out, [](const StaffMember& s) { return toLowerText(s.name); });
    return out;
}

const Product* DataSet::findProductByCode(std::string_view code) const {
    const std::string needle = toLowerText(trimText(code));
    // Without this, a blank code would match the first active product that has no barcode or no
    // SKU.
    if (needle.empty()) return nullptr;
    for (const auto& [id, p] : products) {
        if (p.active && (toLowerText(p.barcode) == needle || toLowerText(p.sku) == needle)) return &p;
    }
    return nullptr;
}

std::vector<const Product*> DataSet::searchProducts(std::string_view query, int limit,
                                                    const std::optional<std::string>& category) const {
    // Also protects the cast further down, where a negative limit would turn into a huge count.
    if (limit <= 0) return {};
    const std::string needle = toLowerText(trimText(query));
    struct Ranked {
        int rank;
        std::string name;
        const Product* product;
    };
    std::vector<Ranked> ranked;
    for (const auto& [id, p] : products) {
        if (!p.active || (category && p.category != *category)) continue;
        std::string name = toLowerText(p.name);
        // A lower rank is a better match. For the query "pen", a product with the SKU "PEN" gets
        // 0, "Pencil" 1, "Red pen" 2 and "Open file" 3. An empty query leaves all at 0, so the
        // name alone sets the order.
        int rank = 0;
        if (!needle.empty()) {
            const std::string sku = toLowerText(p.sku);
            // A lambda, so that the name is split into words only when the code and name-start
            // tests have failed.
            auto wordStarts = [&] {
                for (std::string_view word : splitWords(name)) {
                    if (startsWith(word, needle)) return true;
                }
                return false;
            };
            if (toLowerText(p.barcode) == needle || sku == needle) {
                rank = 0;
            } else if (startsWith(name, needle)) {
                rank = 1;
            } else if (wordStarts()) {
                rank = 2;
            } else if (contains(name, needle) || contains(sku, needle) || contains(p.barcode, needle) ||
                       contains(toLowerText(p.category), needle)) {
                rank = 3;
            } else {
                continue;
            }
        }
        ranked.push_back({rank, std::move(name), &p});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
    });
    std::vector<const Product*> out;
    // The limit is applied after sorting; stopping the walk early would return the first matches
    // instead of the best.
    const std::size_t count = std::min(ranked.size(), static_cast<std::size_t>(limit));
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(ranked[i].product);
    return out;
}

std::vector<std::string> DataSet::categories() const {
    std::vector<std::pair<std::string, std::string>> found;  // lower-case form, category
    for (const auto& [id, p] : products) {
        if (!p.active) continue;
        const std::string category(trimText(p.category));
        if (category.empty()) continue;
        // Compares the exact text, so "Books" and "books" both stay in the list. Their equal
        // lower-case forms then put them side by side.
        const bool seen =
            std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.second == category; });
        if (!seen) found.emplace_back(toLowerText(category), category);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

namespace {

void sortByRoll(std::vector<const Student*>& students) {
    std::stable_sort(students.begin(), students.end(),
                     [](const Student* a, const Student* b) { return Student::compareByRoll(*a, *b) < 0; });
}

}  // namespace

std::vector<const Student*> DataSet::studentsOfClass(std::string_view classId) const {
    std::vector<const Student*> out;
    for (const auto& [id, s] : students) {
        if (s.active && s.classId == classId) out.push_back(&s);
    }
    sortByRoll(out);
    return out;
}

std::unordered_map<std::string, std::vector<const Student*>> DataSet::studentsOfClasses(
    const std::vector<std::string>& classIds) const {
    std::unordered_map<std::string, std::vector<const Student*>> out;
    // Entering the classes first gives those without students their empty list, makes a repeated
    // id harmless, and lets the single pass skip students of other classes.
    for (const std::string& classId : classIds) out.try_emplace(classId);
    for (const auto& [id, s] : students) {
        if (!s.active) continue;
        const auto found = out.find(s.classId);
        if (found != out.end()) found->second.push_back(&s);
    }
    for (auto& [classId, group] : out) sortByRoll(group);
    return out;
}

std::map<Mark, int> DataSet::attendanceCounts(const Student& student, std::string_view from,
                                              std::string_view to) const {
    std::map<Mark, int> counts;
    // Starting each mark at zero puts it in the result even when it was never given.
    for (Mark m : kMarks) counts[m] = 0;
    for (const auto& [key, day] : attendance) {
        // Day keys such as 2024-05-01 compare as text in date order. Days recorded for a class the
        // student has since left do not count.
        if (day.classId != student.classId || day.date < from || day.date > to) continue;
        const auto mark = day.marks.find(student.id);
        // A day on which the student has no mark adds to none of the counts.
        if (mark != day.marks.end()) ++counts[mark->second];
    }
    return counts;
}

std::vector<const Exam*> DataSet::examsOfClass(std::string_view classId) const {
    std::vector<const Exam*> out;
    for (const auto& [id, e] : exams) {
        if (e.classId == classId) out.push_back(&e);
    }
    // The comparison is reversed to put the newest first; exams on the same date stay in map
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Exam* a, const Exam* b) { return a->date > b->date; });
    return out;
}

}  // namespace tessaro
