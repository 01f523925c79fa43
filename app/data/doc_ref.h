#pragma once

#include <compare>
#include <string>
#include <vector>

#include "app/data/local_time.h"

namespace tessaro {

// One stored document, named by what it holds: a collection, or one period of the records that grow without
// end. An operation lists the documents it changed; the app state hands the list to the file store, which
// writes them from the data set together, and owes the whole list again when the write fails.
struct DocRef {
    enum class Kind {
        settings,
        products,
        students,
        suppliers,
        counters,
        shifts,
        heldBills,
        staff,
        classes,
        charges,
        exams,
        salesDay,        // period: the sale's time (days.json comes along when the day is new)
        movesMonth,      // period: the move's time
        entriesYear,     // period: the entry's time
        attendanceYear,  // period: a time in the year
    };

    Kind kind = Kind::settings;
    // The time that names the period; unused by collections.
    LocalTime period{};

    static DocRef of(Kind kind) { return DocRef{kind, LocalTime{}}; }
    static DocRef salesDay(const LocalTime& time) { return DocRef{Kind::salesDay, time}; }
    static DocRef movesMonth(const LocalTime& time) { return DocRef{Kind::movesMonth, time}; }
    static DocRef entriesYear(const LocalTime& time) { return DocRef{Kind::entriesYear, time}; }
    static DocRef attendanceYear(int year);

    bool isPeriod() const { return kind >= Kind::salesDay; }
    // The document's name ("customers.json", "sales-2025-03-14.json", ...).
    std::string docName() const;
    // Two refs naming the same document are the same write.
    bool sameDoc(const DocRef& other) const { return docName() == other.docName(); }
};

using DocRefs = std::vector<DocRef>;

// Adds the refs of `more` that `into` does not name yet, keeping the order of first mention.
void mergeDocRefs(DocRefs& into, const DocRefs& more);

}  // namespace tessaro
