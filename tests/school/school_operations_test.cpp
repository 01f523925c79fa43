/*
 * Runs the operations that save and delete classes and save and remove teachers, through a
 * DataService working on an in-memory data set. The tests fill the data set directly, make one or
 * more calls through the service, and then inspect the same data set for the effect. refusalOf
 * turns a UserError into its text and a successful call into an empty string, so accepted and
 * refused cases can share one table. The last test looks at which documents an operation marks as
 * touched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/data/data_service.h"
#include "app/data/user_error.h"
#include "app/school/school_operations.h"
#include "tests/data/touched_docs.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

using test::addClass;
using test::addSale;
using test::addStaff;
using test::addStudent;
using test::refusalOf;
using Subjects = std::vector<std::string>;

// The class exists only in the caller's hands until saveClass stores it. Its order is fixed at 1,
// as these tests do not depend on it.
ClassGroup candidate(const std::string& id, const std::string& name, const std::string& section,
                     std::int64_t fee = 0) {
    ClassGroup c(name, 1);
    c.id = id;
    c.section = section;
    c.monthlyFee = fee;
    return c;
}

TEST(SaveClass, ChecksInOrderAndChangesNothingWhenRefused) {
    struct Case {
        ClassGroup group;
        // An empty string means the save is expected to go through.
        const char* refusal;
    };
    const Case cases[] = {
        {candidate("n", "   ", "", -5), "Enter the class name."},  // the name is checked before the fee
        {candidate("n", "", "A"), "Enter the class name."},
        {candidate("n", "Grade 3", "", -5), "The fee cannot be negative."},
        {candidate("n", "Grade 5", "A"), "Grade 5 A already exists."},   // grade 5 a ignoring case
        {candidate("n", "GRADE 5 A", ""), "GRADE 5 A already exists."},  // the same display name
        {candidate("n", "Grade 5", "B"), ""},                            // another section
        {candidate("n", "Grade 5", ""), ""},
        {candidate("c1", "Grade 5", "A"), ""},   // the class itself keeps its name
        {candidate("n", "Grade 3", "", 0), ""},  // a fee of 0
    };
    for (const auto& c : cases) {
        DataSet data;
        // The whole display name sits in the name field and the section is empty. A candidate with
        // name "Grade 5" and section "A" therefore clashes only if the joined names are compared,
        // not the separate fields.
        addClass(data, "c1", "grade 5 a", "", 1, "", {"Art"});
        // A full copy, so the comparison after a refusal catches a change to c1 as well as a stray
        // new entry.
        const OrderedMap<ClassGroup> before = data.classes;
        DataService service(data);
        EXPECT_EQ(refusalOf([&] { saveClass(service, c.group); }), c.refusal)
            << c.group.name << "|" << c.group.section;
        if (*c.refusal != '\0') {
            EXPECT_EQ(data.classes, before) << c.group.name;
        } else {
            const ClassGroup* saved = data.classes.find(c.group.id);
            ASSERT_NE(saved, nullptr) << c.group.name;
            EXPECT_EQ(saved->name, c.group.name);
        }
    }
}

TEST(SaveClass, RefusedCandidateIsNeverPutIntoTheMap) {
    // A candidate for a new class with a clashing name must not be left behind in the map.
    DataSet data;
    addClass(data, "c1", "Grade 1", "", 1);
    DataService service(data);
    // The names differ only in case, which is enough for a clash.
    EXPECT_THROW(saveClass(service, candidate("new", "grade 1", "")), UserError);
    EXPECT_FALSE(data.classes.contains("new"));
    EXPECT_EQ(data.classes.size(), 1u);
}

TEST(SaveClass, NormalisesSubjectsAndReplacesTheStoredRecordInPlace) {
    DataSet data;
    // This reference is held across the insertion of c2 and the save, and its address is compared
    // afterwards.
    ClassGroup& stored = addClass(data, "c1", "Grade 1", "", 1);
    addClass(data, "c2", "Grade 2", "", 2);
    DataService service(data);
    // Edits a copy, so the stored record can change only through saveClass.
    ClassGroup edit = stored;
    edit.name = "Grade One";
    edit.order = -3;
    // Trimming turns " Maths" into a duplicate of "Maths", which is dropped along with the blank
    // entry. "maths" stays, because subjects are compared with case.
    edit.subjects = {" Maths", "Maths", "maths", ""};
    ClassGroup& saved = saveClass(service, edit);
    EXPECT_EQ(&saved, &stored);  // views holding the stored record see the change
    EXPECT_EQ(stored.name, "Grade One");
    EXPECT_EQ(stored.subjects, (Subjects{"Maths", "maths"}));
    EXPECT_EQ(data.classes.begin()->first, "c1");       // keeps its place in the map
    EXPECT_EQ(data.classesSorted().front()->id, "c1");  // -3 sorts first

    ClassGroup added = candidate("c3", "  Grade 3 ", "");  // the service does not trim; the editor does
    EXPECT_EQ(saveClass(service, added).name, "  Grade 3 ");
    // A class with a new id goes to the end of the map, whatever its order value.
    EXPECT_EQ(std::prev(data.classes.end())->first, "c3");
}

TEST(DeleteClass, RefusedWhileActiveStudentsAreInIt) {
    struct Case {
        int active;
        int left;
        const char* refusal;
    };
    // Only active students block the deletion and are counted in the message: with 2 active and 1
    // who left, it says 2.
    const Case cases[] = {
        {2, 1, "Grade 5 A still has 2 students. Move them to another class first."},
        {1, 0, "Grade 5 A still has 1 students. Move them to another class first."},
        {0, 2, ""},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        DataSet data;
        // A copy, so the object passed to deleteClass and its name do not vanish with the record
        // in the map.
        const ClassGroup group = addClass(data, "c1", "Grade 5", "A", 1);
        // A student of another class, who must neither block the deletion nor be counted.
        addStudent(data, "other", "c2");
        for (int i = 0; i < c.active; ++i) addStudent(data, "a" + std::to_string(i), "c1");
        for (int i = 0; i < c.left; ++i) addStudent(data, "l" + std::to_string(i), "c1", /*active=*/false);
        DataService service(data);
        EXPECT_EQ(refusalOf([&] { deleteClass(service, group); }), c.refusal);
        // The class must still be there exactly when a refusal was expected.
        EXPECT_EQ(data.classes.contains("c1"), *c.refusal != '\0');
        // Students who left keep the deleted class's id.
        if (c.left > 0) {
            EXPECT_EQ(data.students.find("l0")->classId, "c1");
        }
    }
}

