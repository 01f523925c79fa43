/*
 * Checks the example school that `addSampleData` puts into an app state: its contents, its prices
 * in other currencies, and what it leaves alone when the school already has data. The tests run it
 * on a fresh state, or on one given a few records of its own first, and then count the records.
 * Calling `start` again over the same folder shows what reached the disk, while emptying the
 * folder before `start` gives the next case an empty school. The last test reaches the same
 * examples through `completeSetup`.
 */
#include "app/state/sample_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/shell/record_labels.h"
#include "app/state/app_state.h"
#include "app/state/items_operations.h"
#include "app/state/school_operations.h"
#include "app/state/settings_operations.h"
#include "app/state/store_access.h"
#include "tests/data/temp_folder.h"
#include "tests/data/tree_written.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class SampleDataTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    // Replaces the app state but leaves the folder as it is, so the new state holds whatever the
    // earlier one wrote there.
    void start() {
        app = std::make_unique<AppState>(temp.path(), [] { return LocalTime{2025, 3, 14, 9, 30}; });
        app->loadAppData({}, nullptr);
    }
    // Searches by name because the tests don't know the ids of the sample items. Returns null when
    // no item has the name, and the pointer is good only until the products change or `start`
    // replaces the state.
    const Product* productNamed(const std::string& name) const {
        for (const auto& [id, product] : app->data().products) {
            if (product.name == name) return &product;
        }
        return nullptr;
    }
    std::size_t services() const {
        std::size_t n = 0;
        for (const auto& [id, product] : app->data().products) n += product.isService ? 1 : 0;
        return n;
    }

    test::TempFolder temp;
    std::unique_ptr<AppState> app;
};

// The counts depend on each other: 6 services and 4 shop items make 10 products, and 3 classes of
// 4 students make 12. Adding a sample item or student means changing each count that includes it,
// here and in the tests below.
TEST_F(SampleDataTest, AnEmptySchoolGetsItemsTeachersClassesAndStudentsWrittenToDisk) {
    addSampleData(*app);
    start();  // everything must come back from the documents
    const DataSet& data = app->data();
    EXPECT_EQ(services(), 6u);
    EXPECT_EQ(data.products.size(), 10u);
    EXPECT_EQ(data.moves.size(), 4u);  // the opening stock of the four shop items
    EXPECT_EQ(data.staff.size(), 4u);
    ASSERT_EQ(data.classes.size(), 3u);
    ASSERT_EQ(data.students.size(), 12u);
    EXPECT_EQ(*data.counters.find("student"), 12);

    // The sorted order puts Grade 5 between Grade 1 and Grade 8, which is why `classes[1]` is the
    // one checked for the fee of 5500.
    const auto classes = data.classesSorted();
    const std::map<std::string, std::string> teacherOf{
        {"Grade 1", "Tomas Varga"}, {"Grade 5", "Maria Lindqvist"}, {"Grade 8", "Priya Raman"}};
    for (const ClassGroup* group : classes) {
        EXPECT_EQ(group->section, "A");
        EXPECT_EQ(group->subjects.size(), 5u);
        // `at` throws for a class name that isn't in the map, so an unexpected class fails the
        // test.
        EXPECT_EQ(data.staff.find(group->teacherId)->name, teacherOf.at(group->name));
        const auto pupils = data.studentsOfClass(group->id);
        ASSERT_EQ(pupils.size(), 4u) << group->name;
        // Rolls are text and start at 1 in each class, so the four students carry "1" to "4" in
        // the order `studentsOfClass` returns them.
        for (std::size_t i = 0; i < pupils.size(); ++i) EXPECT_EQ(pupils[i]->roll, std::to_string(i + 1));
    }
    EXPECT_EQ(classes[1]->monthlyFee, 5500);

    int discounted = 0;
    for (const auto& [id, student] : data.students) {
        EXPECT_EQ(student.admitted, "2025-04-01");
        // The guardian is named after the text before the first space of the student's name. For a
        // name without a space, `find` gives npos and `substr` takes the whole name.
        EXPECT_EQ(student.guardian, "Parent of " + student.name.substr(0, student.name.find(' ')));
        if (student.discount != 0) {
            ++discounted;
            EXPECT_EQ(student.discount, 50);
            EXPECT_EQ(classNameOf(data, student.classId), "Grade 5 A");
            EXPECT_EQ(student.roll, "2");
        }
    }
    EXPECT_EQ(discounted, 1);
    EXPECT_EQ(data.students.begin()->second.number, "S-000001");
    EXPECT_EQ(data.students.begin()->second.gender, "female");
    EXPECT_EQ(std::next(data.students.begin())->second.gender, "male");
}

// The store writes the sample school's documents byte for byte as encodeJson writes their records.
TEST_F(SampleDataTest, TheSampleSchoolIsWrittenAsTheTreeWritesIt) {
    addSampleData(*app);
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(temp.path())) {
        const std::string name = entry.path().filename().string();
        // Folders and files that aren't JSON documents are passed over, since the comparison only
        // makes sense for documents.
        if (!entry.is_regular_file() || !name.ends_with(".json")) continue;
        const std::string bytes = test::readBytes(entry.path());
        EXPECT_EQ(bytes, test::treeWrittenText(name, bytes)) << name;
        ++checked;
    }
    // Without this lower bound the test would also pass if the loop had found no documents at all.
    EXPECT_GE(checked, 6u);  // items, moves, staff, classes, students, counters
}

