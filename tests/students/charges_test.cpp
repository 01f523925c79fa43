/*
 * Checks the student and fee operations directly on the fixture's data through its service,
 * without an AppState or a commit. Charges raise a student's balance, payments lower it, and
 * removing a charge takes its total off again. Refused input must leave balance and records as
 * they were, and a repeated record id must return the first record. The last suite checks which
 * documents each operation marks for writing, which is what a later commit depends on.
 */
#include "app/data/user_error.h"
#include "app/students/fee_plan.h"
#include "app/students/student_operations.h"
#include "tests/data/touched_docs.h"
#include "tests/students/fees_fixture.h"

namespace tessaro {
namespace {

using test::SchoolFixture;

// Returns the message with its placeholders filled in, or an empty text when the action goes
// through, so a comparison with an expected message also fails if nothing was refused. Exceptions
// other than UserError pass through and fail the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserError& e) {
        return e.toString();
    }
    return "";
}

class AddCharge : public SchoolFixture {};

// The line of 0 is dropped and the rest added to what was owed: 100 + 700 + 300 = 1100.
TEST_F(AddCharge, KeepsNonZeroLinesAndRaisesTheBalance) {
    Student& ann = addStudent("Ann");
    ann.balance = 100;
    const FeeCharge& charge =
        addCharge(service, ann, {{"Exam fee", 700}, {"Nothing", 0}, {"Lab fee", 300}}, "", "trip");
    EXPECT_EQ(charge.items, (std::vector<FeeLine>{{"Exam fee", 700}, {"Lab fee", 300}}));
    EXPECT_EQ(charge.studentId, ann.id);
    EXPECT_EQ(charge.month, "");
    EXPECT_EQ(charge.note, "trip");
    EXPECT_EQ(charge.time, clock);
    // No id was passed, so one of ten characters is generated.
    EXPECT_EQ(charge.id.size(), 10u);
    EXPECT_EQ(ann.balance, 1100);
    // The returned reference is the stored record itself, not a copy.
    EXPECT_EQ(&data.charges.back(), &charge);
}

TEST_F(AddCharge, RefusesWithoutChanging) {
    Student& ann = addStudent("Ann");
    // Gives the cases a balance of 2000, one charge and a month already taken.
    addCharge(service, ann, {{"Tuition fee", 2000}}, "2024-05");
    const std::int64_t balance = ann.balance;
    struct Case {
        std::vector<FeeLine> lines;
        const char* month;
        const char* message;
    };
    // A line of 0 counts as no line, hence the same message as for an empty list. The two
    // overflows differ: INT64_MAX + 1 is already too large as a total, while INT64_MAX - 1999 fits
    // as a total but exceeds the range by one when added to the balance of 2000.
    const Case cases[] = {
        {{}, "", "Add at least one fee."},
        {{{"Free", 0}}, "", "Add at least one fee."},
        {{{"Exam", 500}, {"Refund", -100}}, "", "Fees cannot be negative."},
        {{{"Tuition fee", 2000}}, "2024-05", "Ann already has fees for 2024-05."},
        {{{"A", INT64_MAX}, {"B", 1}}, "", "This amount is too large."},
        {{{"A", INT64_MAX - 1999}}, "", "This amount is too large."},  // the balance would overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { addCharge(service, ann, c.lines, c.month); }), c.message);
        EXPECT_EQ(ann.balance, balance);
        EXPECT_EQ(data.charges.size(), 1u);
    }
    // A single charge may come in any month; only monthly charges are once per month.
    addCharge(service, ann, {{"Trip", 100}}, "");
    // Identical to the charge before it, yet both are kept: with no month and no id given, nothing
    // marks the second as a repeat. With the monthly charge that makes three.
    addCharge(service, ann, {{"Trip", 100}}, "");
    EXPECT_EQ(data.charges.size(), 3u);
}

TEST_F(AddCharge, TheSameChargeIdIsMadeOnce) {
    Student& ann = addStudent("Ann");
    const FeeCharge& first = addCharge(service, ann, {{"Trip", 500}}, "", "", "charge0001");
    // A repeat is not an error: the call returns the record already there and leaves the balance
    // at 500 instead of 1000, which lets a caller try again after a failed write.
    const FeeCharge& again = addCharge(service, ann, {{"Trip", 500}}, "", "", "charge0001");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.id, "charge0001");
    EXPECT_EQ(ann.balance, 500);
    EXPECT_EQ(data.charges.size(), 1u);
}

