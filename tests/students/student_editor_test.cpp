/*
 * Follows a student from a filled form to a stored record and out again. studentFromForm turns a
 * form into a record, new when no earlier record is passed and otherwise based on that one, and
 * saveStudent then stores it and numbers it if it is new. The tests act through the fixture's
 * service and afterwards read the fixture's data directly, above all the "student" counter, which
 * must move when a number is given out and at no other time. Bad input and forbidden deletions
 * come back as UserError, checked by exact message.
 */
#include "app/students/student_editor.h"

#include "app/data/user_error.h"
#include "app/students/student_operations.h"
#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::SchoolFixture;

class StudentEditor : public SchoolFixture {};

// Sets the two fields studentFromForm insists on, so a test can add the one field it is about; the
// rest keep StudentForm's defaults.
StudentForm formNamed(const std::string& name, const std::string& classId) {
    StudentForm form;
    form.name = name;
    form.classId = classId;
    return form;
}

TEST_F(StudentEditor, NewStudentsAreNumberedInOrderAndOnlyThenNeedTheCounters) {
    const ClassGroup& grade = addClass("Grade 1", 1);
    struct Case {
        const char* name;
        const char* expectedNumber;
    };
    for (const Case c : {Case{"Ann", "S-000001"}, Case{"Ben", "S-000002"}, Case{"Cat", "S-000003"}}) {
        const auto saved = saveStudent(service, studentFromForm(formNamed(c.name, grade.id), nullptr));
        EXPECT_EQ(saved.student.number, c.expectedNumber) << c.name;
        EXPECT_TRUE(saved.added);
        EXPECT_TRUE(saved.numbered);
    }
    // The counter holds the last number given out, not the next one: three saves leave 3.
    EXPECT_EQ(*data.counters.find("student"), 3);

    // Six digits are a minimum width, not a limit: the number after 999999 grows to seven digits.
    data.counters.put("student", 999999);
    EXPECT_EQ(saveStudent(service, studentFromForm(formNamed("Dan", grade.id), nullptr)).student.number,
              "S-1000000");
}

TEST_F(StudentEditor, EditingKeepsNumberBalanceAndPlace) {
    const ClassGroup& grade = addClass("Grade 1", 1);
    Student& first = addStudent("Ann", grade.id);
    // These lines change the stored record itself, which is why 1500 can come back after the save.
    // The reference is used again after Ben is added, so adding a student must not move the
    // others.
    first.number = "S-000007";
    first.balance = 1500;
    addStudent("Ben", grade.id);

    StudentForm form = studentFormFor(data, &first, "", clock);
    form.name = "  Ann Lee ";
    form.discount = "15";
    Student edited = studentFromForm(form, &first);
    edited.balance = 0;  // a stale copy must not undo what happened meanwhile
    const auto saved = saveStudent(service, edited);

    EXPECT_FALSE(saved.added);
    EXPECT_FALSE(saved.numbered);
    EXPECT_EQ(saved.student.name, "Ann Lee");
    EXPECT_EQ(saved.student.number, "S-000007");
    EXPECT_EQ(saved.student.balance, 1500);
    EXPECT_EQ(saved.student.discount, 15);
    // Ann is still ahead of Ben, so the save replaced her record where it stood.
    EXPECT_EQ(data.students.begin()->second.name, "Ann Lee");
    // Her number was set by hand above, and an edit draws none, so the counter has not moved from
    // 0.
    EXPECT_EQ(*data.counters.find("student"), 0);
}

TEST_F(StudentEditor, SavingTheSameNewStudentAgainAfterAFailedWriteAddsNothing) {
    const ClassGroup& grade = addClass("Grade 1", 1);
    const Student made = studentFromForm(formNamed("Ann", grade.id), nullptr);
    // The stored copy gets S-000001 while made stays without a number, which is the state a retry
    // starts from.
    saveStudent(service, made);
    // The dialog kept its record (without the number it was given) and saves it again.
    const auto again = saveStudent(service, studentFromForm(formNamed("Ann", grade.id), &made));
    // The second record takes its id from made, so the save finds the stored student, treats this
    // as an edit and keeps the number already given.
    EXPECT_FALSE(again.added);
    EXPECT_FALSE(again.numbered);
    EXPECT_EQ(again.student.number, "S-000001");
    EXPECT_EQ(data.students.size(), 1u);
    EXPECT_EQ(*data.counters.find("student"), 1);
}

