/*
 * Checks readPickedFile against files on disk: what it returns for ordinary, empty and binary
 * content, where the size limit falls, and which exceptions come out when a file is too large or
 * cannot be read. The tests write into a TempFolder of their own, except the one that reads from
 * /proc.
 */
#include "app/shell/picked_file.h"

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/shell/poppler_tools.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

TEST(ReadPickedFile, GivesTheNameWithoutFolderAndEveryByte) {
    const test::TempFolder folder;
    // The explicit length of 7 keeps the bytes after the embedded NUL; built from the bare
    // literal, the string would end after "a".
    const std::string bytes("a\0b\r\nc\xff", 7);
    const auto file = readPickedFile(folder.write("items list.csv", bytes));
    EXPECT_EQ(file.name, "items list.csv");
    EXPECT_EQ(file.bytes, bytes);
    EXPECT_EQ(readPickedFile(folder.write("empty.json", "")).bytes, "");
}

TEST(ReadPickedFile, TakesExactly15MbAndRefusesOneByteMore) {
    const test::TempFolder folder;
    const auto path = folder.write("backup.json", "");
    fs::resize_file(path, kPickedFileLimit);
    EXPECT_EQ(readPickedFile(path).bytes.size(), 15u * 1024 * 1024);

    fs::resize_file(path, kPickedFileLimit + 1);
    try {
        readPickedFile(path);
        // ADD_FAILURE is what fails the test when nothing is thrown; without it a successful read
        // would pass unnoticed.
        ADD_FAILURE() << "a file over 15 MB was read";
    } catch (const FileTooLarge& e) {
        EXPECT_EQ(e.message(), "The file is larger than 15 MB.");
    }
}

TEST(ReadPickedFile, StopsOneBytePastTheLimitWhenTheSizeWasWrong) {
    // Files under /proc report a size of 0 and still have content; reading must not trust the size.
    const fs::path status = "/proc/self/status";
    if (!fs::exists(status)) GTEST_SKIP() << "no /proc";
    // The status text is longer than 16 bytes, so this limit must throw even though the reported
    // size of 0 is below it.
    EXPECT_THROW(readPickedFile(status, 16), FileTooLarge);
    EXPECT_GT(readPickedFile(status).bytes.size(), 16u);
}

TEST(ReadPickedFile, NamesAFileThatCannotBeRead) {
    const test::TempFolder folder;
    try {
        readPickedFile(folder.path() / "gone.xlsx");
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("gone.xlsx"), std::string::npos) << e.what();
    }
    EXPECT_THROW(readPickedFile(folder.path()), std::runtime_error);  // a folder is not a file
}

}  // namespace
}  // namespace tessaro
