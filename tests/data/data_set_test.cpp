/*
 * Checks the queries of the in-memory data set and the numbers that DataService gives out on top
 * of it. The tests fill a DataSet directly, with records read from short JSON texts and put under
 * their keys, then compare the names or ids a query returns, mostly in order. Queries hand out
 * pointers to records, so the data set has to outlive their results. DataService changes the data
 * set it was given, so its tests look at the returned number and at the counter left behind.
 */
#include "app/data/data_set.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/data/data_service.h"
#include "app/data/doc_readers.h"
#include "app/data/text.h"

namespace tessaro {
namespace {

Product product(const std::string& json) {
    return Product::fromJson(parseJson(json));
}
Student student(const std::string& json) {
    return Student::fromJson(parseJson(json));
}

void addProduct(DataSet& data, const std::string& json) {
    Product p = product(json);
    // Copied before the move: the order in which the arguments of put are evaluated is not fixed,
    // so p.id written there might be read from a product already moved away.
    const std::string id = p.id;
    data.products.put(id, std::move(p));
}

std::vector<std::string> namesOf(const std::vector<const Product*>& products) {
    std::vector<std::string> names;
    for (const Product* p : products) names.push_back(p->name);
    return names;
}

TEST(DataSetNew, StartsWithTheThreeCountersAtZero) {
    const DataSet data;
    // With the size fixed at three and the three names below found, no other counter can be there.
    ASSERT_EQ(data.counters.size(), 3u);
    EXPECT_EQ(*data.counters.find("sale"), 0);
    EXPECT_EQ(*data.counters.find("refund"), 0);
    EXPECT_EQ(*data.counters.find("student"), 0);
    EXPECT_EQ(data.settings.storeName, "My School");
}

TEST(DataSetClasses, SortByOrderThenLabelIgnoringCase) {
    DataSet data;
    for (const char* json :
         {R"({"id":"a","name":"Grade 2","order":1})", R"({"id":"b","name":"Grade 10","order":1})",
          R"({"id":"c","name":"Grade 1","order":0})"}) {
        ClassGroup c = ClassGroup::fromJson(parseJson(json));
        data.classes.put(c.id, c);
    }
    std::vector<std::string> names;
    for (const ClassGroup* c : data.classesSorted()) names.push_back(c->name);
    // Order 0 comes first. The two classes with order 1 are compared by label as text, where "1"
    // sorts before "2", so Grade 10 precedes Grade 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Grade 1", "Grade 10", "Grade 2"}));
}

TEST(DataSetStaff, ListsActiveMembersByName) {
    DataSet data;
    for (const char* json : {R"({"id":"1","name":"zoe","color":0})", R"({"id":"2","name":"Adam","color":1})",
                             R"({"id":"3","name":"Bea","color":2,"active":false})"}) {
        StaffMember s = StaffMember::fromJson(parseJson(json));
        data.staff.put(s.id, s);
    }
    std::vector<std::string> names;
    for (const StaffMember* s : data.activeStaffSorted()) names.push_back(s->name);
    // Bea would stand between the two by name but is not active.
    EXPECT_EQ(names, (std::vector<std::string>{"Adam", "zoe"}));
}

TEST(DataSetFindProductByCode, MatchesActiveProductsIgnoringCase) {
    DataSet data;
    addProduct(data, R"({"id":"p1","name":"Old","price":1,"barcode":"123","active":false})");
    addProduct(data, R"({"id":"p2","name":"Book","price":1,"sku":"abc-1"})");
    // Shares its barcode with the inactive p1, so the lookup has to pass over p1 and go on.
    addProduct(data, R"({"id":"p3","name":"Pen","price":1,"barcode":"123"})");
    // A code of blanks is empty once trimmed. It must not match p2, which has no barcode, or p3,
    // which has no sku.
    EXPECT_EQ(data.findProductByCode("   "), nullptr);
    ASSERT_NE(data.findProductByCode(" ABC-1 "), nullptr);
    EXPECT_EQ(data.findProductByCode("ABC-1")->id, "p2");
    EXPECT_EQ(data.findProductByCode("123")->id, "p3");  // the inactive one is never found
    EXPECT_EQ(data.findProductByCode("nothing"), nullptr);
}

class DataSetSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        // For the query "ma" these cover a name that starts with it, a later word that does, a sku
        // and a category that contain it, a product without it, and a match that is inactive.
        addProduct(data, R"({"id":"1","name":"Maths Book","price":1,"sku":"x1"})");
        addProduct(data, R"({"id":"2","name":"Big Map","price":1,"sku":"y2"})");
        addProduct(data, R"({"id":"3","name":"Paper","price":1,"sku":"ma-3"})");
        addProduct(data, R"({"id":"4","name":"Pen","price":1,"category":"Math supplies"})");
        addProduct(data, R"({"id":"5","name":"Glue","price":1,"barcode":"AB12"})");
        addProduct(data, R"({"id":"6","name":"Hidden ma","price":1,"active":false})");
    }
    DataSet data;
};

