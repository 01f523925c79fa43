/*
 * Checks the stored JSON form of the school's records and how it is read back. expectStoredForm
 * pins the exact text, order of keys included, while other tests hand fromJson odd or missing
 * values and check what the fields fall back to. Ordering by roll, class labels and copying an
 * exam are covered too.
 */
#include "app/data/school_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/ids.h"
#include "tests/data/record_fixture.h"

namespace tessaro {
namespace {

using test::expectStoredForm;

// Looks at length and alphabet only, since a newly made id is not known beforehand.
bool isId(const std::string& id) {
    return id.size() == kIdLength && id.find_first_not_of(kIdAlphabet) == std::string::npos;
}

TEST(StudentRecord, StoredFormAndReadBack) {
    Student s("Ann Lee");
    s.id = "st00000001";
    s.phone = "0300 1234567";
    s.balance = -1500;
    s.number = "S-000001";
    s.dob = "2015-03-05";
    s.gender = "female";
    s.allergies = "Pea\"nuts\"\n";
    s.classId = "c1";
    s.roll = "3";
    s.guardian = "Sara Lee";
    // Neither this nor the discount is the default, so a reader that dropped one of them would
    // fail the comparison.
    s.active = false;
    s.discount = 10;
    expectStoredForm(
        s, R"({"id":"st00000001","name":"Ann Lee","phone":"0300 1234567","email":"","note":"",)"
           R"("balance":-1500,"number":"S-000001","dob":"2015-03-05","gender":"female","bloodGroup":"",)"
           R"("allergies":"Pea\"nuts\"\n","address":"","classId":"c1","roll":"3","guardian":"Sara Lee",)"
           R"("admitted":"","active":false,"discount":10})");
}

TEST(StudentRecord, NewStudentTakesDefaults) {
    const Student s("Ann");
    EXPECT_TRUE(isId(s.id));
    EXPECT_EQ(s.name, "Ann");
    EXPECT_EQ(s.balance, 0);
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.discount, 0);
    EXPECT_TRUE(s.number.empty());
    // The same name twice must still give two ids.
    EXPECT_NE(Student("Ann").id, s.id);
}

TEST(StudentRecord, ReadsDiscountAndActiveLeniently) {
    struct Case {
        const char* stored;
        int discount;
        bool active;
    };
    // The discount is held within 0 to 100 and cut to a whole number, so 12.9 gives 12. Of these
    // values only a JSON false makes a student inactive: the text "false" and the number 0 leave
    // active true.
    const Case cases[] = {
        {R"({"discount":150})", 100, true},           {R"({"discount":-5})", 0, true},
        {R"({"discount":"12"})", 12, true},           {R"({"discount":12.9})", 12, true},
        {R"({"active":"false"})", 0, true},           {R"({"active":false})", 0, false},
        {R"({"active":0,"discount":null})", 0, true},
    };
    for (const auto& c : cases) {
        const Student s = Student::fromJson(parseJson(c.stored));
        EXPECT_EQ(s.discount, c.discount) << c.stored;
        EXPECT_EQ(s.active, c.active) << c.stored;
    }
}

TEST(StudentRecord, MissingOrEmptyIdGetsNewId) {
    for (const char* stored : {R"({"name":"Ann"})", R"({"id":"","name":"Ann"})", R"({"id":null})"}) {
        const Student s = Student::fromJson(parseJson(stored));
        EXPECT_TRUE(isId(s.id)) << stored;
        // The new id is what the next save writes.
        EXPECT_EQ(Student::fromJson(s.toJson()).id, s.id);
    }
    // An id that is present is kept as it is, and a number is taken as its text.
    EXPECT_EQ(Student::fromJson(parseJson(R"({"id":"abc"})")).id, "abc");
    EXPECT_EQ(Student::fromJson(parseJson(R"({"id":17})")).id, "17");
}

TEST(StudentRecord, TextsBecomeValidUtf8) {
    // The byte ff never occurs in UTF-8 and is replaced by U+FFFD, the bytes ef bf bd. The literal
    // is split because b is a hex digit and would join the escape.
    const Student made(
        "A\xff"
        "b");
    EXPECT_EQ(made.name,
              "A\xef\xbf\xbd"
              "b");
    // c3 opens a two-byte character whose second byte is absent. The object is built directly, so
    // the text reaches fromJson without going through parseJson.
    Json stored = Json::object();
    stored["name"] = "x\xc3";
    EXPECT_EQ(Student::fromJson(stored).name, "x\xef\xbf\xbd");
}

