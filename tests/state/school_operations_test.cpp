/*
 * Exercises saving and deleting classes, teachers and items, and counting stock, each time
 * comparing the data in memory, the JSON documents on disk and the number of notifications.
 * Records are either saved through the operations or placed straight into memory with
 * `mutableData`, which neither writes nor notifies, so the counts cover only the operation under
 * test. Refused changes must leave no trace. Failed writes must keep the change in memory, and
 * saving again after the block is lifted must complete the documents without duplicates.
 */
#include "app/state/school_operations.h"
#include "app/state/app_state.h"
#include "app/state/items_operations.h"
#include "app/state/store_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/catalogue/items_fixture.h"
#include "tests/data/temp_folder.h"
#include "tests/school/school_fixture.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::addClass;
using test::addItem;
using test::addSale;
using test::addStaff;
using test::addStudent;
using test::ItemSeed;
using test::refusalOf;

// An app state over an empty data folder with a fixed clock, that counts its notifications and can make the
// next write of a document fail (a folder where the write's temporary file must go).
class SchoolAppStateTest : public ::testing::Test {
  protected:
    SchoolAppStateTest() : app(temp.path(), [] { return LocalTime{2024, 5, 3, 9, 30, 0, 0}; }) {
        // The listener holds `this` and counts calls whatever changed, so the tests compare
        // `notified` with the number of accepted changes.
        app.addListener([this](const Changes&) { ++notified; });
    }

    // The folder stands at the temporary file's path, not at the document's own, so the document
    // already on disk can still be read while its writes fail.
    void blockWrites(const std::string& doc) {
        fs::create_directories(storeOf(app).folder().tempFileFor(doc));
    }
    void unblockWrites(const std::string& doc) { fs::remove_all(storeOf(app).folder().tempFileFor(doc)); }
    bool written(const std::string& doc) { return fs::exists(storeOf(app).folder().fileFor(doc)); }
    // The records of a list document on disk.
    std::size_t storedCount(const std::string& doc) {
        // A missing document counts as 0, just like an empty list. Use `written` where the
        // difference matters.
        const auto json = storeOf(app).readDoc(doc);
        return json ? json->size() : 0;
    }
    // Needs a document that exists and has at least one record, as the result is dereferenced
    // unchecked; the tests assert or establish the count beforehand.
    Json storedFirst(const std::string& doc) { return storeOf(app).readDoc(doc)->at(0); }

    Product shopItem(double openingStock) {
        Product p("Exercise book", 250);
        p.stock = openingStock;
        p.cost = 120;
        return p;
    }

    // Members are built in the order they are declared, so the folder exists before the app state
    // that uses it, and is destroyed after it.
    test::TempFolder temp;
    AppState app;
    int notified = 0;
};

// Subjects are trimmed, then blanks and repeats dropped, so " Maths", "Maths" and "" leave one
// "Maths". The edited copy keeps its id and therefore replaces the class instead of adding one.
// Save, edit and delete make three notifications.
TEST_F(SchoolAppStateTest, ClassesAreSavedEditedAndDeletedThroughClassesJson) {
    ClassGroup grade5("Grade 5", 1);
    grade5.section = "A";
    grade5.subjects = {" Maths", "Maths", ""};
    ClassGroup& stored = saveClass(app, grade5);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(stored.subjects, std::vector<std::string>{"Maths"});
    ASSERT_EQ(storedCount("classes.json"), 1u);
    EXPECT_EQ(storedFirst("classes.json")["name"], "Grade 5");

    ClassGroup edit = stored;
    edit.name = "Grade 6";
    saveClass(app, edit);
    EXPECT_EQ(app.data().classes.size(), 1u);
    EXPECT_EQ(storedFirst("classes.json")["name"], "Grade 6");

    deleteClass(app, *app.data().classes.find(grade5.id));
    EXPECT_TRUE(app.data().classes.empty());
    EXPECT_EQ(storedCount("classes.json"), 0u);
    EXPECT_EQ(notified, 3);
}

