/*
 * Runs the document folder against real files in a temporary directory. A document's name plus
 * ".json" is its file in the folder "tessaro", and a write fills a file with ".tmp" added before
 * renaming it into place. The tests therefore look both at what the folder returns and at the
 * files on the disk. Failures are brought about by a directory standing where a file should go, or
 * by a hook that throws at a chosen file step; a failed write over a stored document must leave
 * the old text readable.
 */
#include "app/data/data_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "app/data/file_io.h"
#include "tests/data/temp_folder.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

class DataFolderTest : public ::testing::Test {
  protected:
    // Declared before folder, whose initializer takes its path: members are initialized in the
    // order of declaration, whatever the initializers say.
    TempFolder temp;
    DataFolder folder{temp.path()};

    // Goes through directory(), which creates the folder at first use, so a test can put a file at
    // the returned path at once.
    fs::path file(const std::string& fileName) { return folder.directory() / fileName; }
};

TEST(DocName, AcceptsAndRefusesNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The rows lie on both sides of each rule: 64 characters pass and 65 do not; a name may start
    // with a letter or digit but not with a dot, hyphen or underscore; dots may stand inside a
    // name but not two in a row.
    const Case cases[] = {
        {"attendance-2024.json", true},
        {"x", true},
        {"0abc", true},
        {std::string(64, 'a'), true},
        {"a_b-c.d", true},
        {"Settings.json", false},
        {"a..b", false},
        {".hidden", false},
        {"-x", false},
        {"_x", false},
        {std::string(65, 'a'), false},
        {"", false},
        {"a/b", false},
        {"a\\b", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidDocName(c.name), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(checkDocName(c.name), c.name);
            continue;
        }
        // Caught by hand because EXPECT_THROW looks only at the type, while the exception must
        // also carry the parameter's name and the refused text.
        try {
            checkDocName(c.name);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const InvalidDocName& e) {
            EXPECT_EQ(e.parameter(), "name");
            EXPECT_EQ(e.value(), c.name);
        }
    }
}

TEST(DocName, FolderNameIsCheckedWhenTheFolderIsMade) {
    // The second argument is the folder's own name, held to the same rules as a document name;
    // left out, it is "tessaro".
    EXPECT_THROW(DataFolder("/tmp", "Tessaro"), InvalidDocName);
    EXPECT_EQ(DataFolder("/base").path(), fs::path("/base/tessaro"));
}

TEST(FileStamp, IsDateAndTimeWithoutSeparators) {
    // The seventh value, 500, leaves no trace in the stamp. Times within the same second thus
    // share one stamp, which is why setAside needs a suffix for a second file.
    EXPECT_EQ(fileStamp(LocalTime{2024, 5, 1, 9, 3, 7, 500}), "20240501-090307");
    EXPECT_EQ(fileStamp(LocalTime{2024, 12, 31, 23, 59, 59}), "20241231-235959");
}

TEST_F(DataFolderTest, DirectoryIsCreatedWithItsParentsAtFirstUse) {
    // Constructing the object creates nothing on the disk: "a" is still absent until directory()
    // makes the whole chain.
    DataFolder deep(temp.path() / "a" / "b");
    EXPECT_FALSE(fs::exists(temp.path() / "a"));
    EXPECT_EQ(deep.directory(), temp.path() / "a" / "b" / "tessaro");
    EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "tessaro"));
}

TEST(DataFolderWithoutPlace, WritesFailAndReadsGiveNothing) {
    // With an empty base path there is nowhere to store. A write has to throw, or the caller would
    // take the text as saved; a read just gives no text.
    DataFolder nowhere{fs::path()};
    EXPECT_THROW(nowhere.writeText("settings.json", "{}"), std::runtime_error);
    EXPECT_EQ(nowhere.readText("settings.json"), std::nullopt);
}

TEST_F(DataFolderTest, DocumentLiesInFileWithDoubledEnding) {
    // The ending is added even to a name that already has it, so "products" and "products.json"
    // are two documents in two files.
    folder.writeText("settings.json", "{\"a\":1}");
    EXPECT_EQ(readBytes(file("settings.json.json")), "{\"a\":1}");
    EXPECT_EQ(folder.fileFor("settings.json"), file("settings.json.json"));
    EXPECT_EQ(folder.readText("settings.json"), "{\"a\":1}");

    // A file with a single ending is the document "settings", not "settings.json".
    writeBytes(file("products.json"), "[]");
    EXPECT_EQ(folder.readText("products.json"), std::nullopt);
    EXPECT_EQ(folder.readText("products"), "[]");
}

TEST_F(DataFolderTest, WriteReplacesDocumentAndLeavesNoTemporaryFile) {
    folder.writeText("x", "old");
    folder.writeText("x", "new");
    EXPECT_EQ(folder.readText("x"), "new");
    EXPECT_FALSE(fs::exists(file("x.json.tmp")));
}

