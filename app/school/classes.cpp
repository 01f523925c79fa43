/*
 * Turns class records into the texts of an editor and back, and builds the figures of the class
 * cards. A draft or stored class becomes field texts through classFormFor, and classCandidate
 * reads those texts into a copy of the working record. Nothing here writes to the data set, which
 * is passed as const. The candidate is meant for DataService::saveClass, which makes the remaining
 * checks and runs normaliseSubjects on the list that addSubject and removeSubject have edited.
 */
#include "app/school/classes.h"

#include <algorithm>
#include <charconv>

#include "app/data/text.h"
#include "app/data/user_error.h"
#include "app/school/teacher_palette.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"

namespace tessaro {

ClassGroup newClassDraft(const DataSet& data) {
    // The order comes from the number of classes: with three stored, the draft gets 4.
    ClassGroup draft("", static_cast<std::int64_t>(data.classes.size()) + 1);
    const auto sorted = data.classesSorted();
    if (!sorted.empty()) draft.subjects = sorted.front()->subjects;
    return draft;
}

ClassForm classFormFor(const ClassGroup& group, const Currency& currency) {
    ClassForm form;
    form.name = group.name;
    form.section = group.section;
    // An empty text reads back as 0 in parseClassFee, so a fee of 0 survives the round trip
    // through the form.
    form.fee = group.monthlyFee == 0 ? std::string() : formatMoneyPlain(group.monthlyFee, currency);
    form.order = std::to_string(group.order);
    form.teacherId = group.teacherId;
    form.subjects = group.subjects;
    return form;
}

std::optional<std::int64_t> parseClassFee(std::string_view text, const Currency& currency) {
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty()) return 0;
    return parseMoney(trimmed, currency);
}

std::optional<std::int64_t> parseClassOrder(std::string_view text) {
    std::string_view t = trimText(text);
    // from_chars takes a minus but no plus sign.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // With its plus removed, "+-5" would otherwise be read as -5. A lone "+" is refused here
        // as well.
        if (t.empty() || t.front() == '-') return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars stops at the first character it cannot use, so success alone is not enough: "12a"
    // gives 12 with end at the "a" and is refused below.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // An order beyond 64 bits is no order at all, not the largest one.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

ClassGroup classCandidate(const ClassGroup& working, const ClassForm& form, const Currency& currency) {
    const auto fee = parseClassFee(form.fee, currency);
    if (!fee) throw UserError("Enter the fee as a number.");
    ClassGroup candidate = working;
    candidate.name = std::string(trimText(form.name));
    candidate.section = std::string(trimText(form.section));
    candidate.teacherId = form.teacherId;
    candidate.monthlyFee = *fee;
    // Unlike the fee, an order that does not read is no refusal: with a working order of 3, typing
    // "x" keeps 3.
    candidate.order = parseClassOrder(form.order).value_or(working.order);
    candidate.subjects = form.subjects;
    return candidate;
}

bool addSubject(std::vector<std::string>& subjects, std::string_view typed) {
    const std::string_view text = trimText(typed);
    if (text.empty()) return false;
    const std::string lower = toLowerText(text);
    // Compared in lower case, so "art" is not added beside "Art"; the entry already listed keeps
    // its spelling.
    const bool listed = std::any_of(subjects.begin(), subjects.end(),
                                    [&](const std::string& s) { return toLowerText(s) == lower; });
    if (listed) return false;
    subjects.emplace_back(text);
    return true;
}

void removeSubject(std::vector<std::string>& subjects, const std::string& subject) {
    const auto found = std::find(subjects.begin(), subjects.end(), subject);
    // Erasing at end() is undefined, so a subject that is not listed must leave the vector alone.
    if (found != subjects.end()) subjects.erase(found);
}

std::vector<std::string> normaliseSubjects(const std::vector<std::string>& subjects) {
    std::vector<std::string> out;
    for (const std::string& s : subjects) {
        std::string text(trimText(s));
        // The comparison is exact after trimming: " Art" and "Art" become one entry, while "Art"
        // and "art" both stay.
        if (text.empty() || std::find(out.begin(), out.end(), text) != out.end()) continue;
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<ClassCard> classCards(const DataSet& data) {
    std::vector<ClassCard> cards;
    const std::vector<const ClassGroup*> groups = data.classesSorted();
    std::vector<std::string> ids;
    for (const ClassGroup* group : groups) ids.push_back(group->id);
    // One query serves all cards. The at() below relies on the answer having an entry for each id
    // asked for, including classes without students.
    const auto byClass = data.studentsOfClasses(ids);
    for (const ClassGroup* group : groups) {
        ClassCard card;
        // The card borrows this pointer and the teacher's, so it must not be used after those
        // records are gone.
        card.group = group;
        card.label = classLabel(*group);
        card.teacher = data.staff.find(group->teacherId);
        card.colorIndex = classColorIndex(data, *group);
        card.students = byClass.at(group->id).size();
        card.subjectCount = group->subjects.size();
        std::vector<std::string> subjects;
        for (const std::string& subject : group->subjects) subjects.push_back(isolateUserText(subject));
        card.subjectLine = joinTexts(subjects, kMiddleDot);
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace tessaro
