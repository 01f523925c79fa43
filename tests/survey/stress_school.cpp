/*
 * Builds a school with awkward data in two stages. writeStressRecords runs first, on the folder:
 * it loads the stored data, adds staff, classes, students, a supplier and items in memory, then
 * saves the kinds it has touched. addStressActivity runs later, on an AppState that has loaded
 * that folder, and drives charges, an exam and till work through the program's operations. The
 * stages share no ids: the second finds its students by what longName and kMixedNames put in their
 * names, so a change to either must keep both stages in step.
 */
#include "tests/survey/stress_school.h"

#include <array>
#include <list>
#include <vector>

#include "app/data/file_store.h"
#include "app/data/ids.h"
#include "app/state/app_state.h"
#include "app/state/counter_operations.h"
#include "app/state/exam_operations.h"
#include "app/state/students_operations.h"

namespace tessaro::survey {

namespace {

constexpr int kItems = 10000;

const std::array<const char*, 14> kCategories = {"Accessories and small stationery",
                                                 "Books and class readers",
                                                 "Uniforms and sports kit",
                                                 "Art and craft supplies",
                                                 "Science laboratory items",
                                                 "Musical instruments",
                                                 "Computing and electronics",
                                                 "Lunch and canteen",
                                                 "Transport and trips",
                                                 "Examination and tuition fees",
                                                 "Library and reading corner",
                                                 "Bags, bottles and boxes",
                                                 "Health and first aid",
                                                 "Events and celebrations"};

// Latin and Arabic in one name, as families write them.
const std::array<const char*, 4> kMixedNames = {
    "Amina \u0623\u0645\u064a\u0646\u0629 Okafor", "\u0641\u0627\u0637\u0645\u0629 Fatima Haddad",
    "Yusuf \u064a\u0648\u0633\u0641 Rahman", "\u0639\u0644\u064a Ali Mensah"};

}  // namespace

// Appends the filler until the name has at least 120 bytes, then cuts it to exactly 120. A start
// of 41 letters grows to 82 and then 123 before the cut; a start above 120 is cut as well. The
// count is in bytes, so a start in Arabic would hold fewer letters and could be cut inside one.
// The start stays in front, so numbered names remain distinct.
std::string longName(const std::string& start) {
    std::string name = start;
    const std::string filler = " with a name as long as a real one can be";
    while (name.size() < 120) name += filler;
    name.resize(120);
    return name;
}

// Changes gather in `data` and are written by the saves at the end, one for each kind of record,
// so a new kind added here needs its own save there.
void writeStressRecords(const std::filesystem::path& parent) {
    FileStore store(DataFolder(parent), [] { return kSurveyNow; });
    DataSet data = store.loadAll(kSurveyNow);
    data.settings.setupDone = true;
    // Only a name still at its default is replaced, so a school that was already there keeps its
    // own.
    if (data.settings.storeName == Settings().storeName)
        data.settings.storeName = "Riverside International School";
    data.settings.address = "14 Harbour Road, Eastside Business District\nPO Box 1200, Northgate 00100";
    data.settings.phone = "+971 4 555 0100";

    StaffMember teacher(longName("Margaret Ellington-Fairweather"), static_cast<int>(data.staff.size()));
    teacher.phone = "+1 555 0199";
    data.staff.put(teacher.id, teacher);

    std::vector<std::string> classIds;
    const std::array<std::string, 3> classNames = {
        longName("Grade 7 Advanced Mathematics and Sciences"),
        "\u0627\u0644\u0635\u0641 \u0627\u0644\u0623\u0648\u0644 Grade 1", "Kindergarten"};
    // These three ids go first into classIds. Students are spread over just these classes, and the
    // one at index 0 is the class the exam is later made for.
    for (std::size_t i = 0; i < classNames.size(); ++i) {
        ClassGroup group(classNames[i], static_cast<int>(data.classes.size()));
        group.section = i == 0 ? "A" : "";
        group.teacherId = teacher.id;
        group.monthlyFee = 250000;
        group.subjects = {"English", "Mathematics", "Integrated science and technology",
                          "\u0627\u0644\u0644\u063a\u0629 Arabic"};
        classIds.push_back(group.id);
        data.classes.put(group.id, group);
    }
    // As many classes as a real school has: their chips overflow any window's width.
    for (int i = 0; i < 40; ++i) {
        // Division and remainder give four sections to a grade: i = 0 is Grade 1 A, i = 5 is Grade
        // 2 B and i = 39 is Grade 10 D.
        ClassGroup group(
            "Grade " + std::to_string(i / 4 + 1) + " " + std::string(1, static_cast<char>('A' + i % 4)),
            static_cast<int>(data.classes.size()));
        // The fee rises with the grade, from 200000 for Grade 1 to 245000 for Grade 10.
        group.monthlyFee = 200000 + 5000 * (i / 4);
        group.subjects = {"English", "Mathematics", "Science"};
        classIds.push_back(group.id);
        data.classes.put(group.id, group);
    }
    std::vector<Student> students;
    // The long name must come first: index 0 also gets the long guardian and allergies below, and
    // lands in the long-named class.
    students.emplace_back(longName("Alexandra Konstantinopoulou-Vanderbilt"));
    for (const char* name : kMixedNames) students.emplace_back(name);
    for (int i = 0; i < 30; ++i) students.emplace_back("Student " + std::to_string(i + 1) + " Thompson");
    // Numbering goes on from the stored counter, or from 0 where there is none. In that case the
    // 35 students get S-100001 to S-100035 and 35 is stored back, so a second run over the same
    // folder continues after them.
    std::int64_t number = data.counters.find("student") != nullptr ? *data.counters.find("student") : 0;
    for (std::size_t i = 0; i < students.size(); ++i) {
        Student& student = students[i];
        student.classId = classIds[i % classNames.size()];
        student.number = "S-" + std::to_string(100000 + ++number);
        // Students 1 to 4 carry the mixed names from index 0 up, while this index starts at 1 for
        // them, so their guardians get a different one of the four.
        student.guardian =
            i == 0 ? longName("Guardian Konstantinopoulou") : kMixedNames[i % kMixedNames.size()];
        student.phone = "+971 4 555 0100";
        student.address = "12 Palm Street, Dubai\nBuilding 4, Flat 12";
        student.roll = std::to_string(i + 1);
        student.admitted = "2024-09-01";
        student.allergies = i == 0 ? longName("Peanuts, tree nuts and penicillin") : "";
        data.students.put(student.id, student);
    }
    data.counters.put("student", number);

    Supplier supplier(longName("Northgate Educational Supplies and Stationery Trading Company"));
    supplier.phone = "+971 4 555 0100";
    supplier.balance = 1250000;
    data.suppliers.put(supplier.id, supplier);

    for (int i = 0; i < kItems; ++i) {
        const bool fee = i % 7 == 0;
        // The first 20 names are long, then multiples of 5 mix scripts: item 25 takes
        // kMixedNames[1] and ends in "kit 25". The price factor shares no divisor with 250000, so
        // no two of these items cost the same; item 100 gives 791900 % 250000 + 500 = 42400.
        Product item(i < 20       ? longName("Exercise book A4 ruled " + std::to_string(i))
                     : i % 5 == 0 ? kMixedNames[static_cast<std::size_t>(i) % kMixedNames.size()] +
                                        std::string(" kit ") + std::to_string(i)
                                  : "Item " + std::to_string(i) + " ruler 30 cm steel",
                     500 + (i * 7919) % 250000);
        item.sku = "ST-" + std::to_string(100000 + i);
        item.barcode = "700" + std::to_string(100000000 + i);
        // With 14 categories and a service at each multiple of 7, the services all fall into the
        // categories at index 0 and 7.
        item.category = kCategories[static_cast<std::size_t>(i) % kCategories.size()];
        item.isService = fee;
        item.trackStock = !fee;
        // Goods at multiples of 11 are left with 2 in stock. addStressActivity passes over them,
        // as it wants more than 10 of what it sells.
        item.stock = fee ? 0 : (i % 11 == 0 ? 2 : 400);
        // Multiplying first keeps the integer result at 60 percent of the price: 42400 gives
        // 25440.
        item.cost = item.price * 6 / 10;
        data.products.put(item.id, item);
    }

    store.save(data, DocRef::of(DocRef::Kind::settings));
    store.save(data, DocRef::of(DocRef::Kind::products));
    store.save(data, DocRef::of(DocRef::Kind::students));
    store.save(data, DocRef::of(DocRef::Kind::suppliers));
    store.save(data, DocRef::of(DocRef::Kind::staff));
    store.save(data, DocRef::of(DocRef::Kind::classes));
    store.save(data, DocRef::of(DocRef::Kind::counters));
}

// Needs a school that holds the records of writeStressRecords: the student and class looked up
// below are dereferenced at once, so both must be present.
StressActivity addStressActivity(AppState& app) {
    StressActivity made;
    const DataSet& data = app.data();
    for (const auto& [id, student] : data.students) {
        // A length of exactly 120 marks a name made by longName. The first such student is kept,
        // while the mixed name below keeps its last match.
        if (student.name.size() == 120 && made.longStudentId.empty()) made.longStudentId = id;
        if (student.name == kMixedNames[0]) made.mixedStudentId = id;
    }
    made.longClassId = data.students.find(made.longStudentId)->classId;

    const std::string note(
        "Tuition for January and February 2026 including the late fee for December, the science trip to the "
        "museum and the replacement of the lost library book, as agreed with the guardian at the meeting");
    // The two lines charge 462050 together, and the payment that follows covers 120000 of it, so
    // part of the charge stays unpaid.
    addFees(app, made.longStudentId,
            {FeeLine{longName("Activity fee for the science trip"), 450000}, FeeLine{"Books", 12050}}, note,
            newId());
    collectStudentPayment(app, made.longStudentId, 120000, PayMethod::cash, note, newId());
    addFees(app, made.mixedStudentId, {FeeLine{"Tuition", 250000}}, note, newId());

    std::vector<ExamSubject> subjects;
    for (const std::string& subject : data.classes.find(made.longClassId)->subjects)
        subjects.emplace_back(subject, 100);
    Exam exam(longName("End of term examination"), made.longClassId, "2025-12-10", subjects);
    const Exam& saved = saveExamEdit(app, exam, exam.name, examSubjectRows(exam));
    made.examId = saved.id;
    // Marks climb by 9 and start again at 12.5 before they would pass 100: 35, 44 and so on to 98,
    // then 12.5 up to 93.5 and round again. The run carries over from one student to the next,
    // which varies their results.
    double mark = 35;
    for (const Student* student : data.studentsOfClass(made.longClassId)) {
        for (const ExamSubject& subject : subjects) {
            setExamMarkInMemory(app, made.examId, student->id, subject.name, mark);
            mark = mark + 9 > 100 ? 12.5 : mark + 9;
        }
    }
    saveExams(app);

    // These point into the product records and are used until the function returns, so nothing in
    // between may remove or move those records.
    std::vector<const Product*> goods;
    for (const auto& [id, product] : data.products) {
        if (!product.isService && product.stock > 10) goods.push_back(&product);
        if (goods.size() == 6) break;
    }
    // A loaded school may already have a shift open; a new one is opened only if there is none or
    // the last one is closed.
    if (data.shifts.empty() || data.shifts.back().closedAt.has_value()) openShift(app, 50000, newId());
    for (const Product* product : goods) addToBill(app, *product);
    setBillStudent(app, *data.students.find(made.longStudentId));
    // The total is read once the goods and the student are on the bill, so that the single cash
    // payment matches it exactly.
    const std::int64_t due = openBillTotals(app).total;
    const SaleOutcome sold = completeSale(app, {Payment{PayMethod::cash, due}}, 0, "", newId());
    made.saleId = sold.sale.id;
    const Sale sale = sold.sale;
    made.refundId = applyRefund(app, sale, {{0, 1.0}}, PayMethod::cash, true, newId()).sale.id;
    moveCash(app, -2500, longName("Petty cash for the science trip"));

    // The bills alternate between goods 0, 2, 4 and goods 1, 3, 5, so the first and third are
    // alike. The odd index stays in range because goods holds an even number, six.
    for (int held = 0; held < 3; ++held) {
        for (std::size_t i = 0; i < goods.size(); i += 2)
            addToBill(app, *goods[i + static_cast<std::size_t>(held % 2)]);
        holdBill(app);
    }
    // This has to stay the last step: a hold or a sale after it would take the bill that is meant
    // to remain open.
    for (const Product* product : goods) addToBill(app, *product);
    return made;
}

}  // namespace tessaro::survey