TEST_F(DataFolderTest, SizeLimitAppliesToTheUtf8Bytes) {
    // The text that each refused write to "doc" below must leave in place.
    folder.writeText("doc", "old");
    const std::string exact(kMaxDocumentBytes, 'a');
    folder.writeText("big", exact);
    EXPECT_EQ(folder.readText("big")->size(), kMaxDocumentBytes);

    struct Case {
        const char* what;
        std::string text;
    };
    std::string threeByteChars;
    // The division rounds down and one is added, so the text is one to three bytes over the limit
    // whatever the remainder: a limit of 100 would give 34 characters and 102 bytes.
    const std::size_t chars = kMaxDocumentBytes / 3 + 1;  // fewer characters than the limit, but more bytes
    threeByteChars.reserve(chars * 3);
    for (std::size_t i = 0; i < chars; ++i) threeByteChars += "\xe2\x82\xac";  // the euro sign
    const Case tooLarge[] = {
        {"one byte over", std::string(kMaxDocumentBytes + 1, 'a')},
        {"three-byte characters over the limit", threeByteChars},
    };
    for (const auto& c : tooLarge) {
        try {
            folder.writeText("doc", c.text);
            ADD_FAILURE() << c.what;
        } catch (const DocumentTooLarge& e) {
            EXPECT_STREQ(e.what(), "document too large");
        }
        EXPECT_EQ(folder.readText("doc"), "old") << c.what;
        EXPECT_FALSE(fs::exists(file("doc.json.tmp"))) << c.what;
    }

    // A text handed on in pieces is measured as it goes: up to the limit it is written, one byte past it
    // fails and leaves the old document.
    const auto inPieces = [&](std::string_view last) -> ByteSource {
        // last is captured by value because it is a parameter of inPieces and is gone when the
        // source is called; exact lives until the end of the test, so a reference will do.
        return [&exact, last](const ByteSink& sink) {
            sink(std::string_view(exact).substr(0, 1000));
            // The first two pieces hold 1000 and limit - 1001 bytes, together one less than the
            // limit. "b" then fills it exactly and "bc" goes one byte over.
            sink(std::string_view(exact).substr(1000, kMaxDocumentBytes - 1001));
            sink(last);
        };
    };
    folder.writeText("big", inPieces("b"));
    EXPECT_EQ(folder.readText("big")->back(), 'b');
    EXPECT_THROW(folder.writeText("doc", inPieces("bc")), DocumentTooLarge);
    EXPECT_EQ(folder.readText("doc"), "old");
    EXPECT_FALSE(fs::exists(file("doc.json.tmp")));
}

TEST_F(DataFolderTest, InvalidNameWritesNothing) {
    EXPECT_THROW(folder.writeText("Bad.json", "x"), InvalidDocName);
    // directory() creates the folder if need be; fs::is_empty would throw on a path that does not
    // exist.
    EXPECT_TRUE(fs::is_empty(folder.directory()));
    // Unlike a write, a read with an invalid name does not throw: no such document can exist, so
    // it is missing.
    EXPECT_EQ(folder.read("Bad.json").status, DocText::Status::missing);
}

TEST_F(DataFolderTest, ReadsTellMissingFromUnreadable) {
    using S = DocText::Status;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // makes the document's file
        S status;
        std::string text;
    };
    // An empty file is read with empty text, so only the status tells it from a missing one. The
    // size limit includes its last byte here as it does for writes.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, S::missing, ""},
        {"empty file", [](const fs::path& f) { writeBytes(f, ""); }, S::read, ""},
        {"text", [](const fs::path& f) { writeBytes(f, "[1]"); }, S::read, "[1]"},
        {"exactly at the limit",
         [](const fs::path& f) { writeBytes(f, std::string(kMaxDocumentBytes, ' ')); }, S::read,
         std::string(kMaxDocumentBytes, ' ')},
        {"one byte over the limit",
         [](const fs::path& f) { writeBytes(f, std::string(kMaxDocumentBytes + 1, ' ')); }, S::unreadable,
         ""},
        {"malformed UTF-8", [](const fs::path& f) { writeBytes(f, "[\"\xff\xfe\"]"); }, S::unreadable, ""},
        {"a folder in the file's place", [](const fs::path& f) { fs::create_directory(f); }, S::unreadable,
         ""},
        {"a short text after long ones", [](const fs::path& f) { writeBytes(f, "[]"); }, S::read, "[]"},
    };
    // One buffer for every case, as a load reads document after document: nothing of an earlier document
    // may show in a later one.
    ReadBuffer reused;
    for (const auto& c : cases) {
        // A new folder for each case keeps its file from the next one; only the buffer reused is
        // carried over.
        TempFolder scratch;
        DataFolder here(scratch.path());
        c.make(here.fileFor("doc"));
        const DocText got = here.read("doc");
        EXPECT_EQ(got.status, c.status) << c.what;
        EXPECT_EQ(got.text, c.text) << c.what;
        EXPECT_EQ(here.readText("doc").has_value(), c.status == S::read) << c.what;
        EXPECT_EQ(here.readInto("doc", reused), c.status) << c.what;
        EXPECT_EQ(reused.text(), c.text) << c.what;
    }
}

