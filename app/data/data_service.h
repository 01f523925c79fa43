#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/data_set.h"
#include "app/data/doc_ref.h"
#include "app/data/ids.h"
#include "app/data/local_time.h"
#include "app/data/user_error.h"

namespace tessaro {

// A counter at its largest value (counters.json damaged or edited): no number can follow it.
inline constexpr std::string_view kNumbersUsedUp =
    l10n::noop("No more numbers can be given: the stored counter is at its largest value.");

// What every operation on the data shares: the data set, the clock, the numbering of records and the journal
// of the documents changed. The operations themselves are free functions in each feature's folder that take
// the service first (app/students/student_operations.h, app/school/school_operations.h, ...). Each checks its
// input and throws UserError before it changes anything, then changes the records in place and touches the
// documents it changed. It writes nothing: the app state's commit notifies the screens and writes them.
class DataService {
  public:
    explicit DataService(DataSet& data, Clock clock = systemClock())
        : data_(data), clock_(std::move(clock)) {}

    DataSet& data() { return data_; }
    const DataSet& data() const { return data_; }
    LocalTime now() const { return clock_(); }

    // ---- Numbering
    // The next number of a counter: prefix, "-", the new value padded to at least 6 digits (S-000042).
    // Throws UserError(kNumbersUsedUp) when the counter is at its largest value.
    std::string nextNumber(const std::string& counter, const std::string& prefix);
    // Gives a student without a number the next student number; a numbered student keeps theirs.
    void assignStudentNumber(Student& student);

    // ---- Journal of the documents changed
    // Every data-changing operation names here each document it changed, after the change is made (a refused
    // operation names none). The app state takes the list at its commit and writes those documents.
    void touch(const DocRef& doc) { mergeDocRefs(touched_, {doc}); }
    // The documents named since the last call, in the order first named; the journal is empty afterwards.
    DocRefs takeTouched() { return std::exchange(touched_, {}); }
    const DocRefs& touched() const { return touched_; }

  private:
    DataSet& data_;
    Clock clock_;
    DocRefs touched_;
};

}  // namespace tessaro
