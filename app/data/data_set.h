#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/data/counter_records.h"
#include "app/data/money_records.h"
#include "app/data/ordered_map.h"
#include "app/data/record_index.h"
#include "app/data/school_records.h"

namespace tessaro {

// The key of a class's attendance day in the data set: class id, "|", day key (c1|2024-05-01).
std::string attendanceKey(std::string_view classId, std::string_view date);

// All data in memory. It owns every record; maps keep the order in which their keys were first put in, and
// records stay at their address until they are removed, so queries hand out the data set's own records.
struct DataSet {
    Settings settings;
    OrderedMap<Product> products;
    OrderedMap<Student> students;
    OrderedMap<Supplier> suppliers;
    std::list<Sale> sales;            // time order, kept by the loads
    std::list<StockMove> moves;       // time order, kept by the loads
    std::list<AccountEntry> entries;  // time order, kept by the loads
    std::list<Shift> shifts;          // in the order opened
    std::list<Bill> heldBills;        // in the order held
    OrderedMap<StaffMember> staff;
    OrderedMap<ClassGroup> classes;
    std::list<FeeCharge> charges;          // in the order made
    OrderedMap<AttendanceDay> attendance;  // by attendanceKey
    OrderedMap<Exam> exams;
    OrderedMap<std::int64_t> counters;  // the last number given out under each name

    DataSet();

    // Classes by order, then by their label in lower case.
    std::vector<const ClassGroup*> classesSorted() const;
    // Active staff by name in lower case.
    std::vector<const StaffMember*> activeStaffSorted() const;
    // The first active product whose barcode or SKU equals the trimmed code, ignoring case.
    const Product* findProductByCode(std::string_view code) const;
    // At most `limit` active products matching the query, best matches first (code, name start, word start,
    // anywhere); with an empty query all candidates by name. A category, when given, must match exactly.
    std::vector<const Product*> searchProducts(
        std::string_view query, int limit, const std::optional<std::string>& category = std::nullopt) const;
    // The distinct trimmed categories of the active products, by their lower-case form.
    std::vector<std::string> categories() const;
    // Active students of the class in roll order.
    std::vector<const Student*> studentsOfClass(std::string_view classId) const;
    // The same for each of the classes, in one pass over the students; a class without active students gets
    // an empty list.
    std::unordered_map<std::string, std::vector<const Student*>> studentsOfClasses(
        const std::vector<std::string>& classIds) const;
    // How often the student was marked with each mark in their current class between two day keys
    // (inclusive).
    std::map<Mark, int> attendanceCounts(const Student& student, std::string_view from,
                                         std::string_view to) const;
    // Exams of the class, newest date first.
    std::vector<const Exam*> examsOfClass(std::string_view classId) const;

    // The newest sale or refund with the id; nothing for an empty id.
    const Sale* findSale(std::string_view id) const { return index_.sale(sales, id); }
    // The refunds of the sale, in time order.
    std::vector<const Sale*> refundsOf(const Sale& sale) const { return index_.refundsOf(sales, sale.id); }
    // The sales and refunds naming the customer (a student's id), in time order.
    std::vector<const Sale*> salesOfCustomer(std::string_view customerId) const {
        return index_.salesOfCustomer(sales, customerId);
    }
    // The sales and refunds of the time's day, and the stock moves of its month, in time order.
    RecordIndex::Period<Sale> salesOfDay(const LocalTime& day) const { return index_.salesOfDay(sales, day); }
    RecordIndex::Period<StockMove> movesOfMonth(const LocalTime& month) const {
        return index_.movesOfMonth(moves, month);
    }
    // The account entries of the time's day, in time order.
    RecordIndex::Period<AccountEntry> entriesOfDay(const LocalTime& day) const {
        return index_.entriesOfDay(entries, day);
    }

  private:
    RecordIndex index_;
};

}  // namespace tessaro
