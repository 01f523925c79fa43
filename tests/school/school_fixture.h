#pragma once

#include <string>
#include <vector>

#include "app/data/data_set.h"
#include "app/data/user_error.h"

namespace tessaro::test {

// A data set filled by hand, with the records' ids chosen by the test.
inline ClassGroup& addClass(DataSet& data, const std::string& id, const std::string& name,
                            const std::string& section, std::int64_t order, const std::string& teacherId = "",
                            std::vector<std::string> subjects = {}) {
    ClassGroup c(name, order);
    c.id = id;
    c.section = section;
    c.teacherId = teacherId;
    c.subjects = std::move(subjects);
    return data.classes.put(id, c);
}

inline StaffMember& addStaff(DataSet& data, const std::string& id, const std::string& name,
                             std::int64_t color, bool active = true) {
    StaffMember s(name, color);
    s.id = id;
    s.active = active;
    return data.staff.put(id, s);
}

inline Student& addStudent(DataSet& data, const std::string& id, const std::string& classId,
                           bool active = true) {
    Student s("Student " + id);
    s.id = id;
    s.classId = classId;
    s.active = active;
    return data.students.put(id, s);
}

// A sale held in memory with one line per (product id, staff id) pair.
inline void addSale(DataSet& data, const std::vector<std::pair<std::string, std::string>>& productAndStaff) {
    std::vector<SaleLine> lines;
    for (const auto& [productId, staffId] : productAndStaff) {
        SaleLine line;
        line.productId = productId;
        line.staffId = staffId;
        line.qty = 1;
        lines.push_back(line);
    }
    data.sales.emplace_back("S-000001", SaleKind::sale, LocalTime::date(2024, 5, 1), std::move(lines),
                            std::vector<Payment>{}, std::nullopt, "", "", "", TaxMode::exclusive);
}

// The English text of the refusal, or "" when the call went through.
template <class F>
std::string refusalOf(F&& call) {
    try {
        call();
    } catch (const UserError& e) {
        return e.toString();
    }
    return "";
}

}  // namespace tessaro::test
