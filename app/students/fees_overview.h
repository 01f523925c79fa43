#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// The three figure cards of the Fees section for the month of `now`.
struct FeesFigures {
    std::int64_t due = 0;  // the balances of every student owing
    int owing = 0;
    std::int64_t collectedThisMonth = 0;  // student payments made this month
    std::int64_t chargedThisMonth = 0;    // charges made this month, whatever month they are for
    int notChargedYet = 0;                // active students without a charge for this month
};
FeesFigures feesFigures(const DataSet& data, const LocalTime& now);

// The "Who owes fees" rows: studentsOwing of the class (all classes when empty), kept when the lower-cased
// name, number or guardian contains the trimmed, lower-cased search.
std::vector<const Student*> owingRows(const DataSet& data, std::string_view classId, std::string_view search);

// The newest `limit` student payments, newest first.
std::vector<const AccountEntry*> latestPayments(const DataSet& data, std::size_t limit = 8);

}  // namespace tessaro