TEST_F(DataSetSearch, RanksCodeNameStartWordStartThenContainment) {
    EXPECT_EQ(namesOf(data.searchProducts("Ma", 10)),
              (std::vector<std::string>{"Maths Book", "Big Map", "Paper", "Pen"}));
    // A sku equal to the whole query, case aside, outranks even a name that starts with it, though
    // Zebra is last by name.
    addProduct(data, R"({"id":"7","name":"Zebra","price":1,"sku":"MA"})");
    EXPECT_EQ(namesOf(data.searchProducts("ma", 10)).front(), "Zebra");
    // The limit cuts the ranked list, not the products looked at: the one added last still comes
    // first.
    EXPECT_EQ(namesOf(data.searchProducts("ma", 2)), (std::vector<std::string>{"Zebra", "Maths Book"}));
}

TEST_F(DataSetSearch, MatchesTheBarcodeExactlyOrAsStored) {
    EXPECT_EQ(namesOf(data.searchProducts("ab12", 10)), (std::vector<std::string>{"Glue"}));
    // A whole barcode matches whatever its case, but for a part of one only the query is lowered:
    // "ab1" is not in "AB12", while "Z7" becomes "z7" and is found in "zz77".
    EXPECT_TRUE(data.searchProducts("ab1", 10).empty());
    addProduct(data, R"({"id":"8","name":"Tape","price":1,"barcode":"zz77"})");
    EXPECT_EQ(namesOf(data.searchProducts("Z7", 10)), (std::vector<std::string>{"Tape"}));
}

TEST_F(DataSetSearch, EmptyQueryListsByNameAndLimitsApply) {
    // Blanks count as no query. By name, "Hidden ma" would be third here if inactive products were
    // listed.
    EXPECT_EQ(namesOf(data.searchProducts("  ", 3)),
              (std::vector<std::string>{"Big Map", "Glue", "Maths Book"}));
    // A limit of 0 means no results, not an unlimited number.
    EXPECT_TRUE(data.searchProducts("", 0).empty());
    EXPECT_EQ(namesOf(data.searchProducts("", 10, std::string("Math supplies"))),
              (std::vector<std::string>{"Pen"}));
    // The category filter compares case, unlike the query.
    EXPECT_TRUE(data.searchProducts("", 10, std::string("math supplies")).empty());
}

TEST(DataSetCategories, AreDistinctTrimmedAndFromActiveProducts) {
    DataSet data;
    addProduct(data, R"({"id":"1","name":"a","price":1,"category":"Books"})");
    addProduct(data, R"({"id":"2","name":"b","price":1,"category":" books "})");
    addProduct(data, R"({"id":"3","name":"c","price":1,"category":"   "})");
    addProduct(data, R"({"id":"4","name":"d","price":1,"category":""})");
    addProduct(data, R"({"id":"5","name":"e","price":1,"category":"Toys","active":false})");
    addProduct(data, R"({"id":"6","name":"f","price":1,"category":"Art"})");
    addProduct(data, R"({"id":"7","name":"g","price":1,"category":"Books"})");
    // Of seven products, two have a blank category, one is inactive and one repeats "Books", which
    // leaves Art, Books and books.
    const auto categories = data.categories();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0], "Art");
    // "Books" and the trimmed "books" differ only in case, so the test leaves open which comes
    // first and checks that both are there.
    EXPECT_EQ(toLowerText(categories[1]), "books");
    EXPECT_EQ(toLowerText(categories[2]), "books");
    EXPECT_NE(categories[1], categories[2]);
}