// Rolls that are numbers come first, by value, so 2 is before 10; the others follow by text, the
// empty one first. Equal rolls are ordered by name without regard to case. In the last check both
// names begin with the same letter once lowered and n comes after m, whereas the raw bytes 89 and
// a9 would give the opposite order.
TEST(StudentRecord, CompareByRollOrdersRollsThenNames) {
    auto make = [](const char* roll, const char* name) {
        Student s(name);
        s.roll = roll;
        return s;
    };
    std::vector<Student> students = {make("A", "a"), make("", "b"),    make("1a", "c"),  make("10", "d"),
                                     make("2", "e"), make("3", "zed"), make("3", "Amy"), make("3", "bob")};
    std::stable_sort(students.begin(), students.end(),
                     [](const Student& a, const Student& b) { return Student::compareByRoll(a, b) < 0; });
    std::vector<std::string> order;
    for (const auto& s : students) order.push_back(s.roll + "/" + s.name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"2/e", "3/Amy", "3/bob", "3/zed", "10/d", "/b", "1a/c", "A/a"}));

    // Equal numbers with different texts fall back to the texts; equal rolls and names are equivalent.
    EXPECT_TRUE(std::is_lt(Student::compareByRoll(make("03", "x"), make("3", "a"))));
    EXPECT_TRUE(std::is_eq(Student::compareByRoll(make("4", "Ann"), make("4", "ANN"))));
    // Names compare by Unicode lower case, not only ASCII.
    EXPECT_TRUE(std::is_gt(Student::compareByRoll(make("", "\xc3\x89n"), make("", "\xc3\xa9mile"))));
}

TEST(ClassGroupRecord, StoredFormAndReadBack) {
    ClassGroup c("Grade 1", 2);
    c.id = "cl00000001";
    c.section = "A";
    c.teacherId = "t1";
    c.monthlyFee = 250000;
    c.subjects = {"Maths", "English"};
    // The fee is written without a decimal point, unlike the rates of StaffMember below.
    expectStoredForm(c, R"({"id":"cl00000001","name":"Grade 1","section":"A","teacherId":"t1",)"
                        R"("monthlyFee":250000,"subjects":["Maths","English"],"order":2})");
    const ClassGroup fresh("Grade 2", 0);
    EXPECT_TRUE(isId(fresh.id));
    EXPECT_TRUE(fresh.subjects.empty());
}

