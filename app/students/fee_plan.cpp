/*
 * Turns fee items, typed amounts and class fees into fee lines, and works out a month's charges
 * before any is made. Nothing here changes the data it is given: the results are lines, totals and
 * plans that the charging operations store later. The one-off fees go from feeItems through
 * chosenFeeLines to the lines and the total, while planMonth combines tuition and extra lines for
 * each student.
 */
#include "app/students/fee_plan.h"

#include <algorithm>
#include <unordered_set>

#include "app/data/text.h"
#include "app/data/user_error.h"
#include "app/shell/format.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/translate.h"
#include "app/students/fee_money.h"

namespace tessaro {

// Lists the active service products by name without regard to case. Each name is lowered once and
// kept beside its product, and equal names stay in the order of data.products.
std::vector<const Product*> feeItems(const DataSet& data) {
    std::vector<std::pair<std::string, const Product*>> keyed;
    for (const auto& [id, product] : data.products) {
        if (product.active && product.isService) keyed.emplace_back(toLowerText(product.name), &product);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Product*> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

// Walks the current fee items rather than the ids, so the lines come in list order and an id that
// is no longer an active fee item is skipped. Name and price are copied into the line.
std::vector<FeeLine> chosenFeeLines(const DataSet& data, const std::set<std::string>& chosenIds) {
    std::vector<FeeLine> lines;
    for (const Product* item : feeItems(data)) {
        if (chosenIds.count(item->id) != 0) lines.push_back(FeeLine{item->name, item->price});
    }
    return lines;
}

std::vector<FeeLine> addFeesLines(const DataSet& data, const std::set<std::string>& chosenIds,
                                  std::string_view feeName, std::string_view amountText) {
    const std::string name(trimText(feeName));
    const std::optional<std::int64_t> typed = parseMoney(amountText, data.settings.currency);
    // A typed amount that cannot be charged is refused before anything is: dropping it would charge less than
    // the line the user typed, and a negative one would make the shown total differ from the charge.
    if (!trimText(amountText).empty() && (!typed || *typed < 0)) {
        if (name.empty()) throw UserError("Check the amount: it must be a number above zero.");
        throw UserError("Check the amount of {name}: it must be a number above zero.", {{"name", name}});
    }
    const std::int64_t amount = typed.value_or(0);
    // An amount needs a name to appear under; a blank amount gives 0 here and passes.
    if (amount >= 1 && name.empty()) throw UserError("Enter the fee name.");
    std::vector<FeeLine> lines = chosenFeeLines(data, chosenIds);
    // Dropping a named fee silently would charge the chosen items alone.
    if (!typed && !name.empty() && !lines.empty()) throw UserError("Enter an amount.");
    if (amount > 0) lines.push_back(FeeLine{name, amount});
    return lines;
}

// Uses the same chosen lines as addFeesLines. Items of 500 and 250 with -5 typed give 750, as the
// negative amount counts as 0.
std::int64_t addFeesTotal(const DataSet& data, const std::set<std::string>& chosenIds,
                          std::string_view amountText) {
    MoneySum total;
    for (const FeeLine& line : chosenFeeLines(data, chosenIds)) total += line.amount;
    // Only what would be charged: a refused amount adds nothing.
    total += std::max<std::int64_t>(0, parseMoney(amountText, data.settings.currency).value_or(0));
    return total.value();
}

bool hasMonthCharge(const DataSet& data, std::string_view studentId, std::string_view month) {
    return std::any_of(data.charges.begin(), data.charges.end(), [&](const FeeCharge& charge) {
        return charge.studentId == studentId && charge.month == month;
    });
}

// Accepts exactly four digits, a hyphen and a month from 01 to 12: "2025-07" passes, "2025-7" and
// "2025-13" do not.
bool isMonthKey(std::string_view month) {
    if (month.size() != 7 || month[4] != '-') return false;
    for (std::size_t i = 0; i < month.size(); ++i) {
        if (i != 4 && (month[i] < '0' || month[i] > '9')) return false;
    }
    const int m = (month[5] - '0') * 10 + (month[6] - '0');
    return m >= 1 && m <= 12;
}

std::array<std::string, 4> monthChoices(const LocalTime& now) {
    std::array<std::string, 4> keys;
    // Months are counted from year 0, so stepping across a year end is plain arithmetic. January
    // 2025 is 24300; the first choice, 24298, is year 2024 and month 24298 - 24288 + 1 = 11. The
    // four choices run from November 2024 to February 2025.
    const int current = now.year * 12 + (now.month - 1);
    for (int i = 0; i < 4; ++i) {
        const int index = current - 2 + i;
        // Division rounds toward zero, so a negative index needs the shift to round down: -1 gives
        // year -1, month 12.
        const int year = index >= 0 ? index / 12 : (index - 11) / 12;
        keys[static_cast<std::size_t>(i)] = monthKey(LocalTime::date(year, index - year * 12 + 1, 1));
    }
    return keys;
}

// Plans one charge for each student of the classes who has none for the month. With a fee of 1000,
// a 10% discount and an extra line of 200, a student gets lines of 900 and 200, total 1100.
// Unknown class ids are skipped.
MonthPlan planMonth(const DataSet& data, std::string_view month, const std::vector<std::string>& classIds,
                    const std::vector<FeeLine>& extraLines, bool tuition, std::string_view tuitionLabel) {
    MonthPlan plan;
    // One pass over the charges, not one per student: a school's charges grow by its roll every month.
    std::unordered_set<std::string_view> charged;
    for (const FeeCharge& charge : data.charges) {
        if (charge.month == month) charged.insert(charge.studentId);
    }
    std::unordered_set<std::string_view> planned;
    __extension__ typedef __int128 Wide;
    Wide sum = 0;
    const auto byClass = data.studentsOfClasses(classIds);
    for (const std::string& classId : classIds) {
        const ClassGroup* group = data.classes.find(classId);
        if (group == nullptr) continue;
        for (const Student* student : byClass.at(classId)) {
            // A student met again through a repeated class id is planned once, with the fee of the
            // class that came first.
            if (planned.count(student->id) != 0 || charged.count(student->id) != 0) continue;
            PlannedCharge charge;
            charge.student = student;
            Wide total = 0;
            if (tuition) {
                const std::int64_t fee = tuitionAfterDiscount(group->monthlyFee, student->discount);
                if (fee > 0) charge.lines.push_back(FeeLine{std::string(tuitionLabel), fee});
            }
            for (const FeeLine& extra : extraLines) {
                if (extra.amount > 0) charge.lines.push_back(extra);
            }
            // Nothing to charge, for instance a 100% discount without extra lines; such a student
            // is left out of the plan.
            if (charge.lines.empty()) continue;
            for (const FeeLine& line : charge.lines) total += line.amount;
            // Added up in 128 bits, so an overflow is noticed instead of wrapping. The stored
            // total is capped and the plan marked, which makes chargeMonth refuse the run.
            if (total > INT64_MAX) {
                plan.tooLarge = true;
                charge.total = INT64_MAX;
            } else {
                charge.total = static_cast<std::int64_t>(total);
            }
            sum += total;
            planned.insert(student->id);
            plan.charges.push_back(std::move(charge));
        }
    }
    // The sum can pass the limit even when each student's total fits.
    if (sum > INT64_MAX) {
        plan.tooLarge = true;
        plan.sum = INT64_MAX;
    } else {
        plan.sum = static_cast<std::int64_t>(sum);
    }
    return plan;
}

// Copies what planMonth needs for one month. Other months' charges are left out, so the copy must
// be planned for the same month, or students already charged would look uncharged.
DataSet monthPlanCopy(const DataSet& data, std::string_view month) {
    DataSet copy;
    copy.classes = data.classes;
    copy.students = data.students;
    for (const FeeCharge& charge : data.charges) {
        if (charge.month == month) copy.charges.push_back(charge);
    }
    return copy;
}

std::string monthPlanSentence(const MonthPlan& plan, std::string_view month, const Currency& currency) {
    if (plan.charges.empty()) {
        return l10n::translate("Everyone in these classes already has fees for {month}.",
                               {{"month", monthLabel(month)}});
    }
    // When the plan is marked too large, the sum shown here is the capped one.
    return l10n::translate("{n} students will be charged {amount} in total for {month}.",
                           {{"n", plan.charges.size()},
                            {"amount", isolatedMoney(plan.sum, currency)},
                            {"month", monthLabel(month)}});
}

}  // namespace tessaro