// Name and section are compared together and without regard to case: "grade 5 a" with no section
// clashes with "Grade 5" in section "A". The class and its student were placed in memory directly,
// so a classes.json on disk could only come from a refused change.
TEST_F(SchoolAppStateTest, ARefusedClassChangeNotifiesAndWritesNothing) {
    addClass(mutableData(app), "c1", "Grade 5", "A", 1);
    addStudent(mutableData(app), "s1", "c1");
    ClassGroup same("grade 5 a", 2);
    EXPECT_EQ(refusalOf([&] { saveClass(app, same); }), "grade 5 a already exists.");
    EXPECT_EQ(refusalOf([&] { deleteClass(app, *app.data().classes.find("c1")); }),
              "Grade 5 A still has 1 students. Move them to another class first.");
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(written("classes.json"));
}

TEST_F(SchoolAppStateTest, AFailedClassWriteKeepsTheChangeAndARetryAddsNoSecondClass) {
    blockWrites("classes.json");
    ClassGroup group("Grade 1", 1);
    EXPECT_ANY_THROW(saveClass(app, group));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(app.data().classes.size(), 1u);
    unblockWrites("classes.json");
    // The same `group` is saved again, so its id matches the class that stayed in memory after the
    // failed write and the count remains 1.
    saveClass(app, group);
    EXPECT_EQ(app.data().classes.size(), 1u);
    EXPECT_EQ(storedCount("classes.json"), 1u);
}

// Amina is the class teacher of Grade 1, so she is kept and made inactive, while Bilal has no
// class and is deleted. That leaves one record in staff.json, and saving Chen makes two.
TEST_F(SchoolAppStateTest, RemovingATeacherDeletesOrHidesThemInStaffJson) {
    const StaffMember& kept = addStaff(mutableData(app), "t1", "Amina", 0);
    const StaffMember& gone = addStaff(mutableData(app), "t2", "Bilal", 1);
    addClass(mutableData(app), "c1", "Grade 1", "", 1, "t1");
    EXPECT_EQ(removeTeacher(app, kept), TeacherRemoval::madeInactive);
    EXPECT_EQ(removeTeacher(app, gone), TeacherRemoval::deleted);
    EXPECT_EQ(notified, 2);
    ASSERT_EQ(storedCount("staff.json"), 1u);
    EXPECT_EQ(storedFirst("staff.json")["active"], false);

    StaffMember blank("  ", 3);
    EXPECT_EQ(refusalOf([&] { saveTeacher(app, blank); }), "Enter a name.");
    StaffMember named("Chen", 3);
    saveTeacher(app, named);
    EXPECT_EQ(storedCount("staff.json"), 2u);
}

TEST_F(SchoolAppStateTest, AnItemWithOpeningStockWritesItsMoveThenTheCatalogue) {
    const Product item = shopItem(12);
    saveProduct(app, item);
    EXPECT_EQ(notified, 1);
    // The moves document is named after the year and month of the fixed clock, 3 May 2024.
    // Changing the clock means changing this name throughout the tests.
    ASSERT_EQ(storedCount("moves-2024-05.json"), 1u);
    EXPECT_EQ(storedFirst("moves-2024-05.json")["delta"], 12.0);
    EXPECT_EQ(storedFirst("moves-2024-05.json")["note"], "Opening stock");
    EXPECT_EQ(storedCount("products.json"), 1u);
}

// Each failed write in turn: the change stays in memory and notified, the documents after the failed one are
// not written, and pressing Save again writes both without a second opening-stock move.
TEST_F(SchoolAppStateTest, ARetriedItemSaveAddsNoSecondOpeningMove) {
    // Each pass has its own folder and state, so a block or a record from the first pass can't
    // affect the second.
    for (const std::string blocked : {"moves-2024-05.json", "products.json"}) {
        SCOPED_TRACE(blocked);
        test::TempFolder folder;
        AppState state(folder.path(), [] { return LocalTime{2024, 5, 3, 9, 30, 0, 0}; });
        int calls = 0;
        state.addListener([&](const Changes&) { ++calls; });
        fs::create_directories(storeOf(state).folder().tempFileFor(blocked));
        const Product item = shopItem(12);
        EXPECT_ANY_THROW(saveProduct(state, item));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(state.data().moves.size(), 1u);
        EXPECT_TRUE(state.data().products.contains(item.id));
        // Only this pass can show the order of writing: the moves go first, so their failure
        // leaves products.json unwritten.
        if (blocked == "moves-2024-05.json") {
            EXPECT_FALSE(fs::exists(storeOf(state).folder().fileFor("products.json")));
        }

        fs::remove_all(storeOf(state).folder().tempFileFor(blocked));
        // The first attempt already recorded the opening move in memory, so this save only has to
        // bring the documents up to date.
        saveProduct(state, item);
        EXPECT_EQ(state.data().moves.size(), 1u);
        EXPECT_EQ(storeOf(state).readDoc("moves-2024-05.json")->size(), 1u);
        EXPECT_EQ(storeOf(state).readDoc("products.json")->size(), 1u);
    }
}

