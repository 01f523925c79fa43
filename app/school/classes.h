#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/currency.h"
#include "app/data/data_set.h"

namespace tessaro {

// ---- The class editor's rules. The dialog keeps a working copy and these texts; nothing reaches the data
// set until saveClass has accepted the candidate.

// A new class: empty name and section, order after the last class, no teacher, fee 0, a new id, and the
// subjects of the first class in display order (none when there are no classes).
ClassGroup newClassDraft(const DataSet& data);

// The texts of the class editor's fields.
struct ClassForm {
    std::string name;
    std::string section;
    std::string fee;    // money as typed
    std::string order;  // a whole number as typed
    std::string teacherId;
    std::vector<std::string> subjects;
};

// The fields prefilled from a class: an empty fee text for a fee of 0.
ClassForm classFormFor(const ClassGroup& group, const Currency& currency);

// A typed fee: empty is 0; otherwise parseMoney, nothing when it does not read.
std::optional<std::int64_t> parseClassFee(std::string_view text, const Currency& currency);
// A typed order: a whole number of any sign; nothing when it is not one or does not fit 64 bits.
std::optional<std::int64_t> parseClassOrder(std::string_view text);

// The candidate to save: the working copy's id, trimmed name and section, the teacher, the fee, the typed
// order (the working copy's order when it does not read) and the subjects. A fee that does not read is
// refused with "Enter the fee as a number.".
ClassGroup classCandidate(const ClassGroup& working, const ClassForm& form, const Currency& currency);

// "Add subject": appends the trimmed text unless it is empty or already listed ignoring case. True when it
// was added (the field is then cleared); the field keeps its text otherwise.
bool addSubject(std::vector<std::string>& subjects, std::string_view typed);
// Removes the first entry equal to `subject`.
void removeSubject(std::vector<std::string>& subjects, const std::string& subject);
// Each trimmed, empty ones dropped, exact repeats dropped keeping the first.
std::vector<std::string> normaliseSubjects(const std::vector<std::string>& subjects);

// ---- The class cards of the Classes tab.
struct ClassCard {
    const ClassGroup* group = nullptr;
    std::string label;                     // classLabel
    const StaffMember* teacher = nullptr;  // nothing: "No class teacher"
    int colorIndex = 0;                    // into TeacherPalette
    std::size_t students = 0;              // active students of the class
    std::size_t subjectCount = 0;
    std::string subjectLine;  // the subjects joined by " · "
};
// One card per class in display order.
std::vector<ClassCard> classCards(const DataSet& data);

}  // namespace tessaro