// One set of prices is scaled to the currency's smallest unit. The notebook's 1.50 is 150 with two
// decimals and 1500 with three, and with none it is rounded to 2; its cost of 0.70 becomes 70, 700
// and 1.
TEST_F(SampleDataTest, PricesFollowTheCurrencysDecimals) {
    struct Case {
        int decimals;
        std::int64_t notebookPrice, notebookCost, admission;
    };
    for (const Case c : {Case{2, 150, 70, 5000}, Case{0, 2, 1, 50}, Case{3, 1500, 700, 50000}}) {
        SCOPED_TRACE(c.decimals);
        fs::remove_all(temp.path());
        start();
        // The decimals are changed in memory only and must be set before the samples are added,
        // because the prices are worked out at that moment.
        mutableData(*app).settings.currency.decimals = c.decimals;
        addSampleData(*app);
        ASSERT_NE(productNamed("Notebook"), nullptr);
        EXPECT_EQ(productNamed("Notebook")->price, c.notebookPrice);
        EXPECT_EQ(productNamed("Notebook")->cost, c.notebookCost);
        EXPECT_EQ(productNamed("Admission fee")->price, c.admission);
    }
}

TEST_F(SampleDataTest, ASecondRunAddsNothing) {
    addSampleData(*app);
    addSampleData(*app);
    EXPECT_EQ(app->data().products.size(), 10u);
    EXPECT_EQ(app->data().staff.size(), 4u);
    EXPECT_EQ(app->data().classes.size(), 3u);
    EXPECT_EQ(app->data().students.size(), 12u);
    EXPECT_EQ(app->data().moves.size(), 4u);
}

// Existing records decide which parts are added. Staff alone keeps the sample teachers out, so the
// sample classes have an empty `teacherId`; an existing class keeps out teachers, classes and
// students, and only items are added.
TEST_F(SampleDataTest, ASchoolOfItsOwnKeepsItsPeopleAndClasses) {
    // Staff but no classes: classes without class teachers, and the students.
    saveTeacher(serviceOf(*app), StaffMember("Our Teacher", 0));
    addSampleData(*app);
    EXPECT_EQ(app->data().staff.size(), 1u);
    ASSERT_EQ(app->data().classes.size(), 3u);
    for (const auto& [id, group] : app->data().classes) EXPECT_TRUE(group.teacherId.empty());
    EXPECT_EQ(app->data().students.size(), 12u);

    // Classes but no students: items only.
    fs::remove_all(temp.path());
    start();
    saveTeacher(serviceOf(*app), StaffMember("Our Teacher", 0));
    saveClass(serviceOf(*app), ClassGroup("Nursery", 1));
    Product own("Exam fee", 700);
    own.isService = true;
    saveProduct(serviceOf(*app), own);
    addSampleData(*app);
    // The six are the school's own "Exam fee" and five sample services. The price of 700 below
    // shows that the own item was not overwritten.
    EXPECT_EQ(services(), 6u);  // our own "Exam fee" stays and is not added again
    EXPECT_EQ(productNamed("Exam fee")->price, 700);
    EXPECT_EQ(app->data().classes.size(), 1u);
    EXPECT_TRUE(app->data().students.empty());
}

// The folder at the path of classes.json lets items and staff be saved and makes the first class
// fail. That class stays in memory, which gives the count of 1, and the run ends before the other
// classes and the students.
TEST_F(SampleDataTest, TheFirstFailedWriteStopsTheRunAndKeepsWhatWasSaved) {
    fs::create_directories(storeOf(*app).folder().fileFor("classes.json"));
    EXPECT_ANY_THROW(addSampleData(*app));
    EXPECT_EQ(app->data().products.size(), 10u);
    EXPECT_EQ(app->data().staff.size(), 4u);
    EXPECT_EQ(app->data().classes.size(), 1u);
    EXPECT_TRUE(app->data().students.empty());
}

TEST_F(SampleDataTest, TheSetupAddsExamplesOnlyWhenAskedAndOnlyIntoAnEmptySchool) {
    struct Case {
        const char* what;
        bool asked;
        bool hasClass;
        std::size_t students;
    };
    for (const Case c : {Case{"asked, empty", true, false, 12}, Case{"not asked", false, false, 0},
                         Case{"asked, a class exists", true, true, 0}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp.path());
        start();
        if (c.hasClass) saveClass(serviceOf(*app), ClassGroup("Nursery", 1));
        SetupChoices choices = initialSetupChoices(app->data().settings);
        choices.addExamples = c.asked;
        completeSetup(*app, choices);
        EXPECT_TRUE(app->data().settings.setupDone);
        EXPECT_EQ(app->data().students.size(), c.students);
        // Items are added or left out together with the students, so an expected count of 0
        // students also means no products.
        EXPECT_EQ(app->data().products.empty(), c.students == 0);
    }
}

}  // namespace
}  // namespace tessaro
