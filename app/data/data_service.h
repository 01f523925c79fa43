#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_set.h"
#include "app/data/ids.h"
#include "app/data/local_time.h"
#include "app/data/user_error.h"

namespace tessaro {

// The one place where the rules of the data are enforced. Every operation checks its input first and throws
// UserError before it changes anything; then it changes the records of its data set in place. It writes
// nothing: the app state's operation that called it notifies the screens and writes the documents.
// Each feature adds its operations here; their bodies live in that feature's folder.
class DataService {
  public:
    explicit DataService(DataSet& data, Clock clock = systemClock())
        : data_(data), clock_(std::move(clock)) {}

    DataSet& data() { return data_; }
    const DataSet& data() const { return data_; }
    LocalTime now() const { return clock_(); }

    // ---- Numbering
    // The next number of a counter: prefix, "-", the new value padded to at least 6 digits (S-000042).
    std::string nextNumber(const std::string& counter, const std::string& prefix);
    // Gives a student without a number the next student number; a numbered student keeps theirs.
    void assignStudentNumber(Student& student);

    // ---- School: classes and teachers (bodies in app/school/data_service_school.cpp)
    // Checks a class (name, fee, display name unique ignoring case) before anything changes, then stores it
    // under its id with its subjects trimmed, without empty ones and exact repeats. Returns the stored class,
    // which is the record an edit replaced in place.
    ClassGroup& saveClass(const ClassGroup& candidate);
    // Removes a class that no active student is in.
    void deleteClass(const ClassGroup& group);
    // Checks the name and stores the member under its id (adding or replacing in place).
    StaffMember& saveTeacher(const StaffMember& candidate);
    enum class TeacherRemoval { deleted, madeInactive };
    // A member still named by a class or a loaded sale stays, inactive; anyone else is deleted.
    TeacherRemoval removeTeacher(const std::string& staffId);

    // ---- Catalogue: items and stock (bodies in app/catalogue/data_service_items.cpp)
    // What the caller must write after saveProduct, in this order: products.json, then the moves document of
    // movesMonth when it is set.
    struct ProductSave {
        Product* product = nullptr;     // the stored record
        bool addedOpeningMove = false;  // this call appended the opening-stock move
        std::optional<std::string>
            movesMonth;  // month key of the product's opening-stock move held in memory
    };
    // Checks the barcode and the quantities, then makes every change in memory: the opening-stock move of an
    // item not yet stored, and the item in the products map. Saving the same item again adds no second move
    // and asks for the same writes, so a save retried after a failed write is safe.
    ProductSave saveProduct(const Product& product);
    enum class ProductRemoval { hidden, removed, notFound };
    // Hides an item named on a line of a loaded sale, removes any other.
    ProductRemoval deleteProduct(const std::string& productId);
    // Sets the stock to the counted quantity and records the difference as a count move. Returns the month
    // key of the moves document to write after products.json (both are written even when nothing changed).
    std::string countStock(const std::string& productId, const std::string& reason, double counted);

    // ---- Students and fees (bodies in app/students/)
    // Each operation that makes a record takes (or makes) the record's id and does nothing more when a record
    // with that id already exists, so a retry after a failed write writes again without adding again.

    struct SavedStudent {
        Student& student;  // the stored record
        bool added;        // the id was not in the students map before
        bool numbered;     // a student number was given: counters.json must be written too
    };
    // Stores the student under its id (a new id goes last). A stored record keeps its number and balance,
    // which the editor never changes; an empty number gets the next student number.
    SavedStudent saveStudent(const Student& student);
    // Removes a student added by mistake: refused while the balance is not zero or any fee record names the
    // student. An unknown id changes nothing; the result tells whether a student was removed.
    bool deleteStudent(const std::string& studentId);
    // The Student& arguments are records of the data set.
    // A payment into the student's account: lowers the balance and appends the entry. An entry with `entryId`
    // already recorded is returned as it is.
    const AccountEntry& recordStudentPayment(Student& student, std::int64_t amount, PayMethod method,
                                             const std::string& note, const std::string& entryId = newId());
    // Charges the non-zero lines to the student and raises the balance; a month is charged once per student.
    // A charge with `chargeId` already made is returned as it is.
    const FeeCharge& addCharge(Student& student, const std::vector<FeeLine>& lines, const std::string& month,
                               const std::string& note = "", const std::string& chargeId = newId());
    // Removes the charge and takes its total off its student's balance; an unknown id changes nothing.
    bool removeCharge(const std::string& chargeId);
    // Charges the month to the active students of the classes as the month plan lays it out (students already
    // charged for the month are skipped). The charges made, in the order made.
    std::vector<const FeeCharge*> chargeMonth(const std::string& month,
                                              const std::vector<std::string>& classIds,
                                              const std::vector<FeeLine>& extraLines, bool tuition,
                                              const std::string& tuitionLabel);

  private:
    DataSet& data_;
    Clock clock_;
};

}  // namespace tessaro