// The balance is 5000 + 3000 - 1000 = 7000, and removing the first charge leaves 2000. The payment
// is not tied to a charge, so its entry stays.
TEST_F(AddCharge, RemovingTakesTheTotalOffOnceAndLeavesPaymentsAlone) {
    Student& ann = addStudent("Ann");
    const std::string first = addCharge(service, ann, {{"Tuition", 5000}}, "2025-01").id;
    addCharge(service, ann, {{"Tuition", 3000}}, "2025-02");
    recordStudentPayment(service, ann, 1000, PayMethod::cash, "");
    EXPECT_EQ(ann.balance, 7000);
    EXPECT_TRUE(removeCharge(service, first));
    EXPECT_EQ(ann.balance, 2000);
    // The charge is gone, so the second call reports false and must not take 5000 off again.
    EXPECT_FALSE(removeCharge(service, first));
    EXPECT_EQ(ann.balance, 2000);
    EXPECT_EQ(data.charges.size(), 1u);
    EXPECT_EQ(data.entries.size(), 1u);
}

TEST_F(AddCharge, RemovingTheChargeOfADeletedStudentOnlyDropsTheCharge) {
    // Put into the data directly, as its student id matches nobody. Removal still has to succeed
    // although there is no balance to lower.
    data.charges.emplace_back("gone", "", std::vector<FeeLine>{{"Fee", 100}}, clock, "");
    EXPECT_TRUE(removeCharge(service, data.charges.back().id));
    EXPECT_TRUE(data.charges.empty());
}

class CollectFee : public SchoolFixture {};

TEST_F(CollectFee, PaymentLowersTheBalanceAndIsAppended) {
    Student& ann = addStudent("Ann");
    ann.balance = 12000;
    // An entry of another party comes first, to show that the payment is added after it.
    addEntry("supplier", "s1", 99, clock);
    const AccountEntry& entry = recordStudentPayment(service, ann, 15000, PayMethod::mobile, "March fees");
    EXPECT_EQ(ann.balance, -3000);  // paid in advance
    EXPECT_EQ(&entry, &data.entries.back());
    // Students are stored as party "customer" in the entries, the same word as in customers.json.
    EXPECT_EQ(entry.party, "customer");
    EXPECT_EQ(entry.partyId, ann.id);
    EXPECT_EQ(entry.partyName, "Ann");
    EXPECT_EQ(entry.amount, 15000);
    EXPECT_EQ(entry.method, PayMethod::mobile);
    EXPECT_EQ(entry.time, clock);
    EXPECT_EQ(entry.note, "March fees");
    EXPECT_EQ(entry.id.size(), 10u);
}

