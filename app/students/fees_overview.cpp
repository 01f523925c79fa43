/*
 * Works out the month's fee figures and two lists, students owing and recent payments, by reading
 * the data set afresh on each call and changing nothing. The balance figures and the rows of owing
 * students both start from studentsOwing, so the two agree on who owes. The lists hold pointers
 * into the data set, so they are good only while its records stay where they are.
 */
#include "app/students/fees_overview.h"

#include <algorithm>
#include <unordered_set>

#include "app/data/text.h"
#include "app/students/student_list.h"

namespace tessaro {

FeesFigures feesFigures(const DataSet& data, const LocalTime& now) {
    FeesFigures figures;
    const auto owing = studentsOwing(data);
    figures.owing = static_cast<int>(owing.size());
    figures.due = sumMoney(owing, [](const Student* s) { return s->balance; });
    const std::string month = monthKey(now);
    MoneySum collected;
    for (const AccountEntry& e : data.entries) {
        if (e.party == kPartyCustomer && monthKey(e.time) == month) collected += e.amount;
    }
    figures.collectedThisMonth = collected.value();
    MoneySum charged;
    // A charge's `time` decides whether its money counts in this month, its `month` whether the
    // student counts as charged. A charge made in May for April raises May's sum, yet leaves the
    // student among those not charged for May.
    std::unordered_set<std::string> chargedForMonth;
    for (const FeeCharge& c : data.charges) {
        if (monthKey(c.time) == month) charged += c.total();
        if (c.month == month) chargedForMonth.insert(c.studentId);
    }
    figures.chargedThisMonth = charged.value();
    for (const auto& [id, s] : data.students) {
        if (s.active && !chargedForMonth.contains(id)) ++figures.notChargedYet;
    }
    return figures;
}

std::vector<const Student*> owingRows(const DataSet& data, std::string_view classId,
                                      std::string_view search) {
    std::vector<const Student*> rows = studentsOwing(data, classId);
    const std::string query = toLowerText(trimText(search));
    // The rows keep the order studentsOwing gave them, with or without a search.
    if (query.empty()) return rows;
    std::erase_if(rows, [&](const Student* s) {
        auto has = [&](const std::string& text) {
            return toLowerText(text).find(query) != std::string::npos;
        };
        return !has(s->name) && !has(s->number) && !has(s->guardian);
    });
    return rows;
}

std::vector<const AccountEntry*> latestPayments(const DataSet& data, std::size_t limit) {
    std::vector<const AccountEntry*> out;
    // Walks from the back, taking the stored order as the order of age, and stops as soon as
    // `limit` payments are found.
    for (auto it = data.entries.rbegin(); it != data.entries.rend() && out.size() < limit; ++it) {
        if (it->party == kPartyCustomer) out.push_back(&*it);
    }
    return out;
}

}  // namespace tessaro
