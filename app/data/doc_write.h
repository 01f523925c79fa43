#pragma once

#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"
#include "app/data/school_records.h"
#include "app/data/side_by_side.h"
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

// A document's text written in pieces on the kept threads and taken piece by piece in order, each as soon as
// it is written: the first pieces of a document of several MiB go to the disk while later ones are still
// being written, and no piece is copied into one whole text. The first piece opens the JSON array and each
// later one starts with its comma; the closing bracket follows the last.
class PiecedText {
  public:
    using Piece = std::function<void(TextOut& out)>;

    PiecedText() = default;
    PiecedText(const PiecedText&) = delete;
    PiecedText& operator=(const PiecedText&) = delete;

    // Adds the next piece; it is started at once unless enough pieces are ahead of the one taken last.
    void add(Piece piece);
    // How many pieces were added.
    std::size_t size() const { return pieces_.size(); }
    // Hands the text to `put` in order, as soon as each piece is written; rethrows a piece's failure (its
    // writer's or put's) and hands on nothing after it. Once only.
    void putInOrder(const std::function<void(std::string_view)>& put);
    // The whole text, written into `buffer`. Once only, and not with putInOrder.
    std::string joined(std::string buffer = {});

  private:
    void startUpTo(std::size_t end);

    // Deques, so that a task's piece and text stay where they are while more are added.
    std::deque<Piece> pieces_;
    // The texts of the pieces started; given back for the next document's pieces when this goes, after the
    // tasks that write them have ended.
    struct Texts {
        Texts() = default;
        Texts(const Texts&) = delete;
        Texts& operator=(const Texts&) = delete;
        ~Texts();
        std::deque<std::string> kept;
    } texts_;
    bool taken_ = false;
    // Last, so that it goes first: it waits for every task that uses the members above.
    SideBySide tasks_;
};

// How many records a piece of a list document holds: fewer cost more in tasks than they save.
inline constexpr std::size_t kRecordsPerPiece = 2048;

// A document of records: a JSON array of those that `keep` takes, in the order given. `recordOf` turns an
// element of the range into its record (for maps, the entry's value). The range is walked once here, and the
// pieces are written from it on other threads while the caller goes on: the range, and what `recordOf` and
// `keep` refer to, must stay as they are until the pieces are taken or the text is gone.
template <class Range, class RecordOf, class Keep>
std::unique_ptr<PiecedText> listDocPieces(const Range& range, RecordOf recordOf, Keep keep) {
    auto text = std::make_unique<PiecedText>();
    using Position = decltype(std::begin(range));
    const Position end = std::end(range);
    std::size_t count = 0;
    for (Position at = std::begin(range); at != end; ++at) {
        if (!keep(recordOf(*at))) continue;
        if (count++ % kRecordsPerPiece != 0) continue;
        text->add([at, end, recordOf, keep](TextOut& out) {
            std::size_t written = 0;
            for (Position next = at; next != end && written < kRecordsPerPiece; ++next) {
                const auto& record = recordOf(*next);
                if (!keep(record)) continue;
                if (written++ > 0) out.put(',');
                appendJson(out, record);
            }
        });
    }
    return text;
}

// The same document's whole text, written into `buffer`.
template <class Range, class RecordOf, class Keep>
std::string listDocText(const Range& range, RecordOf recordOf, Keep keep, std::string buffer = {}) {
    return listDocPieces(range, recordOf, keep)->joined(std::move(buffer));
}

}  // namespace tessaro