TEST(ClassGroupRecord, ReadsSubjectsOnlyFromAnArray) {
    struct Case {
        const char* stored;
        std::vector<std::string> subjects;
    };
    // Empty texts and nulls are left out, while numbers and true become texts. A single text in
    // place of the array is not taken as one subject.
    const Case cases[] = {
        {R"({"subjects":["Maths","",5]})", {"Maths", "5"}},
        {R"({"subjects":"Maths"})", {}},
        {R"({"subjects":[null,true,1.5]})", {"true", "1.5"}},
        {R"({})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassGroup::fromJson(parseJson(c.stored)).subjects, c.subjects) << c.stored;
    }
}

TEST(ClassLabel, AddsTrimmedSectionWhenPresent) {
    struct Case {
        const char* section;
        const char* label;
    };
    // A section of spaces only counts as none, so the label gets no trailing space.
    const Case cases[] = {
        {"A", "Grade 1 A"},
        {"", "Grade 1"},
        {"   ", "Grade 1"},
        {" B\t", "Grade 1 B"},
        {"\xc2\xa0"
         "C\xe3\x80\x80",
         "Grade 1 C"},  // no-break and ideographic spaces
    };
    for (const auto& c : cases) {
        ClassGroup g("Grade 1", 0);
        g.section = c.section;
        EXPECT_EQ(classLabel(g), c.label) << c.section;
    }
}

TEST(StaffMemberRecord, StoredFormAndReadBack) {
    StaffMember m("Mr Khan", 3);
    m.id = "sf00000001";
    m.phone = "555";
    m.serviceRate = 5;
    m.productRate = 2.5;
    m.title = "Maths";
    m.regNo = "MSc";
    expectStoredForm(m, R"({"id":"sf00000001","name":"Mr Khan","phone":"555","color":3,"serviceRate":5.0,)"
                        R"("productRate":2.5,"active":true,"title":"Maths","regNo":"MSc"})");
    // A rate stored as text is read as a number, and a null active stays true.
    const StaffMember read = StaffMember::fromJson(parseJson(R"({"serviceRate":"1.5","active":null})"));
    EXPECT_EQ(read.serviceRate, 1.5);
    EXPECT_TRUE(read.active);
    EXPECT_TRUE(isId(read.id));
}

TEST(ExamSubjectRecord, MaxDefaultsTo100WhenUnreadable) {
    struct Case {
        const char* stored;
        double max;
    };
    // A stored 0 is kept: the fallback to 100 depends on the value being unreadable, not on it
    // being zero.
    const Case cases[] = {
        {R"({"name":"Maths","max":"abc"})", 100}, {R"({"name":"Maths"})", 100},
        {R"({"name":"Maths","max":"50"})", 50},   {R"({"name":"Maths","max":0})", 0},
        {R"({"name":"Maths","max":null})", 100},  {R"({"name":"Maths","max":75.5})", 75.5},
    };
    for (const auto& c : cases) EXPECT_EQ(ExamSubject::fromJson(parseJson(c.stored)).max, c.max) << c.stored;
    expectStoredForm(ExamSubject("Art", 50), R"({"name":"Art","max":50.0})");
}

Exam sampleExam() {
    Exam e("Mid-term", "c1", "2024-05-20", {ExamSubject("Maths", 100), ExamSubject("Art", 50)});
    e.id = "ex00000001";
    e.marks["s2"] = {{"Maths", 45}, {"Art", 32.5}};
    // s1 is added after s2 and has no marks, yet the stored text must hold it, and ahead of s2.
    e.marks["s1"] = {};
    return e;
}

TEST(ExamRecord, StoredFormAndReadBack) {
    expectStoredForm(sampleExam(),
                     R"({"id":"ex00000001","name":"Mid-term","classId":"c1","date":"2024-05-20",)"
                     R"("subjects":[{"name":"Maths","max":100.0},{"name":"Art","max":50.0}],)"
                     R"("marks":{"s1":{},"s2":{"Art":32.5,"Maths":45.0}}})");
    EXPECT_EQ(sampleExam().maxMarks(), 150.0);
}

TEST(ExamRecord, ReadsOnlyMarksThatAreNumbers) {
    EXPECT_EQ(Exam::fromJson(parseJson(R"({"marks":{"s1":{"Maths":45,"Art":"x"},"s2":7}})")).marks,
              (ExamMarks{{"s1", {{"Maths", 45}}}}));
    // 12.5 counts although it is a text, while x, ? and null are dropped. s3 stays with no marks
    // because its value is an object; s2 vanishes because 7 is not.
    const Exam e = Exam::fromJson(parseJson(
        R"({"marks":{"s1":{"Maths":45,"Art":"x","Music":"12.5","Gym":null},"s2":7,"s3":{"Art":"?"}}})"));
    EXPECT_EQ(e.marks, (ExamMarks{{"s1", {{"Maths", 45}, {"Music", 12.5}}}, {"s3", {}}}));
    EXPECT_TRUE(Exam::fromJson(parseJson(R"({"marks":[1,2]})")).marks.empty());
    EXPECT_TRUE(isId(Exam::fromJson(parseJson("{}")).id));
    // Subjects are stricter than marks: one element that is not an object fails the whole read.
    EXPECT_THROW(Exam::fromJson(parseJson(R"({"subjects":[{"name":"Maths"},3]})")), JsonError);
}

TEST(ExamRecord, CopyIsEqualAndIndependent) {
    const Exam original = sampleExam();
    Exam copy = original.copy();
    EXPECT_EQ(copy, original);
    copy.marks["s2"]["Maths"] = 10;
    copy.subjects[0].max = 80;
    // Compared with a newly built exam, so a change leaking through the marks or the subjects
    // would show.
    EXPECT_EQ(original, sampleExam());
}

TEST(AttendanceDayRecord, StoredFormAndReadBack) {
    // One student for each of four marks pins their stored codes: late is l and leave is v.
    const AttendanceDay day(
        "c1", "2024-05-01",
        {{"s1", Mark::present}, {"s2", Mark::absent}, {"s3", Mark::late}, {"s4", Mark::leave}});
    expectStoredForm(day,
                     R"({"classId":"c1","date":"2024-05-01","marks":{"s1":"p","s2":"a","s3":"l","s4":"v"}})");
}

TEST(AttendanceDayRecord, DropsUnknownMarkCodes) {
    struct Case {
        const char* stored;
        std::map<std::string, Mark> marks;
    };
    // Codes are matched by exact case, so P is dropped along with x, null and 1, and the other
    // students keep their marks.
    const Case cases[] = {
        {R"({"marks":{"s1":"p","s2":"P","s3":"x"}})", {{"s1", Mark::present}}},
        {R"({"marks":{"s1":"v","s2":null,"s3":1}})", {{"s1", Mark::leave}}},
        {R"({"marks":["p"]})", {}},
        {R"({"marks":"p"})", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttendanceDay::fromJson(parseJson(c.stored)).marks, c.marks) << c.stored;
}

}  // namespace
}  // namespace tessaro
