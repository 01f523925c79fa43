#pragma once

#include <string>

#include "app/data/data_set.h"
#include "app/data/local_time.h"
#include "app/data/user_error.h"

namespace tessaro {

// The one place where the rules of the data are enforced. Every operation checks its input first and throws
// UserError before it changes anything; then it changes the records of its data set in place. It writes
// nothing: the app state's operation that called it notifies the screens and writes the documents.
// Each feature adds its operations here; their bodies live in that feature's folder.
class DataService {
public:
    explicit DataService(DataSet& data, Clock clock = systemClock()) : data_(data), clock_(std::move(clock)) {}

    DataSet& data() { return data_; }
    const DataSet& data() const { return data_; }
    LocalTime now() const { return clock_(); }

    // ---- Numbering
    // The next number of a counter: prefix, "-", the new value padded to at least 6 digits (S-000042).
    std::string nextNumber(const std::string& counter, const std::string& prefix);
    // Gives a student without a number the next student number; a numbered student keeps theirs.
    void assignStudentNumber(Student& student);

private:
    DataSet& data_;
    Clock clock_;
};

}  // namespace tessaro
