/*
 * Chooses, searches and orders students for several lists, and makes the texts that go with their
 * balances. Each list follows the same path: filter the students, sort them with a key worked out
 * beforehand, and return pointers into the data set, which hold only while its records stay in
 * place. The search text is trimmed and lower-cased once, and the shared match then compares it
 * with each student. The reminder text is filled by a helper that never looks again at the values
 * it has put in.
 */
#include "app/students/student_list.h"

#include <algorithm>

#include "app/data/text.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// The match relies on this form: it lower-cases the student's texts but not the query, so a query
// with capitals would miss them.
std::string queryOf(std::string_view search) {
    return toLowerText(trimText(search));
}

// Name, phone as stored, number; the list also searches the guardian.
bool matches(const Student& s, const std::string& query, bool withGuardian) {
    // An empty search keeps everyone.
    if (query.empty()) return true;
    return contains(toLowerText(s.name), query) || contains(s.phone, query) ||
           contains(toLowerText(s.number), query) ||
           (withGuardian && contains(toLowerText(s.guardian), query));
}

// Every {key} of `text` replaced by its value in one pass, so that a typed name holding "{class}" stays as
// typed.
std::string fillOnce(std::string_view text, const l10n::Args& args) {
    // Copies the text piece by piece into `out` while `at` moves forward through `text` alone.
    // Values go straight to `out` and are not searched for keys.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // With no opening brace left, `close` becomes npos too, so the one test below ends the
        // loop in both cases. The rest of the text is added after it.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view key = text.substr(open + 1, close - open - 1);
        const auto arg =
            std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == key; });
        out += text.substr(at, open - at);
        // An unknown key gives out only its brace, and the search goes on right behind it. In "{x
        // {name}" the first try reads the key "x {name", which is unknown; the second finds {name}
        // and fills it.
        if (arg == args.end()) {
            out += '{';
            at = open + 1;
            continue;
        }
        out += arg->second.text();
        at = close + 1;
    }
    out += text.substr(at);
    return out;
}

}  // namespace

std::vector<const Student*> visibleStudents(const DataSet& data, const StudentListFilter& filter) {
    const std::string query = queryOf(filter.search);
    std::vector<std::pair<std::int64_t, const Student*>> rows;
    for (const auto& [id, s] : data.students) {
        // With showLeft off, active students are kept; with it on, only those no longer active.
        // The two are not shown together.
        if (s.active == filter.showLeft) continue;
        if (!filter.classId.empty() && s.classId != filter.classId) continue;
        if (!matches(s, query, true)) continue;
        const ClassGroup* group = data.classes.find(s.classId);
        // A student whose class is not found gets 999, which puts the row behind classes with a
        // smaller order instead of dropping it.
        rows.emplace_back(group != nullptr ? group->order : 999, &s);
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        // Class order counts only while all classes are shown. Within one class, or between
        // classes of equal order, the roll decides, and the stable sort keeps equal rolls in the
        // order of the data set.
        if (filter.classId.empty() && a.first != b.first) return a.first < b.first;
        return Student::compareByRoll(*a.second, *b.second) < 0;
    });
    std::vector<const Student*> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(row.second);
    return out;
}

std::size_t activeStudentCount(const DataSet& data) {
    return static_cast<std::size_t>(std::count_if(data.students.begin(), data.students.end(),
                                                  [](const auto& entry) { return entry.second.active; }));
}

std::string_view studentsEmptyText(const DataSet& data) {
    return data.classes.empty() ? l10n::noop("Add your classes under School first, then add students.")
                                : l10n::noop("No students here yet.");
}

std::optional<std::string> balancePillText(const Student& student, const Currency& currency) {
    if (student.balance > 0)
        return l10n::translate("Owes {n}", {{"n", isolatedMoney(student.balance, currency)}});
    if (student.balance < 0) {
        // The most negative balance has no positive counterpart; show it one unit short rather than overflow.
        const std::int64_t advance = student.balance == INT64_MIN ? INT64_MAX : -student.balance;
        return l10n::translate("Advance {n}", {{"n", isolatedMoney(advance, currency)}});
    }
    // A settled account has no pill at all, rather than one showing 0.
    return std::nullopt;
}

std::vector<StudentRowMenuItem> studentRowMenuItems(const Student& student) {
    std::vector<StudentRowMenuItem> items{{StudentRowAction::pay, l10n::noop("Collect fee")},
                                          {StudentRowAction::fees, l10n::noop("Add fees")}};
    // Offered only when something is owed, since the reminder states the balance as an amount to
    // pay.
    if (student.balance > 0) items.push_back({StudentRowAction::remind, l10n::noop("Copy fee reminder")});
    items.push_back({StudentRowAction::edit, l10n::noop("Edit")});
    items.push_back({StudentRowAction::remove, l10n::noop("Delete")});
    return items;
}

std::vector<const Student*> pickerStudents(const DataSet& data, std::string_view search, std::size_t limit) {
    const std::string query = queryOf(search);
    std::vector<std::pair<std::string, const Student*>> rows;
    for (const auto& [id, s] : data.students) {
        // There is no test of `active`, so students who have left can be picked as well. The
        // guardian is not searched here, unlike in the main list.
        if (matches(s, query, false)) rows.emplace_back(toLowerText(s.name), &s);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Student*> out;
    for (const auto& row : rows) {
        // The limit is applied after sorting, so the rows kept are the first by name and not the
        // first ones stored.
        if (out.size() == limit) break;
        out.push_back(row.second);
    }
    return out;
}

std::vector<const Student*> studentsOwing(const DataSet& data, std::string_view classId) {
    std::vector<const Student*> out;
    for (const auto& [id, s] : data.students) {
        if (s.balance >= 1 && (classId.empty() || s.classId == classId)) out.push_back(&s);
    }
    // Equal balances by name, then number: the list must not reorder itself between two looks.
    std::vector<std::pair<std::string, const Student*>> keyed;
    keyed.reserve(out.size());
    // The lower-cased name is made once for each student; making it inside the comparison would
    // repeat the work many times over.
    for (const Student* s : out) keyed.emplace_back(toLowerText(s->name), s);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->balance != b.second->balance) return a.second->balance > b.second->balance;
        if (a.first != b.first) return a.first < b.first;
        // Names that differ only in capitals are equal up to here, so the stored spelling decides
        // before the number does.
        if (a.second->name != b.second->name) return a.second->name < b.second->name;
        return a.second->number < b.second->number;
    });
    // Both lists have the same length, so the sorted pointers simply take the places of the
    // unsorted ones.
    for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

std::string feeReminderText(const DataSet& data, const Student& student) {
    const Settings& settings = data.settings;
    // Translated without values, so the keys are still in the text and a translation can place
    // them in its own order.
    const std::string text = l10n::tr(
        "Dear {guardian}, the fee balance for {name} ({class}) is {amount}. Please pay by day {day} of the "
        "month. "
        "Thank you. {school}");
    // All values are filled in together: filling them one after another would let a student's name
    // that holds "{school}" be changed by a later step. An empty guardian becomes the translated
    // "Parent".
    return fillOnce(text, {{"guardian", student.guardian.empty() ? l10n::tr("Parent") : student.guardian},
                           {"name", student.name},
                           {"class", classNameOf(data, student.classId)},
                           {"amount", formatMoney(student.balance, settings.currency)},
                           {"day", settings.dueDay},
                           {"school", settings.storeName}});
}

}  // namespace tessaro