// Neither a service without stock tracking nor a shop item with a stock of 0 has an opening
// quantity to record. The stock of 2e9 is refused, so the count of notifications stays at the two
// accepted saves.
TEST_F(SchoolAppStateTest, AnItemWithoutOpeningStockWritesNoMovesDocument) {
    Product fee("Admission fee", 5000);
    fee.isService = true;
    fee.trackStock = false;
    saveProduct(app, fee);
    saveProduct(app, shopItem(0));
    EXPECT_FALSE(written("moves-2024-05.json"));
    EXPECT_EQ(storedCount("products.json"), 2u);
    const Product refused = [] {
        Product p("Huge", 1);
        p.stock = 2e9;
        return p;
    }();
    EXPECT_NE(refusalOf([&] { saveProduct(app, refused); }), "");
    EXPECT_EQ(notified, 2);
}

// The pencil appears in a sale, so its record stays in products.json with `active` false. The
// ruler was never sold and disappears, which leaves one record.
TEST_F(SchoolAppStateTest, DeletingAnItemHidesASoldOneAndRemovesAnyOther) {
    const Product& sold = addItem(mutableData(app), ItemSeed("p1", "Pencil"));
    const Product& unsold = addItem(mutableData(app), ItemSeed("p2", "Ruler"));
    addSale(mutableData(app), {{"p1", ""}});
    EXPECT_EQ(deleteProduct(app, sold), ProductRemoval::hidden);
    EXPECT_EQ(deleteProduct(app, unsold), ProductRemoval::removed);
    ASSERT_EQ(storedCount("products.json"), 1u);
    EXPECT_EQ(storedFirst("products.json")["active"], false);
    EXPECT_EQ(notified, 2);
}

// Counts are rounded to three decimals, so 10.12345 is stored as 10.123, and the move holds the
// difference from the previous stock: 10.123 - 4 = 6.123.
TEST_F(SchoolAppStateTest, ACountWritesTheCatalogueWithTheMovesAndARetryAddsNoSecondMove) {
    const Product& item = addItem(mutableData(app), ItemSeed("p1", "Pencil", false, 4));
    blockWrites("moves-2024-05.json");
    EXPECT_ANY_THROW(countStock(app, item, "Stock count", 10.12345));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(app.data().products.find("p1")->stock, 10.123);
    // The catalogue and the moves reach the disk together or not at all.
    EXPECT_EQ(storedCount("products.json"), 0u);
    EXPECT_EQ(app.data().moves.size(), 1u);

    unblockWrites("moves-2024-05.json");
    // The stock in memory is already 10.123, so counting the same amount adds no move, yet the
    // documents left over from the failed attempt are written.
    countStock(app, item, "Stock count", 10.123);
    EXPECT_EQ(app.data().moves.size(), 1u);
    ASSERT_EQ(storedCount("moves-2024-05.json"), 1u);
    EXPECT_EQ(storedFirst("moves-2024-05.json")["delta"], 6.123);
    EXPECT_EQ(storedFirst("products.json")["stock"], 10.123);

    // Now the catalogue is the blocked one. The move for the count of 3 must not reach the disk
    // without it, so the moves document still holds one record.
    blockWrites("products.json");
    EXPECT_ANY_THROW(countStock(app, item, "", 3));
    EXPECT_EQ(storedCount("moves-2024-05.json"), 1u);
    EXPECT_NE(refusalOf([&] { countStock(app, item, "", 2e9); }), "");
}

}  // namespace
}  // namespace tessaro