TEST(DataSetStudentsOfClass, ListsActiveStudentsInRollOrder) {
    DataSet data;
    for (const char* json : {R"({"id":"s1","name":"A","classId":"c","roll":"10"})",
                             R"({"id":"s2","name":"B","classId":"c","roll":"2"})",
                             R"({"id":"s3","name":"C","classId":"c","roll":"1","active":false})",
                             R"({"id":"s4","name":"D","classId":"other","roll":"1"})"}) {
        Student s = student(json);
        data.students.put(s.id, s);
    }
    const auto idsOf = [](const std::vector<const Student*>& students) {
        std::vector<std::string> ids;
        for (const Student* s : students) ids.push_back(s->id);
        return ids;
    };
    // Rolls are stored as text but ordered as numbers: 2 comes before 10, where a text order would
    // put "10" first. The inactive s3, with roll 1, would otherwise lead the list.
    EXPECT_EQ(idsOf(data.studentsOfClass("c")), (std::vector<std::string>{"s2", "s1"}));

    // All classes at once give each class the same list, and a class nobody is in an empty one.
    const auto byClass = data.studentsOfClasses({"c", "other", "empty"});
    ASSERT_EQ(byClass.size(), 3u);
    EXPECT_EQ(idsOf(byClass.at("c")), (std::vector<std::string>{"s2", "s1"}));
    EXPECT_EQ(idsOf(byClass.at("other")), (std::vector<std::string>{"s4"}));
    // at() throws for a key that is not there, so this also proves that the class has an entry.
    EXPECT_TRUE(byClass.at("empty").empty());
}

TEST(DataSetAttendanceCounts, CountsOnlyTheCurrentClassWithinTheRange) {
    DataSet data;
    const Student ann = student(R"({"id":"s1","name":"Ann","classId":"B"})");
    // Ann is in class B now. Her absence in class A lies within the range but is not counted, nor
    // is the June day, nor the absence of s2, nor the day without marks; one present and one late
    // remain.
    for (const char* json : {R"({"classId":"A","date":"2024-05-01","marks":{"s1":"a"}})",
                             R"({"classId":"B","date":"2024-05-02","marks":{"s1":"p"}})",
                             R"({"classId":"B","date":"2024-05-03","marks":{"s1":"l","s2":"a"}})",
                             R"({"classId":"B","date":"2024-06-01","marks":{"s1":"p"}})",
                             R"({"classId":"B","date":"2024-05-04","marks":{}})"}) {
        AttendanceDay d = AttendanceDay::fromJson(parseJson(json));
        data.attendance.put(attendanceKey(d.classId, d.date), d);
    }
    const auto counts = data.attendanceCounts(ann, "2024-05-01", "2024-05-31");
    EXPECT_EQ(counts.at(Mark::present), 1);
    EXPECT_EQ(counts.at(Mark::late), 1);
    EXPECT_EQ(counts.at(Mark::absent), 0);
    EXPECT_EQ(counts.at(Mark::leave), 0);
    // A range that starts after its end holds no day. The result still has an entry for each of
    // the four marks, so a caller can use at() without checking.
    const auto none = data.attendanceCounts(ann, "2024-06-01", "2024-05-01");
    ASSERT_EQ(none.size(), 4u);
    for (const auto& [mark, n] : none) EXPECT_EQ(n, 0);
}

TEST(DataSetExamsOfClass, PutsTheNewestFirst) {
    DataSet data;
    // The older exam has the higher day, 31 against 1, so the order has to follow the whole date.
    // The newest of all belongs to another class.
    for (const char* json : {R"({"id":"e1","name":"May","classId":"c","date":"2024-05-31"})",
                             R"({"id":"e2","name":"June","classId":"c","date":"2024-06-01"})",
                             R"({"id":"e3","name":"Other","classId":"d","date":"2024-07-01"})"}) {
        Exam e = Exam::fromJson(parseJson(json));
        data.exams.put(e.id, e);
    }
    std::vector<std::string> names;
    for (const Exam* e : data.examsOfClass("c")) names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"June", "May"}));
}