TEST_F(StudentEditor, SaveRefusesABlankNameBeforeNumbering) {
    // Built without studentFromForm, so the refusal has to come from saveStudent itself.
    Student blank("   ");
    EXPECT_THROW(
        {
            try {
                saveStudent(service, blank);
            } catch (const UserError& e) {
                EXPECT_EQ(e.message(), "Enter a name.");
                // Passes the exception on to EXPECT_THROW, which would otherwise see the block end
                // normally and fail.
                throw;
            }
        },
        UserError);
    EXPECT_TRUE(data.students.empty());
    // The name is checked before a number is drawn, so a refused save leaves no gap in the
    // numbering.
    EXPECT_EQ(*data.counters.find("student"), 0);
}

TEST(ReadDiscount, AcceptsWholePercentsFromZeroToHundred) {
    struct Case {
        const char* text;
        int expected;
    };
    // Spaces and percent signs are dropped at both ends, so "%15%" reads as 15, and when nothing
    // is left the discount is 0.
    for (const Case c : {Case{"15%", 15}, Case{" 15 ", 15}, Case{"", 0}, Case{"  ", 0}, Case{"%", 0},
                         Case{"0", 0}, Case{"100", 100}, Case{"%15%", 15}, Case{"15 %", 15}, Case{"+7", 7}}) {
        EXPECT_EQ(readDiscount(c.text), c.expected) << c.text;
    }
}

TEST(ReadDiscount, SaysAPercentageWithDecimalsIsNoWholeNumber) {
    // Decimals get a message of their own, whether written with a point or a comma, as long as the
    // value lies in the range.
    for (const char* text : {"12.5", "12,5", "0.5%"}) {
        try {
            readDiscount(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), "The discount must be a whole number from 0 to 100%.") << text;
        }
    }
}

TEST(ReadDiscount, RefusesEverythingElse) {
    // "100.5" has decimals too, but it is above 100 and so gets the range message. Words,
    // exponents, inner spaces and a number too long for 64 bits end in the same message.
    for (const char* text :
         {"150", "101", "-1", "abc", "1e2", "NaN", "99999999999999999999999", "1 5", "100.5"}) {
        try {
            readDiscount(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), "The discount must be between 0 and 100%.") << text;
        }
    }
}