TEST_F(CollectFee, RefusesWithoutChanging) {
    Student& ann = addStudent("Ann");
    ann.balance = 500;
    struct Case {
        std::int64_t amount;
        PayMethod method;
        const char* message;
    };
    // INT64_MIN has no positive counterpart, so it must be refused by comparison and not by
    // negating it. Credit is refused because a payment needs a method by which money was received.
    const Case cases[] = {
        {0, PayMethod::cash, "Enter an amount more than zero."},
        {-100, PayMethod::card, "Enter an amount more than zero."},
        {INT64_MIN, PayMethod::cash, "Enter an amount more than zero."},
        {100, PayMethod::credit, "Choose how the customer paid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { recordStudentPayment(service, ann, c.amount, c.method, ""); }), c.message);
    }
    // Taking 11 off would go one below INT64_MIN, while 10 would still fit. The sum must be
    // checked before the balance or the entries change.
    ann.balance = INT64_MIN + 10;
    EXPECT_EQ(messageOf([&] { recordStudentPayment(service, ann, 11, PayMethod::cash, ""); }),
              "This amount is too large.");
    EXPECT_EQ(ann.balance, INT64_MIN + 10);
    EXPECT_TRUE(data.entries.empty());
}

TEST_F(CollectFee, TheSamePaymentIdIsRecordedOnce) {
    Student& ann = addStudent("Ann");
    const AccountEntry& first = recordStudentPayment(service, ann, 500, PayMethod::cash, "", "pay0000001");
    // Returns the first entry, so the balance falls by 500 once.
    const AccountEntry& again = recordStudentPayment(service, ann, 500, PayMethod::cash, "", "pay0000001");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(ann.balance, -500);
    EXPECT_EQ(data.entries.size(), 1u);
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

class StudentOperations : public test::SchoolFixture {};

// A refused operation touches nothing; a retried one touches again, so that its documents are written again.
TEST_F(StudentOperations, TouchTheirDocumentsOnlyOnceTheChangeIsMade) {
    using Names = std::vector<std::string>;
    // The names are compared as a list, so their order counts; each case gives them
    // alphabetically.
    struct Case {
        const char* name;
        std::function<void(DataService&, Student&)> run;
        Names touched;
    };
    // A student who already has a number takes none from the counter, so counters.json stays
    // untouched.
    const auto numbered = [](const std::string& name) {
        Student s(name);
        s.number = "S-000100";
        return s;
    };
    // Deleting a student or charge that is already gone still touches the documents: an earlier
    // attempt may have changed memory and then failed to write. A month with no classes touches
    // nothing, since there is no charge to write.
    const Case cases[] = {
        {"new student",
         [](DataService& s, Student&) { saveStudent(s, Student("Lina")); },
         {"counters.json", "customers.json"}},
        {"student with a number",
         [&](DataService& s, Student& ann) { saveStudent(s, numbered(ann.name)); },
         {"customers.json"}},
        {"refused student", [](DataService& s, Student&) { saveStudent(s, Student(" ")); }, {}},
        {"delete", [](DataService& s, Student& ann) { deleteStudent(s, ann.id); }, {"customers.json"}},
        {"delete of a student gone",
         [](DataService& s, Student&) { deleteStudent(s, "gone"); },
         {"customers.json"}},
        {"payment",
         [](DataService& s, Student& ann) { recordStudentPayment(s, ann, 500, PayMethod::cash, ""); },
         {"customers.json", "entries-2025.json"}},
        {"refused payment",
         [](DataService& s, Student& ann) { recordStudentPayment(s, ann, 0, PayMethod::cash, ""); },
         {}},
        {"charge",
         [](DataService& s, Student& ann) {
             addCharge(s, ann, {{"Trip", 100}}, "");
         },
         {"charges.json", "customers.json"}},
        {"refused charge",
         [](DataService& s, Student& ann) {
             // The zero line leaves nothing to charge, so the call is refused before it touches a
             // document.
             addCharge(s, ann, {{"Trip", 0}}, "");
         },
         {}},
        {"remove charge",
         [](DataService& s, Student&) { removeCharge(s, "gone"); },
         {"charges.json", "customers.json"}},
        {"month",
         [](DataService& s, Student& ann) { chargeMonth(s, "2025-03", {ann.classId}, {}, true, "Tuition"); },
         {"charges.json", "customers.json"}},
        {"month without anyone to charge",
         [](DataService& s, Student&) { chargeMonth(s, "2025-03", {}, {}, true, "Tuition"); },
         {}},
        {"refused month",
         [](DataService& s, Student& ann) { chargeMonth(s, "March", {ann.classId}, {}, true, "Tuition"); },
         {}},
    };
    for (const Case& c : cases) {
        // Each case starts from empty data, so a deletion or charge does not carry over. This ends
        // references to the previous student, and so ann is taken anew inside the loop.
        data = DataSet();
        // The class has a monthly fee of 4000 so that the month case has something to charge.
        Student& ann = addStudent("Ann", addClass("Grade 1", 1, 4000).id);
        ann.number = "S-000001";
        // Used here to absorb the refusals; the text is ignored, and a refused case is judged by
        // its empty list of documents.
        messageOf([&] { c.run(service, ann); });
        // Taking the names must also empty the service's list, or those of one case would appear
        // in the next.
        EXPECT_EQ(test::takeTouchedNames(service), c.touched) << c.name;
    }
}

}  // namespace
}  // namespace tessaro
