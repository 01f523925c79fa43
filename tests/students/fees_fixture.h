/*
 * Gives the tests an in-memory DataSet, a DataService working on it and helpers that put records
 * straight into the data. The helpers bypass the service, so they change no balances; a test sets
 * those itself through the returned references.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_service.h"

namespace tessaro::test {

// A school in memory with a fixed clock (14 Mar 2025, 09:30) that tests can move.
class SchoolFixture : public ::testing::Test {
  protected:
    DataSet data;
    LocalTime clock{2025, 3, 14, 9, 30};
    // Declared after data, since members are built in declaration order. The lambda reads clock
    // when called, so a test that assigns clock also changes the service's time.
    DataService service{data, [this] { return clock; }};

    ClassGroup& addClass(const std::string& name, std::int64_t order, std::int64_t monthlyFee = 0) {
        ClassGroup group(name, order);
        group.monthlyFee = monthlyFee;
        // Copied before the move, because the order in which arguments are evaluated would
        // otherwise decide whether the id is still there.
        const std::string id = group.id;
        return data.classes.put(id, std::move(group));
    }

    Student& addStudent(const std::string& name, const std::string& classId = "",
                        const std::string& roll = "", int discount = 0, bool active = true) {
        Student student(name);
        student.classId = classId;
        student.roll = roll;
        student.discount = discount;
        student.active = active;
        const std::string id = student.id;
        return data.students.put(id, std::move(student));
    }

    AccountEntry& addEntry(const std::string& party, const std::string& partyId, std::int64_t amount,
                           const LocalTime& time, PayMethod method = PayMethod::cash,
                           const std::string& note = "") {
        AccountEntry entry;
        // Ids run e1, e2 and so on from the entry count, so they stay unique as long as a test
        // removes no entries.
        entry.id = "e" + std::to_string(data.entries.size() + 1);
        entry.party = party;
        entry.partyId = partyId;
        entry.amount = amount;
        entry.method = method;
        entry.time = time;
        entry.note = note;
        data.entries.push_back(entry);
        return data.entries.back();
    }
};

template <class Record>
std::vector<std::string> namesOf(const std::vector<const Record*>& records) {
    // Keeps the order of the records, so callers can check sorting; the pointers must not be null.
    std::vector<std::string> names;
    for (const Record* r : records) names.push_back(r->name);
    return names;
}

}  // namespace tessaro::test
