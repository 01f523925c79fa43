#include "app/data/data_service.h"

#include "app/data/numbers.h"

#include <limits>

namespace tessaro {

std::string DataService::nextNumber(const std::string& counter, const std::string& prefix) {
    std::int64_t* value = data_.counters.find(counter);
    const std::int64_t last = value ? *value : 0;
    // A counter at the top of its range would wrap and hand out numbers already used.
    // Only a damaged or edited counters.json gets there; the user is told, in their language, and nothing
    // changes.
    if (last == std::numeric_limits<std::int64_t>::max()) throw UserError(std::string(kNumbersUsedUp));
    const std::int64_t next = (last < 0 ? 0 : last) + 1;
    data_.counters.put(counter, next);
    touch(DocRef::of(DocRef::Kind::counters));
    std::string digits = std::to_string(next);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return prefix + "-" + digits;
}

void DataService::assignStudentNumber(Student& student) {
    if (!student.number.empty()) return;
    // The counter can be behind the students on disk: customers.json is written before counters.json, and a
    // failed write of the latter is only mended by a later one. Numbers already given must never come again.
    std::int64_t highest = 0;
    for (const auto& [id, other] : data_.students) {
        const std::string_view number = other.number;
        if (number.size() > 2 && number.substr(0, 2) == "S-") {
            const auto value = parseWholeNumber(number.substr(2));
            if (value && *value > highest &&
                number.find_first_not_of("0123456789", 2) == std::string_view::npos) {
                highest = *value;
            }
        }
    }
    std::int64_t* counter = data_.counters.find("student");
    if (counter == nullptr || *counter < highest) data_.counters.put("student", highest);
    student.number = nextNumber("student", "S");
}

}  // namespace tessaro
