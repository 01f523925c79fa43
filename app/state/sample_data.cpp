/*
 * Fills the app with sample items, teachers, classes and students, using the same save operations
 * as the screens. The order matters: teachers are stored before the classes that refer to them,
 * and classes before the students, who need their ids. Items are checked one by one and added
 * where absent, while staff, classes and students are added only when their collection is empty.
 * Prices are scaled by the factor of the currency in the settings, and texts are translated as the
 * records are made.
 */
#include "app/state/sample_data.h"
#include "app/state/store_access.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/money.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/students_operations.h"

namespace tessaro {

namespace {

// Prices are written in tenths of a major unit so that no binary fraction is involved: 15 is 1.5.
std::int64_t fromTenths(std::int64_t tenths, std::int64_t factor) {
    const std::int64_t scaled = tenths * factor;
    // Half a unit is rounded away from zero, since integer division alone would cut it off. With
    // 15 tenths, a factor of 100 gives 1500 and then 150, and a factor of 1 gives 15, then 20 / 10
    // = 2; -15 gives -2.
    return scaled >= 0 ? (scaled + 5) / 10 : (scaled - 5) / 10;
}

struct FeeItem {
    std::string_view name;
    std::int64_t priceTenths;
};
// The names are only marked for translation here; l10n::tr turns them into the current language
// when the records are made.
constexpr std::array<FeeItem, 6> kFeeItems{{
    {l10n::noop("Admission fee"), 500},
    {l10n::noop("Exam fee"), 100},
    {l10n::noop("Transport fee"), 150},
    {l10n::noop("Lab fee"), 50},
    {l10n::noop("Sports fee"), 40},
    {l10n::noop("Late fee"), 20},
}};

struct ShopItem {
    std::string_view name;
    std::string_view sku;
    std::string_view category;
    std::int64_t priceTenths;
    std::int64_t costTenths;
    double stock;
};
constexpr std::array<ShopItem, 4> kShopItems{{
    {l10n::noop("Notebook"), "NB-1", l10n::noop("Stationery"), 15, 7, 200},
    {l10n::noop("Uniform shirt"), "UN-SH", l10n::noop("Uniform"), 120, 70, 40},
    {l10n::noop("School tie"), "UN-TIE", l10n::noop("Uniform"), 30, 12, 50},
    {l10n::noop("Textbook set"), "BK-SET", l10n::noop("Books"), 350, 240, 25},
}};

struct Teacher {
    std::string_view name;
    std::string_view title;
};
constexpr std::array<Teacher, 4> kTeachers{{
    {"Maria Lindqvist", l10n::noop("Mathematics")},
    {"Daniel Okafor", l10n::noop("English")},
    {"Priya Raman", l10n::noop("Science")},
    {"Tomas Varga", l10n::noop("Class teacher")},
}};

struct SampleClass {
    std::string_view name;
    std::size_t teacher;  // index into kTeachers
    std::int64_t feeTenths;
    std::int64_t order;
};
constexpr std::array<SampleClass, 3> kClasses{{
    {l10n::noop("Grade 1"), 3, 400, 1},
    {l10n::noop("Grade 5"), 0, 550, 5},
    {l10n::noop("Grade 8"), 2, 700, 8},
}};

constexpr std::array<std::string_view, 5> kSubjects{l10n::noop("English"), l10n::noop("Mathematics"),
                                                    l10n::noop("Science"), l10n::noop("Social studies"),
                                                    l10n::noop("Art")};

// Female and male in turn, starting with female.
constexpr std::array<std::string_view, 12> kStudents{
    "Amina Haddad", "Lucas Moreau", "Sofia Petrov", "Omar Siddiqui", "Hana Sato",  "Leo Fischer",
    "Zara Ahmed",   "Noah Bennett", "Mei Chen",     "Ivan Novak",    "Lina Costa", "Samuel Mensah"};

// An index into kStudents, so it must stay below that array's size for the discount to be given.
constexpr std::size_t kDiscountedStudent = 4;

void addItems(AppState& app, std::int64_t factor) {
    DataSet& data = mutableData(app);
    for (const FeeItem& item : kFeeItems) {
        const std::string name = l10n::tr(item.name);
        bool present = false;
        // The scan ends before saveProduct is called, so the map is not changed while it is being
        // walked. Fees have no SKU here and are matched by their translated name, among services
        // only.
        for (const auto& [id, product] : data.products)
            present = present || (product.isService && product.name == name);
        if (present) continue;
        Product product(name, fromTenths(item.priceTenths, factor));
        product.category = l10n::tr("Fees");
        product.isService = true;
        product.trackStock = false;
        // Each item is committed by itself, so a failed write ends the run with this item kept in
        // memory, where the next run finds it and skips it.
        saveProduct(app, product);
    }
    for (const ShopItem& item : kShopItems) {
        bool present = false;
        // Goods are matched by SKU, which is the same in every language.
        for (const auto& [id, product] : data.products) present = present || product.sku == item.sku;
        if (present) continue;
        Product product(l10n::tr(item.name), fromTenths(item.priceTenths, factor));
        product.sku = std::string(item.sku);
        product.category = l10n::tr(item.category);
        product.cost = fromTenths(item.costTenths, factor);
        product.stock = item.stock;
        saveProduct(app, product);
    }
}

void addStudents(AppState& app, const std::vector<std::string>& classIds) {
    const std::string admitted = dayKey(LocalTime::date(app.now().year, 4, 1));
    for (std::size_t position = 0; position < kStudents.size(); ++position) {
        const std::string name(kStudents[position]);
        Student student(name);
        student.gender = position % 2 == 0 ? "female" : "male";
        // Students are dealt out to the classes in turn, and the roll number rises after each
        // round. With three classes, positions 0, 1 and 2 get roll 1, and position 5 goes to the
        // third class with roll 5 / 3 + 1 = 2. The list of ids must not be empty, as its size is
        // the divisor.
        student.classId = classIds[position % classIds.size()];
        student.roll = std::to_string(position / classIds.size() + 1);
        // The first word of the name is used; a name without a space would be taken whole.
        student.guardian = l10n::translate("Parent of {name}", {{"name", name.substr(0, name.find(' '))}});
        student.admitted = admitted;
        student.discount = position == kDiscountedStudent ? 50 : 0;
        saveStudent(app, student);
    }
}

}  // namespace

void addSampleData(AppState& app) {
    const std::int64_t factor = minorUnitFactor(mutableData(app).settings.currency);
    addItems(app, factor);

    if (mutableData(app).staff.empty()) {
        for (std::size_t i = 0; i < kTeachers.size(); ++i) {
            StaffMember member(std::string(kTeachers[i].name), static_cast<std::int64_t>(i));
            member.title = l10n::tr(kTeachers[i].title);
            saveTeacher(app, member);
        }
    }
    // Existing classes end the run here, so no students are added either, even when there are
    // none.
    if (!mutableData(app).classes.empty()) return;

    const std::vector<const StaffMember*> staff = mutableData(app).activeStaffSorted();
    std::vector<std::string> classIds;
    for (const SampleClass& sample : kClasses) {
        ClassGroup group(l10n::tr(sample.name), sample.order);
        group.section = "A";
        group.monthlyFee = fromTenths(sample.feeTenths, factor);
        for (std::string_view subject : kSubjects) group.subjects.push_back(l10n::tr(subject));
        for (const StaffMember* member : staff) {
            // The teacher is found by name because the ids are not known in advance. The staff may
            // be the user's own, and when no name matches, the class is saved without a teacher
            // being set here.
            if (member->name == kTeachers[sample.teacher].name) {
                group.teacherId = member->id;
                break;
            }
        }
        classIds.push_back(saveClass(app, group).id);
    }
    if (mutableData(app).students.empty()) addStudents(app, classIds);
}

}  // namespace tessaro