TEST_F(DataFolderTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
    folder.writeText("held.json", "[old]");
    // A write interrupted after the temporary file was written, before the rename.
    writeBytes(file("held.json.json.tmp"), "[half");
    EXPECT_EQ(folder.readText("held.json"), "[old]");
    EXPECT_EQ(folder.documentNames(), std::vector<std::string>{"held.json"});

    folder.writeText("held.json", "[new]");
    EXPECT_EQ(folder.readText("held.json"), "[new]");
    EXPECT_FALSE(fs::exists(file("held.json.json.tmp")));
}

TEST_F(DataFolderTest, FailedWriteReportsTheErrorAndKeepsTheOldDocument) {
    folder.writeText("doc", "old");
    // A directory with something in it can be neither written as a file nor removed by a plain
    // remove, so the write fails before the document is touched and the clean-up has to leave the
    // directory alone.
    fs::create_directories(file("doc.json.tmp") / "inside");
    EXPECT_THROW(folder.writeText("doc", "new"), std::system_error);
    EXPECT_EQ(folder.readText("doc"), "old");
    EXPECT_TRUE(fs::is_directory(file("doc.json.tmp") / "inside"));
}

// On a full disk a temporary file left by a failed write takes the space that the next writes need.
TEST_F(DataFolderTest, FailedWriteRemovesItsTemporaryFile) {
    struct Case {
        FileStep failing;
        int error;
    };
    const Case cases[] = {
        {FileStep::write, ENOSPC},
        {FileStep::flush, EIO},
        {FileStep::close, EIO},
        {FileStep::rename, EIO},
    };
    for (const auto& c : cases) {
        folder.writeText("doc", "old");
        // Throws at the one step under test, as if the system had reported the error there, and
        // lets the other steps pass. The hook set earlier is returned and kept.
        const FileStepHook previous = setFileStepHook([&](FileStep step, const fs::path& path) {
            if (step == c.failing) throw std::system_error(c.error, std::generic_category(), path.string());
        });
        try {
            folder.writeText("doc", "new");
            ADD_FAILURE() << "the write did not fail";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), c.error);
        }
        // Restored before the next round, whose write of "old" stands outside the try block and
        // would otherwise fail.
        setFileStepHook(previous);
        EXPECT_EQ(folder.readText("doc"), "old") << c.error;
        EXPECT_FALSE(fs::exists(file("doc.json.tmp"))) << static_cast<int>(c.failing);
    }
}

TEST_F(DataFolderTest, FolderInTheDocumentsPlaceFailsTheWriteAndStays) {
    // The temporary path is free this time; the obstacle is the document's own path, onto which a
    // file cannot be renamed.
    fs::create_directories(file("doc.json") / "inside");
    EXPECT_THROW(folder.writeText("doc", "new"), std::system_error);
    EXPECT_TRUE(fs::is_directory(file("doc.json") / "inside"));
    EXPECT_FALSE(fs::exists(file("doc.json.tmp")));
}

TEST_F(DataFolderTest, DocumentNamesLeaveOutTemporaryAndSetAsideFiles) {
    folder.writeText("products.json", "[]");
    folder.writeText("sales-2024-05-01.json", "[]");
    // None of these five is a document: three do not end in ".json", "Notes" has a capital letter,
    // and ".json" leaves an empty name once the ending is taken off.
    writeBytes(file("customers.json.json.tmp"), "x");
    writeBytes(file("customers.json.json.unreadable-20240501-100000"), "x");
    writeBytes(file("Notes.json"), "x");
    writeBytes(file("readme.txt"), "x");
    writeBytes(file(".json"), "x");
    EXPECT_EQ(folder.documentNames(), (std::vector<std::string>{"products.json", "sales-2024-05-01.json"}));

    // Listing a folder that was never created gives an empty list, not an error.
    DataFolder absent(temp.path() / "nothing-here");
    EXPECT_TRUE(absent.documentNames().empty());
}

TEST_F(DataFolderTest, SetAsideKeepsTheBytesUnderAStampedName) {
    const LocalTime now{2024, 5, 1, 10, 0, 0};
    EXPECT_EQ(folder.setAside("customers.json", now), std::nullopt);

    // The byte 0xff never occurs in UTF-8, so the copy has to be made from the raw bytes; a read
    // as text would refuse this file.
    writeBytes(file("customers.json.json"), "first\xff");
    const auto first = folder.setAside("customers.json", now);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, file("customers.json.json.unreadable-20240501-100000"));
    EXPECT_EQ(readBytes(*first), "first\xff");
    // The document stays in its place until a write replaces it.
    EXPECT_EQ(readBytes(file("customers.json.json")), "first\xff");

    // A second one within the same second does not overwrite the first.
    writeBytes(file("customers.json.json"), "second");
    const auto second = folder.setAside("customers.json", now);
    ASSERT_TRUE(second);
    // The same time gives the same stamp, so the name gets a number, which starts at 2.
    EXPECT_EQ(*second, file("customers.json.json.unreadable-20240501-100000-2"));
    EXPECT_EQ(readBytes(*first), "first\xff");
    EXPECT_EQ(readBytes(*second), "second");
}

}  // namespace
}  // namespace tessaro