TEST(SaveTeacher, RefusesABlankNameAndLeavesTheStoredMemberAsItWas) {
    DataSet data;
    StaffMember& stored = addStaff(data, "t1", "Ann", 3);
    DataService service(data);
    // The last name holds a tab and a non-ASCII character, so the blank check has to recognise
    // more than ASCII whitespace.
    for (const char* name : {"", "   ", "\t\xe3\x80\x80"}) {
        StaffMember edit = stored;
        edit.name = name;
        // A second changed field, to show that a refused save writes no part of the edit.
        edit.phone = "555";
        EXPECT_EQ(refusalOf([&] { saveTeacher(service, edit); }), "Enter a name.") << name;
        EXPECT_EQ(stored.name, "Ann");
        EXPECT_EQ(stored.phone, "");
    }
    StaffMember edit = stored;
    edit.name = "Anne";
    // An edit carrying a known id is written into the existing record, so references to that
    // record stay good.
    EXPECT_EQ(&saveTeacher(service, edit), &stored);
    EXPECT_EQ(stored.name, "Anne");
    // This member has no id set by the test. The size of 2 shows that it was added beside t1 and
    // did not replace it.
    StaffMember added("Bob", 1);
    saveTeacher(service, added);
    EXPECT_EQ(data.staff.size(), 2u);
}