TEST(DataServiceNumbering, GivesPaddedNumbersAndCreatesCounters) {
    DataSet data;
    DataService service(data);
    // A counter holds the last number given, so the next is 41 + 1, padded to six digits. A name
    // without a counter, as "x" below, starts from 0.
    data.counters.put("sale", 41);
    EXPECT_EQ(service.nextNumber("sale", "S"), "S-000042");
    EXPECT_EQ(*data.counters.find("sale"), 42);
    EXPECT_EQ(service.nextNumber("x", "X"), "X-000001");
    EXPECT_EQ(*data.counters.find("x"), 1);
    // Six digits are the least width, not the greatest: 999999 + 1 is written with seven.
    data.counters.put("student", 999999);
    Student s = student(R"({"id":"s","name":"New"})");
    service.assignStudentNumber(s);
    EXPECT_EQ(s.number, "S-1000000");
    // A student who already has a number keeps it and uses up none, so the counter still stands at
    // 1000000 at the end.
    Student numbered = student(R"({"id":"t","name":"Old","number":"S-000007"})");
    service.assignStudentNumber(numbered);
    EXPECT_EQ(numbered.number, "S-000007");
    EXPECT_EQ(*data.counters.find("student"), 1000000);
}

TEST(DataServiceNumbering, NeverRepeatsANumberAStudentAlreadyHas) {
    struct Case {
        std::int64_t counter;
        std::vector<std::string> numbers;
        const char* next;
    };
    // The next number is one above the greater of the counter and the highest stored number:
    // max(0, 5) + 1 = 6 and max(9, 5) + 1 = 10. The last row has a letter after the digits,
    // another prefix, no digits and no number, which leaves 0 + 1 = 1.
    const Case cases[] = {
        {0, {"S-000005", "S-000002"}, "S-000006"},         // the counter fell behind the stored students
        {9, {"S-000005"}, "S-000010"},                     // a counter ahead is kept
        {0, {"S-12x", "R-000009", "S-", ""}, "S-000001"},  // only S- and digits count
    };
    for (const auto& c : cases) {
        DataSet data;
        DataService service(data);
        data.counters.put("student", c.counter);
        int i = 0;
        for (const auto& number : c.numbers) {
            Student s = student(R"({"name":"x"})");
            s.id = "s" + std::to_string(i++);
            s.number = number;
            data.students.put(s.id, s);
        }
        Student fresh = student(R"({"name":"New"})");
        service.assignStudentNumber(fresh);
        EXPECT_EQ(fresh.number, c.next);
    }
}

// A counter at the top of its range (counters.json damaged or edited, a huge number read as the largest)
// refuses with a text the user reads in their language, and changes nothing.
TEST(DataServiceNumbering, RefusesToWrapACounterAtTheTopOfItsRange) {
    struct Case {
        const char* what;
        const char* counter;
        std::function<std::string(DataService&)> number;
    };
    const Case cases[] = {
        {"a sale", "sale", [](DataService& s) { return s.nextNumber("sale", "S"); }},
        {"a refund", "refund", [](DataService& s) { return s.nextNumber("refund", "R"); }},
        {"a student", "student",
         [](DataService& s) {
             Student fresh("New");
             s.assignStudentNumber(fresh);
             return fresh.number;
         }},
    };
    for (const Case& c : cases) {
        DataSet data;
        DataService service(data);
        readCountersDoc(data, parseJson(std::string(R"({")") + c.counter + R"(":1e300})"));
        // Asserted first, since the case means nothing unless 1e300 was read as the largest value.
        // One more would be signed overflow, undefined in C++, so the refusal has to come before
        // the addition.
        ASSERT_EQ(*data.counters.find(c.counter), INT64_MAX) << c.what;
        try {
            c.number(service);
            ADD_FAILURE() << c.what << ": a number was given";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), kNumbersUsedUp) << c.what;
        }
        EXPECT_EQ(*data.counters.find(c.counter), INT64_MAX) << c.what;
        // A refused number must not mark anything as touched either.
        EXPECT_TRUE(service.touched().empty()) << c.what;
    }
}

}  // namespace
}  // namespace tessaro
