#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"
#include "app/data/local_time.h"

namespace tessaro {

// ---- Fee items and single charges

// The fee items: active services, by name ignoring case.
std::vector<const Product*> feeItems(const DataSet& data);
// One line (name, price) per chosen fee item, in the order of the fee-item list.
std::vector<FeeLine> chosenFeeLines(const DataSet& data, const std::set<std::string>& chosenIds);

// The lines of an "Add fees" form: the chosen fee items, then the other fee when its amount is above 0.
// Refuses an amount without a fee name ("Enter the fee name.") and, with fee items chosen, a fee name whose
// amount cannot be read ("Enter an amount."). A negative amount adds no line. The amount is read in the
// settings' currency.
std::vector<FeeLine> addFeesLines(const DataSet& data, const std::set<std::string>& chosenIds,
                                  std::string_view feeName, std::string_view amountText);
// The form's running total: the chosen items' prices and the amount (0 when it cannot be read).
std::int64_t addFeesTotal(const DataSet& data, const std::set<std::string>& chosenIds,
                          std::string_view amountText);

// ---- Monthly runs

// Whether the student has a charge for the month.
bool hasMonthCharge(const DataSet& data, std::string_view studentId, std::string_view month);
// Four digits, "-", a month 01 to 12.
bool isMonthKey(std::string_view month);
// The months offered for a run: two months back, last month, this month and next month.
std::array<std::string, 4> monthChoices(const LocalTime& now);

struct PlannedCharge {
    const Student* student = nullptr;
    std::vector<FeeLine> lines;  // every amount above 0
    std::int64_t total = 0;
};

// What a monthly run would charge, worked out without changing anything: the preview and the run both use it.
struct MonthPlan {
    std::vector<PlannedCharge> charges;  // in run order: classes as given, students by roll
    std::int64_t sum = 0;
    bool tooLarge = false;  // a student's total or the sum does not fit; the run is refused
};

// For each class id in order (unknown ids skipped), each active student by roll without a charge for the
// month: tuition (the class's monthly fee less the student's discount, when `tuition` is on) and the extra
// lines, each kept when above 0. Students with no line are left out; a student planned once is not planned
// again (a class chosen twice).
MonthPlan planMonth(const DataSet& data, std::string_view month, const std::vector<std::string>& classIds,
                    const std::vector<FeeLine>& extraLines, bool tuition, std::string_view tuitionLabel);

// What planMonth reads of the data for `month`: the classes, the students and the month's charges, copied, so
// that a run can be planned on another thread while the data goes on changing. The plan made over the copy
// names the copy's students; chargePlannedMonth charges them by id.
DataSet monthPlanCopy(const DataSet& data, std::string_view month);

// The preview sentence of a plan, translated.
std::string monthPlanSentence(const MonthPlan& plan, std::string_view month, const Currency& currency);

}  // namespace tessaro