TEST(RemoveTeacher, HidesMembersStillReferredToAndDeletesTheOthers) {
    struct Case {
        const char* name;
        bool teachesClass;
        bool soldSomething;
        TeacherRemoval outcome;
    };
    const Case cases[] = {
        {"nobody's teacher, sold nothing", false, false, TeacherRemoval::deleted},
        {"class teacher", true, false, TeacherRemoval::madeInactive},
        {"sold a line", false, true, TeacherRemoval::madeInactive},
        {"both", true, true, TeacherRemoval::madeInactive},
    };
    for (const auto& c : cases) {
        DataSet data;
        addStaff(data, "t1", "Ann", 0);
        addStaff(data, "t2", "Bob", 1);
        // The class and the sale exist in every case and refer to Bob when not to Ann. The outcome
        // thus depends on who is referred to, not on whether there are classes or sales at all.
        addClass(data, "c1", "Grade 1", "", 1, c.teachesClass ? "t1" : "t2");
        addSale(data, {{"p1", c.soldSomething ? "t1" : "t2"}});
        DataService service(data);
        EXPECT_EQ(removeTeacher(service, "t1"), c.outcome) << c.name;
        const StaffMember* member = data.staff.find("t1");
        if (c.outcome == TeacherRemoval::deleted) {
            EXPECT_EQ(member, nullptr) << c.name;
        } else {
            // Stops the test here if the member is gone, since the next check dereferences the
            // pointer.
            ASSERT_NE(member, nullptr) << c.name;
            EXPECT_FALSE(member->active) << c.name;
            // Only Bob is left among the active staff, although Ann's record is still stored.
            EXPECT_EQ(data.activeStaffSorted().size(), 1u) << c.name;
        }
    }
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

// Covers accepted and refused calls side by side: a refused one must leave the list of touched
// documents empty, and an accepted one must name just the document that holds the changed record.
TEST(SchoolOperations, TouchTheirDocumentOnlyOnceTheChangeIsMade) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(DataService&)> run;
        Names touched;
    };
    // The setup below decides the outcomes: c1 holds the active student s1, so deleting it is
    // refused, while c2 is empty and can go. No class or sale refers to t1, so that teacher can be
    // removed.
    const Case cases[] = {
        {"save class", [](DataService& s) { saveClass(s, candidate("n", "Grade 3", "")); }, {"classes.json"}},
        {"refused class", [](DataService& s) { saveClass(s, candidate("n", "", "")); }, {}},
        {"delete class",
         [](DataService& s) { deleteClass(s, *s.data().classes.find("c2")); },
         {"classes.json"}},
        {"refused delete", [](DataService& s) { deleteClass(s, *s.data().classes.find("c1")); }, {}},
        {"save teacher", [](DataService& s) { saveTeacher(s, StaffMember("Chen", 1)); }, {"staff.json"}},
        {"refused teacher", [](DataService& s) { saveTeacher(s, StaffMember(" ", 1)); }, {}},
        {"remove teacher", [](DataService& s) { removeTeacher(s, "t1"); }, {"staff.json"}},
    };
    for (const Case& c : cases) {
        // Records are put straight into the data set before the service exists, so the names
        // collected later stem from the operation alone.
        DataSet data;
        addClass(data, "c1", "Grade 1", "", 1);
        addClass(data, "c2", "Grade 2", "", 2);
        addStudent(data, "s1", "c1");
        addStaff(data, "t1", "Ann", 0);
        DataService service(data);
        // Used here only to absorb the UserError, so that refused cases also reach the check
        // below; the text is ignored.
        refusalOf([&] { c.run(service); });
        EXPECT_EQ(test::takeTouchedNames(service), c.touched) << c.name;
    }
}

}  // namespace
}  // namespace tessaro
