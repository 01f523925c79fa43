#pragma once

#include <optional>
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
        Product* product = nullptr;           // the stored record
        bool addedOpeningMove = false;        // this call appended the opening-stock move
        std::optional<std::string> movesMonth;  // month key of the product's opening-stock move held in memory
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

private:
    DataSet& data_;
    Clock clock_;
};

}  // namespace tessaro
