#pragma once

#include <string>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"
#include "app/data/school_records.h"

namespace tessaro {

// Writes records straight to document text, byte for byte what encodeJson gives for their toJson, without
// building a JSON tree: a collection of thousands of records is rewritten after every change. A real that is
// not finite fails with JsonError, as in encodeJson.
void appendJson(std::string& out, const Product& r);
void appendJson(std::string& out, const Student& r);
void appendJson(std::string& out, const Supplier& r);
void appendJson(std::string& out, const StaffMember& r);
void appendJson(std::string& out, const ClassGroup& r);
void appendJson(std::string& out, const ExamSubject& r);
void appendJson(std::string& out, const Exam& r);
void appendJson(std::string& out, const AttendanceDay& r);
void appendJson(std::string& out, const StockMove& r);
void appendJson(std::string& out, const AccountEntry& r);
void appendJson(std::string& out, const FeeLine& r);
void appendJson(std::string& out, const FeeCharge& r);
void appendJson(std::string& out, const SaleLine& r);
void appendJson(std::string& out, const Payment& r);
void appendJson(std::string& out, const Sale& r);
void appendJson(std::string& out, const CashMove& r);
void appendJson(std::string& out, const Shift& r);

// A document of records: a JSON array of those that `keep` takes, in the order given. `recordOf` turns an
// element of the range into its record (for maps, the entry's value).
template <class Range, class RecordOf, class Keep>
std::string listDocText(const Range& range, RecordOf recordOf, Keep keep) {
    std::string out;
    out.push_back('[');
    bool first = true;
    for (const auto& element : range) {
        const auto& record = recordOf(element);
        if (!keep(record)) continue;
        if (!first) out.push_back(',');
        first = false;
        appendJson(out, record);
    }
    out.push_back(']');
    return out;
}

}  // namespace tessaro
