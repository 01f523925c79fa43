// The data folder's lock: one holder at a time, in one process or in two.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/data/data_folder.h"
#include "app/data/ids.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"
#include "host/platform.h"

namespace tessaro::host::platform {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override { parent = fs::temp_directory_path() / ("tessaro-lock-" + newId()); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(parent, ignored);
    }
    fs::path lockFile() const { return parent / kFolderLockName; }
    fs::path parent;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    auto first = std::make_unique<FolderLock>(lockFile());  // the folder is made for it
    EXPECT_EQ(first->outcome(), FolderLock::Outcome::held);
    {
        const FolderLock second(lockFile());
        EXPECT_EQ(second.outcome(), FolderLock::Outcome::inUse);
    }
    EXPECT_EQ(FolderLock(lockFile()).outcome(), FolderLock::Outcome::inUse);  // a refused try frees nothing
    first.reset();
    EXPECT_EQ(FolderLock(lockFile()).outcome(), FolderLock::Outcome::held);
}

TEST_F(FolderLockTest, ALockFileThatCannotBeMadeFailsWithTheReason) {
    fs::create_directories(lockFile() / "inside");  // a folder in the lock file's place
    const FolderLock lock(lockFile());
    EXPECT_EQ(lock.outcome(), FolderLock::Outcome::failed);
    EXPECT_FALSE(lock.error().empty());
}

LocalTime fixedNow() {
    return LocalTime{2024, 5, 1, 10, 0, 0, 0};
}

// A copy of the program as its entry runs it: the lock first, then the data. It adds a student named `name`
// and, when `then` is given, waits for a byte on it and adds one more. Exit 3: refused by the lock.
pid_t startCopy(const fs::path& parent, const std::string& name, int readyPipe, int thenPipe) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    int code = 0;
    try {
        const FolderLock lock(parent / kFolderLockName);
        if (lock.outcome() != FolderLock::Outcome::held) ::_exit(3);
        AppState app(parent, fixedNow);
        app.loadAppData({}, nullptr);
        const auto add = [&app](const std::string& student) {
            Student s(student);
            mutableData(app).students.put(s.id, s);
            serviceOf(app).touch(DocRef::of(DocRef::Kind::students));
            app.commit();
        };
        add(name);
        if (readyPipe >= 0 && ::write(readyPipe, "r", 1) != 1) code = 4;
        if (thenPipe >= 0) {
            char byte = 0;
            if (::read(thenPipe, &byte, 1) != 1) code = 5;
            add(name + " later");
        }
    } catch (...) {
        code = 6;
    }
    ::_exit(code);
}

int exitCodeOf(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second copy started on the folder (a double click too many) is refused before it reads or writes
// anything, and every student the first copy acknowledged is on disk when it ends.
TEST_F(FolderLockTest, ASecondProcessOnTheFolderIsRefusedAndTheFirstLosesNothing) {
    int ready[2];
    int then[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(then), 0);
    const pid_t first = startCopy(parent, "Ann", ready[1], then[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first copy runs and has saved Ann

    const pid_t second = startCopy(parent, "Bob", -1, -1);
    EXPECT_EQ(exitCodeOf(second), 3);

    ASSERT_EQ(::write(then[1], "g", 1), 1);
    EXPECT_EQ(exitCodeOf(first), 0);
    for (const int fd : {ready[0], ready[1], then[0], then[1]}) ::close(fd);

    FileStore store(DataFolder(parent), fixedNow);
    const DataSet data = store.loadAll(fixedNow());
    std::vector<std::string> names;
    for (const auto& [id, student] : data.students) names.push_back(student.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ann later"}));
}

}  // namespace
}  // namespace tessaro::host::platform
