#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"
#include "app/data/school_records.h"
#include "app/data/text_out.h"

namespace tessaro {

// Writes records straight to document text, byte for byte what encodeJson gives for their toJson, without
// building a JSON tree: a collection of thousands of records is rewritten after every change. A real that is
// not finite fails with JsonError, as in encodeJson.
void appendJson(TextOut& out, const Product& r);
void appendJson(TextOut& out, const Student& r);
void appendJson(TextOut& out, const Supplier& r);
void appendJson(TextOut& out, const StaffMember& r);
void appendJson(TextOut& out, const ClassGroup& r);
void appendJson(TextOut& out, const ExamSubject& r);
void appendJson(TextOut& out, const Exam& r);
void appendJson(TextOut& out, const AttendanceDay& r);
void appendJson(TextOut& out, const StockMove& r);
void appendJson(TextOut& out, const AccountEntry& r);
void appendJson(TextOut& out, const FeeLine& r);
void appendJson(TextOut& out, const FeeCharge& r);
void appendJson(TextOut& out, const SaleLine& r);
void appendJson(TextOut& out, const Payment& r);
void appendJson(TextOut& out, const Sale& r);
void appendJson(TextOut& out, const CashMove& r);
void appendJson(TextOut& out, const Shift& r);

// Writes `count` records as a JSON array into `buffer`, emptied first. `write` writes the records in [from,
// to) with commas between them; `from` is always a multiple of kRecordBlock. A long list is written in pieces
// on a few threads at once and joined: a document of several MiB is rewritten after each change.
using RecordRangeWriter = std::function<void(TextOut& out, std::size_t from, std::size_t to)>;
inline constexpr std::size_t kRecordBlock = 1024;
void writeRecordList(std::string& buffer, std::size_t count, const RecordRangeWriter& write);

// A document of records: a JSON array of those that `keep` takes, in the order given. `recordOf` turns an
// element of the range into its record (for maps, the entry's value); `keep` is asked more than once for a
// record, from several threads, and must give the same answer each time. The text is written into `buffer`,
// so that a buffer kept from an earlier document is used again without growing.
template <class Range, class RecordOf, class Keep>
std::string listDocText(const Range& range, RecordOf recordOf, Keep keep, std::string buffer = {}) {
    // Where each block of kept records starts, so that a piece can start there without a list of every
    // record.
    using Position = decltype(std::begin(range));
    std::vector<Position> blocks;
    std::size_t count = 0;
    for (Position at = std::begin(range); at != std::end(range); ++at) {
        if (!keep(recordOf(*at))) continue;
        if (count % kRecordBlock == 0) blocks.push_back(at);
        ++count;
    }
    writeRecordList(buffer, count, [&](TextOut& out, std::size_t from, std::size_t to) {
        if (from == to) return;
        Position at = blocks[from / kRecordBlock];
        for (std::size_t i = from; i < to; ++at) {
            const auto& record = recordOf(*at);
            if (!keep(record)) continue;
            if (i > from) out.put(',');
            appendJson(out, record);
            ++i;
        }
    });
    return buffer;
}

}  // namespace tessaro
