#pragma once

#include <filesystem>
#include <string>

#include "app/data/local_time.h"

namespace tessaro {
class AppState;
}

namespace tessaro::survey {

// The day the survey's school stands at: the last day of the large school of the benchmarks, so that its
// sales are within the days the program loads.
inline constexpr LocalTime kSurveyNow{2025, 12, 15, 16, 0, 0};

// The records a real school brings that the example school lacks, written under `parent` (parent/tessaro)
// through the file store, over whatever school is there already (the large school of the benchmarks, or
// nothing): 14 item categories with long names and 10,000 items, 120-letter student, item, class, teacher and
// supplier names, Arabic and Latin mixed names, a two-line address.
void writeStressRecords(const std::filesystem::path& parent);

// What the survey opens needs besides: charges with a 200-letter note and a payment, a marked exam, held
// bills, a bill left open at the till, a sale and its refund, an open drawer. Made through the program's own
// operations once it has loaded the school.
struct StressActivity {
    std::string longStudentId;
    std::string mixedStudentId;
    std::string longClassId;
    std::string examId;
    std::string saleId;  // refunded in part
    std::string refundId;
};
StressActivity addStressActivity(AppState& app);

// 120 letters: long enough that only cutting or wrapping keeps it in a card.
std::string longName(const std::string& start);

}  // namespace tessaro::survey
