#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string_view>

namespace tessaro {

// Reads the documents of record lists straight from their text into records, without building a JSON tree:
// the start-up load reads a hundred megabytes of them. The result is exactly what parseJson followed by the
// records' fromJson gives (the same caps, the same lenient rules, the same refusals); a text whose fast
// reading could differ in any way (a number that underflows, an escape that is no character, a text the
// fast parser refuses) is read through the tree instead.
class DocParser {
  public:
    DocParser();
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

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tessaro
