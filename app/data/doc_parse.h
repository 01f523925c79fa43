#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string_view>

#include "app/data/data_folder.h"

namespace tessaro {

// Reads the documents of record lists straight from their text into records, without building a JSON tree:
// the start-up load reads a hundred megabytes of them. The result is exactly what parseJson followed by the
// records' fromJson gives (the same caps, the same lenient rules, the same refusals); a text whose fast
// reading could differ in any way (a number that underflows, an escape that is no character, a text the
// fast parser refuses) is read through the tree instead.
class DocParser {
  public:
    // Long documents are parsed in pieces of about `pieceBytes` (tests make them small).
    static constexpr std::size_t kPieceBytes = 128 * 1024;
    explicit DocParser(std::size_t pieceBytes = kPieceBytes);
    ~DocParser();
    DocParser(const DocParser&) = delete;
    DocParser& operator=(const DocParser&) = delete;

    // The records of a collection or period document, in document order. Nothing when the text is not JSON
    // that parseJson takes or its value is not an array: the document is then unread. Throws JsonError where
    // the tree's readers throw (an element that is not an object, also inside a record list member).
    // Record is one of Product, Student, Supplier, Shift, StaffMember, ClassGroup, FeeCharge, Exam, Sale,
    // StockMove, AccountEntry, AttendanceDay.
    template <class Record>
    std::optional<std::list<Record>> readList(std::string_view text);
    // The same for a text read into a buffer, which the parser reads in place.
    template <class Record>
    std::optional<std::list<Record>> readList(const ReadBuffer& read);

  private:
    template <class Record>
    std::optional<std::list<Record>> readList(std::string_view text, bool padded);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessaro
