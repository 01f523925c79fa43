#include "app/data/data_service.h"

#include <limits>
#include <stdexcept>

namespace tessaro {

std::string DataService::nextNumber(const std::string& counter, const std::string& prefix) {
    std::int64_t* value = data_.counters.find(counter);
    const std::int64_t last = value ? *value : 0;
    // A counter at the top of its range would wrap and hand out numbers already used.
    if (last == std::numeric_limits<std::int64_t>::max()) throw std::overflow_error("the counter " + counter + " is used up");
    const std::int64_t next = (last < 0 ? 0 : last) + 1;
    data_.counters.put(counter, next);
    std::string digits = std::to_string(next);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return prefix + "-" + digits;
}

void DataService::assignStudentNumber(Student& student) {
    if (student.number.empty()) student.number = nextNumber("student", "S");
}

}  // namespace tessaro
