#include <gtest/gtest.h>

#include <filesystem>

#include "tests/data/crash_school.h"
#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using namespace crash;

// Far more than an operation of two documents takes; it bounds the test should a save grow a loop.
constexpr int kMaxKillPoints = 64;

bool hasLeftovers(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name == "pending-commit") return true;
    }
    return false;
}

// The program is killed at every write-side step of the save of each operation in turn; the next start must
// find the operation whole or not at all: balances equal charges less payments, stock equals the sum of its
// moves, and no record is lost or there twice.
TEST(CrashDuringSave, EveryOperationIsWholeOrAbsentAfterAKillAtAnyStep) {
    test::TempFolder temp;
    const fs::path seed = temp.path() / "seed";
    const fs::path work = temp.path() / "work";
    seedSchool(seed, 6);
    const Shape before = shapeOf(loadSchool(seed));

    for (const Operation& op : operations()) {
        // The shape after the operation, from a run that is not killed.
        copyFolder(seed, work);
        const int steps = runInChild(work, op, 1, 0, SaveMode::commit);
        ASSERT_GT(steps, 0) << op.what;
        ASSERT_LE(steps, kMaxKillPoints) << op.what;
        const DataSet whole = loadSchool(work);
        const Shape after = shapeOf(whole);
        ASSERT_NE(after, before) << op.what;
        EXPECT_TRUE(brokenRules(whole).empty()) << op.what;

        int reachedAfter = 0;
        for (int killAt = 1; killAt <= steps; ++killAt) {
            copyFolder(seed, work);
            ASSERT_EQ(runInChild(work, op, 1, killAt, SaveMode::commit), -1) << op.what << " step " << killAt;
            const DataSet found = loadSchool(work);
            const Shape shape = shapeOf(found);
            EXPECT_TRUE(shape == before || shape == after)
                << op.what << ", killed at step " << killAt << ": " << describe(shape);
            for (const std::string& rule : brokenRules(found)) {
                ADD_FAILURE() << op.what << ", killed at step " << killAt << ": " << rule;
            }
            EXPECT_FALSE(hasLeftovers(work / "tessaro")) << op.what << ", killed at step " << killAt;
            if (shape == after) ++reachedAfter;
        }
        // Once the commit record is down, a kill no longer undoes the operation.
        EXPECT_GT(reachedAfter, 0) << op.what;
    }
}

// The entries year stays unwritable across several operations, each of which is then owed; a kill at any step
// of the commit that finally writes them (or before it) must leave every operation whole or absent: no
// document may be written from memory that holds an owed change of another document.
TEST(CrashDuringSave, OperationsOwedWhileADocumentCannotBeWrittenAreWholeOrAbsentAfterAKill) {
    test::TempFolder temp;
    const fs::path seed = temp.path() / "seed";
    const fs::path work = temp.path() / "work";
    seedSchool(seed, 6);
    const Shape before = shapeOf(loadSchool(seed));

    copyFolder(seed, work);
    const int steps = runOwedThenKilled(work, 0);
    ASSERT_GT(steps, 0);
    ASSERT_LE(steps, kMaxKillPoints);
    const DataSet whole = loadSchool(work);
    const Shape after = shapeOf(whole);
    ASSERT_NE(after, before);
    EXPECT_TRUE(brokenRules(whole).empty());

    // Killed at step 1 is killed with everything still owed.
    for (int killAt = 1; killAt <= steps; ++killAt) {
        copyFolder(seed, work);
        ASSERT_EQ(runOwedThenKilled(work, killAt), -1) << "step " << killAt;
        const DataSet found = loadSchool(work);
        const Shape shape = shapeOf(found);
        EXPECT_TRUE(shape == before || shape == after)
            << "killed at step " << killAt << ": " << describe(shape);
        for (const std::string& rule : brokenRules(found)) {
            ADD_FAILURE() << "killed at step " << killAt << ": " << rule;
        }
        EXPECT_FALSE(hasLeftovers(work / "tessaro")) << "killed at step " << killAt;
    }
}

}  // namespace
}  // namespace tessaro