TEST_F(StudentEditor, FormChecksComeInOrder) {
    struct Case {
        const char* name;
        const char* classId;
        const char* discount;
        const char* message;
    };
    // Each case leaves the later fields wrong as well, so the message tells which check came
    // first: name, class, then discount. "c1" was never added as a class here, yet it passes,
    // since the class only has to be chosen.
    for (const Case c : {Case{"  ", "", "x", "Enter a name."}, Case{"Ann", "", "x", "Choose a class."},
                         Case{"Ann", "c1", "150", "The discount must be between 0 and 100%."}}) {
        StudentForm form = formNamed(c.name, c.classId);
        form.discount = c.discount;
        try {
            studentFromForm(form, nullptr);
            ADD_FAILURE() << c.message;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST_F(StudentEditor, FormTrimsTextsAndKeepsChosenValues) {
    StudentForm form = formNamed(" Ann ", "c1");
    form.roll = " 4 ";
    form.guardian = " Mo ";
    form.phone = " 0300 ";
    form.email = " a@b ";
    form.note = " n ";
    form.allergies = " nuts ";
    form.address = " here ";
    form.dob = "2015-02-01";
    form.gender = "female";
    form.bloodGroup = "O+";
    form.active = false;
    const Student s = studentFromForm(form, nullptr);
    EXPECT_EQ(s.name, "Ann");
    EXPECT_EQ(s.roll, "4");
    EXPECT_EQ(s.guardian, "Mo");
    EXPECT_EQ(s.phone, "0300");
    EXPECT_EQ(s.email, "a@b");
    EXPECT_EQ(s.note, "n");
    EXPECT_EQ(s.allergies, "nuts");
    EXPECT_EQ(s.address, "here");
    EXPECT_EQ(s.dob, "2015-02-01");
    EXPECT_EQ(s.gender, "female");
    EXPECT_EQ(s.bloodGroup, "O+");
    EXPECT_FALSE(s.active);
    // The id exists as soon as the record is made, while the number waits for saveStudent.
    EXPECT_TRUE(s.number.empty());
    EXPECT_EQ(s.id.size(), 10u);
}

TEST_F(StudentEditor, NewStudentGetsTheNamedOrFirstClassTodayAndTheNextRoll) {
    const ClassGroup& late = addClass("Grade 5 A", 5);
    const ClassGroup& early = addClass("Grade 2", 2);
    // The next roll is the highest one plus 1 among active students whose roll reads as a number:
    // 1 and 7 give 8, "x" is passed over and 12 does not count.
    addStudent("Ann", late.id, "1");
    addStudent("Ben", late.id, "7");
    addStudent("Cat", late.id, "x");
    addStudent("Dan", late.id, "12", 0, false);  // left school: not counted

    const StudentForm named = studentFormFor(data, nullptr, late.id, clock);
    EXPECT_EQ(named.classId, late.id);
    EXPECT_EQ(named.roll, "8");
    EXPECT_EQ(named.admitted, "2025-03-14");
    EXPECT_TRUE(named.active);

    // With no class named, the lowest class order wins, so Grade 2 is taken although it was added
    // second. It has no students yet, hence roll 1.
    const StudentForm first = studentFormFor(data, nullptr, "", clock);
    EXPECT_EQ(first.classId, early.id);
    EXPECT_EQ(first.roll, "1");

    // Without classes there is nothing to preselect, and both fields stay empty instead of the
    // call failing.
    DataSet empty;
    const StudentForm none = studentFormFor(empty, nullptr, "", clock);
    EXPECT_TRUE(none.classId.empty());
    EXPECT_TRUE(none.roll.empty());
}

TEST_F(StudentEditor, EditFormShowsStoredValuesAndAnEmptyZeroDiscount) {
    Student& s = addStudent("Ann", "");
    s.discount = 0;
    // A zero discount shows as an empty field, which readDiscount reads as 0 again. The class
    // "other" is ignored because an existing student is being edited.
    EXPECT_EQ(studentFormFor(data, &s, "other", clock).discount, "");
    EXPECT_TRUE(studentFormFor(data, &s, "other", clock).classId.empty());  // kept even when empty
    s.discount = 25;
    EXPECT_EQ(studentFormFor(data, &s, "", clock).discount, "25");
}

TEST_F(StudentEditor, SuggestedRollStopsAtTheTopOfTheRange) {
    const ClassGroup& grade = addClass("Grade 1", 1);
    // This is the largest signed 64-bit value. One more would overflow, so the same roll is
    // suggested again.
    addStudent("Ann", grade.id, "9223372036854775807");
    EXPECT_EQ(suggestedRoll(data, grade.id), "9223372036854775807");
}

class DeleteStudent : public SchoolFixture {};

TEST_F(DeleteStudent, OnlyStudentsWithoutBalanceOrFeeRecords) {
    struct Case {
        const char* what;
        std::int64_t balance;
        bool charged;
        const char* entryParty;  // nullptr: no entry
        const char* message;     // nullptr: deleted
    };
    // A balance on either side of zero blocks the deletion, and so does a charge or an entry under
    // the student's id when the balance is 0. The supplier case shows that the entry's party makes
    // no difference.
    const Case cases[] = {
        {"clean", 0, false, nullptr, nullptr},
        {"owes", 500, false, nullptr, "{name} still has a balance. Settle it first."},
        {"advance", -500, false, nullptr, "{name} still has a balance. Settle it first."},
        {"old charge", 0, true, nullptr, "{name} has fee records. Mark the student as left instead."},
        {"old payment", 0, false, "customer", "{name} has fee records. Mark the student as left instead."},
        {"entry of any party", 0, false, "supplier",
         "{name} has fee records. Mark the student as left instead."},
    };
    for (const Case& c : cases) {
        // Starts each case empty, since a refused deletion leaves its student behind. Assigning in
        // place keeps service working on the same object.
        data = DataSet();
        Student& s = addStudent("Ann");
        s.balance = c.balance;
        // A copy, because s refers to the stored record and the deletion takes that away.
        const std::string id = s.id;
        if (c.charged) data.charges.emplace_back(id, "", std::vector<FeeLine>{{"Fee", 100}}, clock, "");
        if (c.entryParty) addEntry(c.entryParty, id, 100, clock);
        if (c.message == nullptr) {
            EXPECT_TRUE(deleteStudent(service, id)) << c.what;
            EXPECT_FALSE(data.students.contains(id));
            EXPECT_FALSE(deleteStudent(service, id)) << "a second delete changes nothing";
            continue;
        }
        try {
            deleteStudent(service, id);
            ADD_FAILURE() << c.what;
        } catch (const UserError& e) {
            // message() is the template with {name} still in it; toString() has the name filled
            // in.
            EXPECT_EQ(e.message(), c.message) << c.what;
            EXPECT_EQ(e.toString().substr(0, 3), "Ann");
        }
        EXPECT_TRUE(data.students.contains(id)) << c.what;
    }
}

TEST_F(DeleteStudent, DoesNotGiveTheNumberOutAgain) {
    const ClassGroup& grade = addClass("Grade 1", 1);
    const std::string id =
        saveStudent(service, studentFromForm(formNamed("Ann", grade.id), nullptr)).student.id;
    // The counter stays at 1 after the deletion, so Ben gets 2 and not Ann's old number.
    deleteStudent(service, id);
    EXPECT_EQ(saveStudent(service, studentFromForm(formNamed("Ben", grade.id), nullptr)).student.number,
              "S-000002");
}

}  // namespace
}  // namespace tessaro
