/*
 * Tests the ZIP layer beneath the XLSX reader: finding the archive's directory, reading its
 * entries, and refusing damaged or oversized archives with a fixed message. ZipWriter builds the
 * archives, and faults are put in by changing a ZipEntry before writing or by overwriting header
 * fields afterwards. An XlsxArchive must read the directory before it is asked for parts. Sizes
 * are checked twice, first as declared in the directory and again as bytes come out of the
 * inflater, so the limit tests use entries whose declared size differs from their real one. The
 * running total belongs to the archive object, which makes the order of reads matter in the last
 * limit test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/catalogue/xlsx/zip_archive.h"
#include "tests/catalogue/test_support.h"
#include "tests/catalogue/zip_writer.h"

namespace tessaro {
namespace {

using test::importRefusalOf;
using test::ZipEntry;
using test::ZipLayout;
using test::ZipWriter;

// The most that a part read in one go may expand to. The next constant is the higher cap for a
// worksheet, which is streamed.
constexpr std::uint32_t kMiB32 = 33554432;
constexpr std::uint32_t kMiB256 = 268435456;

std::string readDirectoryRefusal(const std::string& bytes) {
    return importRefusalOf([&] { XlsxArchive().readDirectory(bytes); });
}

// Returns the message of whichever step refuses, the directory or the part. A name that is not in
// the archive makes readPart return nullopt, so it shows up here as "no refusal".
std::string readPartRefusal(const std::string& bytes, const std::string& name) {
    return importRefusalOf([&] {
        XlsxArchive archive;
        archive.readDirectory(bytes);
        archive.readPart(name);
    });
}

// The layout gives the archive's bytes along with the offsets of its headers and end record.
ZipLayout oneEntry(ZipEntry entry) {
    return ZipWriter().add(std::move(entry)).layout();
}

ZipEntry entryNamed(std::string name, std::string content) {
    ZipEntry entry;
    entry.name = std::move(name);
    entry.content = std::move(content);
    return entry;
}

// An end record that lists `count` entries from `offset`, for archives cut short on purpose.
std::string endRecord(std::uint16_t count, std::uint32_t offset) {
    // 22 bytes is an end record without a comment. The entry count appears twice, for this disk
    // and in total, and offset 16 says where the directory starts. The other fields stay zero.
    std::string bytes(22, '\0');
    test::putU32(bytes, 0, 0x06054b50);
    test::putU16(bytes, 8, count);
    test::putU16(bytes, 10, count);
    test::putU32(bytes, 16, offset);
    return bytes;
}

// The refusal met reading "a.xml" (holding "<a/>", deflated) from an archive of that entry after `change`.
std::string partRefusalWith(void (*change)(ZipEntry&)) {
    // The change is made before writing, so the archive is consistent with the altered entry.
    // Being a plain function pointer, the parameter accepts only lambdas without captures.
    ZipEntry entry = entryNamed("a.xml", "<a/>");
    change(entry);
    return readPartRefusal(oneEntry(entry).bytes, "a.xml");
}

// The archive of one stored part "a.xml" with one field of its local or central header overwritten.
enum class Header { kLocal, kCentral };
// The field is a byte offset from the header's signature. In the central header 20 is the
// compressed size, 28 the name length and 42 the offset of the local header; in the local header
// 28 is the length of the extra field. Pass width 2 for the two lengths, since four bytes would
// also overwrite the field after them.
std::string patched(Header header, std::size_t field, std::uint32_t value, int width = 4) {
    ZipLayout zip = ZipWriter().stored("a.xml", "<a/>").layout();
    const std::size_t at = (header == Header::kLocal ? zip.localHeaders[0] : zip.centralHeaders[0]) + field;
    if (width == 2) {
        test::putU16(zip.bytes, at, static_cast<std::uint16_t>(value));
    } else {
        test::putU32(zip.bytes, at, value);
    }
    return zip.bytes;
}

// The refusal is a function, so a case builds and reads its archive when its test runs and not
// while the tests are being registered.
struct RefusalCase {
    const char* what;
    std::function<std::string()> refusal;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the description in place
// of the object's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.what;
}

class ZipRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ZipRefusal, GivesItsMessage) {
    EXPECT_EQ(GetParam().refusal(), GetParam().message) << GetParam().what;
}

// The suffix is the case's index, as test names cannot contain the spaces of the descriptions.
// Inserting a case in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(
    EveryDirectoryAndEntryFault, ZipRefusal,
    testing::Values(
        RefusalCase{"text without an end record",
                    [] { return readDirectoryRefusal("name,price\nPencil,0.50\nEraser,0.30\n"); },
                    "This XLSX file is not a valid ZIP-based workbook."},
        RefusalCase{"a file shorter than an end record",
                    [] { return readDirectoryRefusal(std::string("PK\x05\x06", 4)); },
                    "This XLSX file is not a valid ZIP-based workbook."},
        RefusalCase{"a directory starting past the end",
                    [] {
                        ZipLayout zip = ZipWriter().stored("a.xml", "<a/>").layout();
                        // The offset lies 16 below 2^32. Adding the 46 bytes of a central header
                        // in 32 bits would wrap round to 30, which is inside the file, so the
                        // bounds check needs wider arithmetic.
                        test::putU32(zip.bytes, zip.endRecord + 16, 0xFFFFFFF0u);
                        return readDirectoryRefusal(zip.bytes);
                    },
                    "The XLSX archive is truncated."},
        RefusalCase{"a central header cut short",
                    [] {
                        ZipLayout zip = ZipWriter().stored("a.xml", "<a/>").layout();
                        // Keeps 20 of the header's 46 bytes. With the 22-byte end record added, 42
                        // bytes follow the header's start, so it cannot be read in full.
                        std::string bytes = zip.bytes.substr(0, zip.centralHeaders[0] + 20);
                        bytes += endRecord(1, static_cast<std::uint32_t>(zip.centralHeaders[0]));
                        return readDirectoryRefusal(bytes);
                    },
                    "The XLSX archive is truncated."},
        RefusalCase{"a central header without its signature",
                    [] { return readDirectoryRefusal(patched(Header::kCentral, 0, 0x12345678)); },
                    "The XLSX archive directory is damaged."},
        RefusalCase{"a name running past the end",
                    [] { return readDirectoryRefusal(patched(Header::kCentral, 28, 0xFFFF, 2)); },
                    "The XLSX archive directory is truncated."},
        RefusalCase{"an encrypted entry", [] { return partRefusalWith([](ZipEntry& e) { e.flags = 1; }); },
                    "Password-protected XLSX files are not supported."},
        RefusalCase{"a local header without its signature",
                    [] { return readPartRefusal(patched(Header::kLocal, 0, 0), "a.xml"); },
                    "The XLSX archive contains a damaged file entry."},
        RefusalCase{"a local header offset past the end",
                    [] { return readPartRefusal(patched(Header::kCentral, 42, 0xFFFFFFFFu), "a.xml"); },
                    "The XLSX archive is truncated."},
        RefusalCase{"entry data running past the end",
                    [] { return readPartRefusal(patched(Header::kCentral, 20, 0xFFFFFFFFu), "a.xml"); },
                    "The XLSX archive entry is truncated."},
        RefusalCase{"a local extra field running past the end",
                    [] { return readPartRefusal(patched(Header::kLocal, 28, 0xFFFF, 2), "a.xml"); },
                    "The XLSX archive entry is truncated."},
        RefusalCase{"a compression method other than stored and deflated",
                    [] { return partRefusalWith([](ZipEntry& e) { e.method = 12; }); },
                    "This XLSX file uses an unsupported ZIP compression method."},
        RefusalCase{"data that is not DEFLATE",
                    [] {
                        // The low three bits of FF announce a final block of type 3, which DEFLATE
                        // reserves, so decoding fails at the first byte.
                        return partRefusalWith(
                            [](ZipEntry& e) { e.rawData = std::string("\xFF\xFF\xFF\xFF", 4); });
                    },
                    "The XLSX file contains a damaged part."},
        RefusalCase{"a DEFLATE stream cut off before its end",
                    [] {
                        const std::string content(100000, 'x');
                        ZipEntry entry = entryNamed("a.xml", content);
                        // A match covers at most 258 bytes and costs at least 2 bits, so 100,004
                        // bytes need over 90 bytes of DEFLATE. The first 20 are valid but never
                        // reach the end of the stream.
                        entry.rawData = test::deflateRaw(content + "tail").substr(0, 20);
                        return readPartRefusal(oneEntry(entry).bytes, "a.xml");
                    },
                    "The XLSX file contains a damaged part."},
        RefusalCase{"an empty DEFLATE entry",
                    [] {
                        ZipEntry entry = entryNamed("a.xml", "");
                        // Even empty content needs a final block in DEFLATE, so zero compressed
                        // bytes are damage. A stored entry of no bytes is fine and reads as an
                        // empty string.
                        entry.rawData = "";
                        return readPartRefusal(oneEntry(entry).bytes, "a.xml");
                    },
                    "The XLSX file contains a damaged part."},
        RefusalCase{"a required part that is absent",
                    [] {
                        // For a missing part requirePart refuses and names it, where readPart
                        // returns nullopt.
                        return importRefusalOf([] {
                            const std::string bytes = ZipWriter().stored("a.xml", "<a/>").bytes();
                            XlsxArchive archive;
                            archive.readDirectory(bytes);
                            archive.requirePart("xl/workbook.xml");
                        });
                    },
                    "The XLSX file is missing xl/workbook.xml."}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return "case" + std::to_string(param.index); });

TEST(ZipArchive, ReadsStoredAndDeflatedPartsUnderNormalisedNames) {
    // The first name has a leading slash, an empty segment, a dot and a step into old and back
    // out. The lookup works with the cleaned path, xl/workbook.xml.
    const std::string bytes = ZipWriter()
                                  .stored("/xl//./old/../workbook.xml", "<workbook/>")
                                  .deflated("xl/styles.xml", "<styleSheet/>")
                                  .bytes();
    XlsxArchive archive;
    archive.readDirectory(bytes);
    EXPECT_EQ(archive.readPart("xl/workbook.xml"), "<workbook/>");
    EXPECT_EQ(archive.readPart("xl/styles.xml"), "<styleSheet/>");
    // An absent part is not an error at this level; the caller decides whether it can do without
    // it.
    EXPECT_EQ(archive.readPart("xl/sharedStrings.xml"), std::nullopt);
}

TEST(ZipArchive, LaterEntryOfTheSameNameReplacesTheEarlier) {
    // The two names differ as written and become equal once normalised, so duplicates are judged
    // by the normalised path.
    const std::string bytes = ZipWriter().stored("a.xml", "first").stored("./a.xml", "second").bytes();
    XlsxArchive archive;
    archive.readDirectory(bytes);
    EXPECT_EQ(archive.readPart("a.xml"), "second");
}

TEST(ZipArchive, MalformedUtf8InANameIsReplacedNotRefused) {
    const std::string bytes = ZipWriter().stored("a\xFF.xml", "x").bytes();
    XlsxArchive archive;
    archive.readDirectory(bytes);
    // The byte FF is stored as U+FFFD, and the part must be asked for under that replaced name.
    EXPECT_EQ(archive.readPart("a\xEF\xBF\xBD.xml"), "x");
}

TEST(ZipArchive, ReadsLittleEndianNumbersAndRefusesOutsideTheBytes) {
    const std::string bytes = ZipWriter().stored("a", "").bytes();
    XlsxArchive archive;
    archive.readDirectory(bytes);
    // An archive with entries begins with the bytes 50 4B 03 04, the first local header's
    // signature. Read with the lowest byte first they give 0x04034b50, and the first two alone
    // 0x4b50.
    EXPECT_EQ(archive.readU32(0), 0x04034b50u);
    EXPECT_EQ(archive.readU16(0), 0x4b50u);
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Offsets are signed 64-bit, so -1 is refused as a position instead of turning into a huge
    // one. The other two reads start inside the file but lack one byte at its end.
    EXPECT_EQ(importRefusalOf([&] { archive.readU16(-1); }), "The XLSX archive is truncated.");
    EXPECT_EQ(importRefusalOf([&] { archive.readU32(size - 3); }), "The XLSX archive is truncated.");
    EXPECT_EQ(importRefusalOf([&] { archive.readU16(size - 1); }), "The XLSX archive is truncated.");
}

TEST(ZipArchiveLimits, EndRecordIsFoundBehindTheLongestCommentAndNotOneBytePast) {
    // 65,535 is the largest length the comment's 16-bit field can hold, so the end record starts
    // 22 + 65,535 = 65,557 bytes before the end. The extra "!" moves it to 65,558, where it is no
    // longer accepted.
    const std::string comment(65535, 'c');
    const std::string atLimit = ZipWriter().stored("a.xml", "<a/>").layout(comment).bytes;
    EXPECT_EQ(readDirectoryRefusal(atLimit), "no refusal");
    EXPECT_EQ(readDirectoryRefusal(atLimit + "!"), "This XLSX file is not a valid ZIP-based workbook.");
}

TEST(ZipArchiveLimits, At4096EntriesAndOnePast) {
    ZipWriter writer;
    for (int i = 0; i < 4096; ++i) writer.stored("f" + std::to_string(i), "");
    EXPECT_EQ(readDirectoryRefusal(writer.bytes()), "no refusal");
    // Names run from f0, so f4096 is entry number 4097. The writer keeps its entries after
    // bytes(), which lets the second archive extend the first.
    writer.stored("f4096", "");
    EXPECT_EQ(readDirectoryRefusal(writer.bytes()), "This XLSX workbook contains too many archive entries.");
}

TEST(ZipArchiveLimits, DeclaredEntrySizeIsCheckedBeforeInflating) {
    // The directory allows what a worksheet may be; every other part is held to 32 MiB when it is read.
    ZipEntry sheetSized = entryNamed("a.xml", "<a/>");
    // Only the declared size is large. The content is four bytes, so a refusal must come from the
    // header and not from inflating.
    sheetSized.declaredSize = kMiB256;
    EXPECT_EQ(readDirectoryRefusal(oneEntry(sheetSized).bytes), "no refusal");
    ZipEntry past = sheetSized;
    past.declaredSize = kMiB256 + 1;
    EXPECT_EQ(readDirectoryRefusal(oneEntry(past).bytes),
              "An XLSX archive entry expands beyond the safe limit.");

    ZipEntry part = entryNamed("a.xml", "<a/>");
    part.declaredSize = kMiB32;
    EXPECT_EQ(readPartRefusal(oneEntry(part).bytes, "a.xml"), "no refusal");
    // One byte over the cap for ordinary parts, yet the directory still accepts the entry, as a
    // worksheet may be this large. Reading it whole is refused, and streaming the same bytes under
    // the worksheet cap works.
    part.declaredSize = kMiB32 + 1;
    const std::string bytes = oneEntry(part).bytes;
    EXPECT_EQ(readPartRefusal(bytes, "a.xml"), "An XLSX archive entry expands beyond the safe limit.");
    XlsxArchive archive;
    archive.readDirectory(bytes);
    std::string streamed;
    EXPECT_TRUE(archive.streamPart("a.xml", XlsxArchive::kMaxSheetEntrySize,
                                   [&](std::string_view piece) { streamed.append(piece); }));
    EXPECT_EQ(streamed, "<a/>");
}

TEST(ZipArchiveLimits, DeclaredSizesMaySumTo320MiBAndNotOneByteMore) {
    // The entries are empty, so just the declared sizes count: 256 + 32 + 32 = 320 MiB passes, and
    // one byte more is refused while the directory is read.
    ZipEntry sheet = entryNamed("sheet", "");
    sheet.declaredSize = kMiB256;
    ZipWriter writer;
    writer.add(sheet);
    for (const char* name : {"a", "b"}) {
        ZipEntry part = entryNamed(name, "");
        part.declaredSize = kMiB32;
        writer.add(part);
    }
    EXPECT_EQ(readDirectoryRefusal(writer.bytes()), "no refusal");
    ZipEntry oneMore = entryNamed("c", "");
    oneMore.declaredSize = 1;
    writer.add(oneMore);
    EXPECT_EQ(readDirectoryRefusal(writer.bytes()), "This XLSX workbook expands beyond the safe limit.");
}

TEST(ZipArchiveLimits, InflatesExactly32MiBAndRefusesASmallEntryThatInflatesPast) {
    const std::string bytes = ZipWriter().deflated("a", std::string(kMiB32, '\0')).bytes();
    XlsxArchive archive;
    archive.readDirectory(bytes);
    EXPECT_EQ(archive.readPart("a")->size(), kMiB32);

    ZipEntry bomb = entryNamed("b", std::string(kMiB32 + 1, '\0'));
    // Declaring 1000 bytes gets the entry past the directory's check, so the refusal has to come
    // from counting the output.
    bomb.declaredSize = 1000;  // the directory lies; the inflater's cap still holds
    const ZipLayout zip = oneEntry(bomb);
    EXPECT_LT(zip.bytes.size(), 100000u);
    EXPECT_EQ(readPartRefusal(zip.bytes, "b"), "An XLSX archive entry expands beyond the safe limit.");
}

// The bytes a streamed part produces, and its refusal.
std::pair<std::uint64_t, std::string> streamedSize(XlsxArchive& archive, const std::string& name) {
    // Counts what was delivered before a refusal as well, so for a refused part the number says
    // nothing definite and only the message should be compared. The archive comes in by reference
    // so that its running total carries over between calls.
    std::uint64_t size = 0;
    const std::string refusal = importRefusalOf([&] {
        archive.streamPart(name, XlsxArchive::kMaxSheetEntrySize,
                           [&](std::string_view piece) { size += piece.size(); });
    });
    return {size, refusal};
}

TEST(ZipArchiveLimits, AStreamedPartMayInflate256MiBAndAllParts320MiB) {
    // One archive for both limits, as deflating a quarter gigabyte takes a while.
    ZipWriter writer;
    for (const auto& [name, size] : {std::pair<const char*, std::uint32_t>{"sheet", kMiB256},
                                     {"past", kMiB256 + 1},
                                     {"a", kMiB32},
                                     {"b", kMiB32}}) {
        ZipEntry entry = entryNamed(name, std::string(size, '\0'));
        // Declaring zero keeps the entries out of the directory's sum, so the 320 MiB met below is
        // counted from bytes actually inflated.
        entry.declaredSize = 0;  // the directory lies; the inflater's caps still hold
        writer.add(entry);
    }
    writer.stored("c", "x").stored("empty", "");
    const std::string bytes = writer.bytes();
    EXPECT_LT(bytes.size(), 2000000u);
    XlsxArchive archive;
    archive.readDirectory(bytes);
    EXPECT_EQ(streamedSize(archive, "sheet"),
              std::make_pair(std::uint64_t{kMiB256}, std::string("no refusal")));
    EXPECT_EQ(streamedSize(archive, "past").second, "An XLSX archive entry expands beyond the safe limit.");
    // A part refused for its own size adds nothing to the total.
    EXPECT_EQ(archive.readPart("a")->size(), kMiB32);
    // With sheet, a and b read, the total is 256 + 32 + 32 = 320 MiB, exactly the limit. The empty
    // part still fits, and the single byte of c does not, so c must be read last.
    EXPECT_EQ(archive.readPart("b")->size(), kMiB32);
    EXPECT_EQ(archive.readPart("empty"), "");
    EXPECT_EQ(importRefusalOf([&] { archive.readPart("c"); }), "This XLSX file is too large to open safely.");
}

TEST(PartPaths, NormaliseAndResolveWorkbookTargets) {
    EXPECT_EQ(normalisePartPath("/xl/worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(normalisePartPath("xl//./a/../b.xml"), "xl/b.xml");
    // Steps above the archive root are dropped instead of being kept or refused.
    EXPECT_EQ(normalisePartPath("../../a.xml"), "a.xml");
    // Letter case is preserved and a backslash is an ordinary character, not a separator.
    EXPECT_EQ(normalisePartPath("Xl\\Sheet.XML"), "Xl\\Sheet.XML");
    // Relative targets start from xl/, where the workbook part lies, so ../other leads to a folder
    // beside it. A leading slash starts from the archive root instead.
    EXPECT_EQ(resolveWorkbookTarget("worksheets/data.xml"), "xl/worksheets/data.xml");
    EXPECT_EQ(resolveWorkbookTarget("/xl/worksheets/data.xml"), "xl/worksheets/data.xml");
    EXPECT_EQ(resolveWorkbookTarget("../other/s.xml"), "other/s.xml");
}

}  // namespace
}  // namespace tessaro
