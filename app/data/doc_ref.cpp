/*
 * Gives each stored document its name and merges lists of references to documents. The name
 * doubles as identity: the merge compares refs through sameDoc, which compares docName, so two
 * sales times on one day count as one document.
 */
#include "app/data/doc_ref.h"

#include <algorithm>

#include "app/data/backup_files.h"

namespace tessaro {

DocRef DocRef::attendanceYear(int year) {
    // Month and day only fill out the date: docName reads period.year alone for this kind.
    return DocRef{Kind::attendanceYear, LocalTime::date(year, 1, 1)};
}

std::string DocRef::docName() const {
    switch (kind) {
        case Kind::settings:
            return "settings.json";
        case Kind::products:
            return "products.json";
        case Kind::students:
            // Not the enumerator's own word, so stored names cannot be derived from the kinds.
            return "customers.json";
        case Kind::suppliers:
            return "suppliers.json";
        case Kind::counters:
            return "counters.json";
        case Kind::shifts:
            return "shifts.json";
        case Kind::heldBills:
            return "held.json";
        case Kind::staff:
            return "staff.json";
        case Kind::classes:
            return "classes.json";
        case Kind::charges:
            return "charges.json";
        case Kind::exams:
            return "exams.json";
        case Kind::salesDay:
            return salesDocName(isoDate(period));
        case Kind::movesMonth:
            return movesDocName(isoMonth(period));
        case Kind::entriesYear:
            return entriesDocName(yearKey(period));
        case Kind::attendanceYear:
            return attendanceDocName(period.year);
    }
    // Reached only by a value outside the enum.
    return {};
}

// The search also sees refs pushed earlier in this call, so repeats within `more` collapse too.
void mergeDocRefs(DocRefs& into, const DocRefs& more) {
    for (const DocRef& ref : more) {
        if (std::none_of(into.begin(), into.end(), [&](const DocRef& have) { return have.sameDoc(ref); })) {
            into.push_back(ref);
        }
    }
}

}  // namespace tessaro
