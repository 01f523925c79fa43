/*
 * Writes pictures into one-page PDFs and has the Poppler tools read them back, so the result is
 * judged by an independent reader. A test picture with four coloured quarters is placed by the
 * page layout functions, written, and checked twice: its page size and text fields through
 * pdfinfo, its look by rendering the page and sampling colours. The same placement serves the
 * writer and the checks, so the samples follow the layout. The remaining tests look at the bytes
 * themselves: the cross-reference table, refused input and the encoding of text strings.
 */
#include "app/shell/pdf_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/poppler_tools.h"

namespace tessaro {
namespace {

using test::pdfInfo;
using test::renderPdf;

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0x000000,
                        kWhite = 0xFFFFFF;

// A picture in four quarters (red, green / blue, black), so that an upside-down or mirrored page shows.
struct Quarters {
    int width;
    int height;
    // The distance from one row's start to the next: three bytes for each pixel, plus any padding.
    std::size_t bytesPerLine;
    std::vector<std::uint8_t> pixels;

    Quarters(int w, int h, std::size_t padding = 0)
        : width(w), height(h), bytesPerLine(static_cast<std::size_t>(w) * 3 + padding) {
        // Starts out grey everywhere, and only the pixels are painted over. Padding wrongly taken
        // for pixels therefore shows up as a colour that none of the quarters has.
        pixels.assign(bytesPerLine * static_cast<std::size_t>(h), 0x77);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c =
                    y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kBlack);
                auto* p =
                    &pixels[static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 3];
                p[0] = static_cast<std::uint8_t>(c >> 16);
                p[1] = static_cast<std::uint8_t>(c >> 8);
                p[2] = static_cast<std::uint8_t>(c);
            }
    }
    RgbImage image() const { return {width, height, pixels, bytesPerLine}; }
};

// Whether the page has the colour (give or take the rendering's smoothing) at a pixel.
::testing::AssertionResult colourAt(const test::RenderedPage& page, double x, double y,
                                    std::uint32_t expected) {
    const std::uint32_t got = page.pixel(static_cast<int>(x), static_cast<int>(y));
    // Compares red, green and blue separately, each with a tolerance of 3 in 255, since a single
    // difference of the packed numbers would weigh the channels unequally.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((got >> shift) & 0xFF),
                  b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > 3 || b - a > 3)
            return ::testing::AssertionFailure() << std::hex << "0x" << got << " at " << std::dec << x << ", "
                                                 << y << " instead of 0x" << std::hex << expected;
    }
    return ::testing::AssertionSuccess();
}

// Checks the four quarters at their centres and the white margin around the picture (page pixels = points).
void expectQuartersAt(const test::RenderedPage& page, const ImagePlacement& p) {
    const double left = p.x + p.width / 4, right = p.x + 3 * p.width / 4;
    const double upper = p.top + p.height / 4, lower = p.top + 3 * p.height / 4;
    EXPECT_TRUE(colourAt(page, left, upper, kRed));
    EXPECT_TRUE(colourAt(page, right, upper, kGreen));
    EXPECT_TRUE(colourAt(page, left, lower, kBlue));
    EXPECT_TRUE(colourAt(page, right, lower, kBlack));
    EXPECT_TRUE(colourAt(page, p.x / 2, upper, kWhite));
    EXPECT_TRUE(colourAt(page, left, p.top / 2, kWhite));
    // The very bottom of the picture is on the page, not cut off.
    EXPECT_TRUE(colourAt(page, right, p.top + p.height - 1, kBlack));
}

// A written document as pdfinfo reads it back; every one must be a single page that reads without complaint.
struct ReadBack {
    std::string pdf;
    test::PdfInfoReport info;
};
// The expectations here do not stop the test, so a caller still gets the document and its report
// after one of them has failed.
ReadBack writeAndReadBack(const ImagePlacement& placement, const Quarters& q, const PdfInfo& about) {
    ReadBack r{writeImagePdf(placement, q.image(), about), {}};
    r.info = pdfInfo(r.pdf);
    EXPECT_EQ(r.info.exitCode, 0);
    EXPECT_EQ(r.info.errors, "");
    EXPECT_EQ(r.info.field("Pages"), "1");
    return r;
}

TEST(ImagePdf, ShortA5DocumentIsOneA5PageWithTitleAuthorAndNoMakerCredit) {
    const Quarters q(1400, 800);
    const auto placement = documentPageLayout(a5PageFormat(), q.width, q.height);
    const auto [pdf, info] = writeAndReadBack(placement, q, {"Fee statement", "Green Hill School"});
    // Only the first 19 characters are compared, because pdfinfo may add the name of a paper size
    // after them.
    EXPECT_EQ(info.field("Page size").value_or("").substr(0, 19), "419.53 x 595.28 pts");
    EXPECT_EQ(info.field("Title"), "Fee statement");
    EXPECT_EQ(info.field("Author"), "Green Hill School");
    // A missing field is nullopt, which differs from a field that is present but empty; neither
    // entry may be written at all.
    EXPECT_EQ(info.field("Producer"), std::nullopt);
    EXPECT_EQ(info.field("Creator"), std::nullopt);

    // At 72 dpi one pixel is one point, so the placement can be used as pixel coordinates
    // unchanged.
    const auto page = renderPdf(pdf, 72);
    EXPECT_EQ(page.errors, "");
    EXPECT_EQ(page.height, 596);  // 595.28 points at one pixel each, the part pixel included
    expectQuartersAt(page, placement);
    // Below a short picture the rest of the A5 page stays blank.
    EXPECT_TRUE(colourAt(page, 200, 590, kWhite));
}

TEST(ImagePdf, TallDocumentIsOneTallerPageHoldingTheWholePicture) {
    // At this width the picture comes to about 4276 points high, some seven A5 pages, yet it must
    // neither be split nor scaled down.
    const Quarters q(1400, 16000);
    const auto placement = documentPageLayout(a5PageFormat(), q.width, q.height);
    const auto [pdf, info] = writeAndReadBack(placement, q, {"Report card", "School"});
    EXPECT_NEAR(info.pageWidth(), 419.53, 0.005);
    // 374.17 points wide between 8 mm margins, and 16000 / 1400 of that high.
    EXPECT_NEAR(info.pageHeight(), (419.5276 - 45.3543) * 16000 / 1400 + 45.3543, 0.01);
    const auto page = renderPdf(pdf, 72);
    expectQuartersAt(page, placement);
}

TEST(ImagePdf, ReceiptPageIsAsWideAsTheRollAndAsHighAsItsContent) {
    const struct {
        int rollMm;
        double width;
    } rolls[] = {{58, 164.41}, {80, 226.77}};
    for (const auto& roll : rolls) {
        // Three pixels for each logical unit: 690 across for the 58 mm roll and 930 for 80 mm.
        const int renderWidth = receiptRenderWidth(roll.rollMm) * 3;
        const Quarters q(renderWidth, 1200);
        const auto placement = receiptPageLayout(roll.rollMm, q.width, q.height);
        const auto [pdf, info] = writeAndReadBack(placement, q, {"RECEIPT S-000012", "Shop"});
        EXPECT_NEAR(info.pageWidth(), roll.width, 0.005) << roll.rollMm;
        EXPECT_NEAR(info.pageHeight(), (roll.width - 11.339) * 1200 / renderWidth + 11.339, 0.02)
            << roll.rollMm;
        EXPECT_EQ(info.field("Title"), "RECEIPT S-000012");
        // At 144 dpi the 2 mm margins are some 11 pixels; check the quarters in pixels of that rendering.
        const auto page = renderPdf(pdf, 144);
        ImagePlacement doubled = placement;
        // Two pixels to the point at 144 dpi. The page's own size stays undoubled, as
        // expectQuartersAt does not read it.
        for (double* v : {&doubled.x, &doubled.top, &doubled.width, &doubled.height}) *v *= 2;
        expectQuartersAt(page, doubled);
    }
}

TEST(ImagePdf, PaddedRowsAreSkipped) {
    // A row has 903 bytes of pixels and 3 of padding. Read without a gap, each row would slip by
    // one more pixel against the row before, and the quarters would come out slanted.
    const Quarters q(301, 201, 3);  // rows padded to a multiple of four bytes, as image libraries keep them
    // 321 points less two margins of 10 leave 301, one point for each pixel across.
    const auto placement = layoutImagePage(321, 0, 10, q.width, q.height);
    const auto page = renderPdf(writeImagePdf(placement, q.image(), {"t", "a"}), 72);
    expectQuartersAt(page, placement);
}

TEST(ImagePdf, TitlesAndAuthorsInAnyScriptSurvive) {
    // Arabic, Urdu, and a letter with an accent beside one beyond the 16-bit range.
    const char* texts[] = {
        "RECEIPT S-000012",
        "Report (Term 1) \\ final",
        "\xd8\xa5\xd9\x8a\xd8\xb5\xd8\xa7\xd9\x84 \xd8\xa7\xd9\x84\xd8\xb1\xd8\xb3\xd9\x88\xd9\x85",
        "\xd9\x81\xdb\x8c\xd8\xb3 \xda\xa9\xdb\x8c \xd8\xb1\xd8\xb3\xdb\x8c\xd8\xaf",
        "Caf\xc3\xa9 \xf0\x9f\x98\x80",
    };
    // The picture hardly matters here; the same text goes in as title and as author, so both
    // fields are checked for each script.
    const Quarters q(10, 10);
    for (const char* text : texts) {
        const auto info = writeAndReadBack(layoutImagePage(100, 100, 0, 10, 10), q, {text, text}).info;
        EXPECT_EQ(info.field("Title"), text);
        EXPECT_EQ(info.field("Author"), text);
    }
}

TEST(ImagePdf, CrossReferenceOffsetsPointAtTheirObjects) {
    const Quarters q(40, 30);
    const std::string pdf = writeImagePdf(layoutImagePage(100, 100, 5, 40, 30), q.image(), {"T", "A"});
    // Searches from the end, where a PDF reader starts too: the number after this keyword is the
    // byte offset of the table.
    const auto startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    std::size_t xref = 0;
    const char* digits = pdf.data() + startxref + 10;
    std::from_chars(digits, pdf.data() + pdf.size(), xref);
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    // The table covers seven entries from object 0. Entry 0 heads the list of free objects and has
    // no object behind it, so the loop starts at 1.
    ASSERT_EQ(pdf.compare(xref + 5, 4, "0 7\n"), 0);
    for (int object = 1; object < 7; ++object) {
        // The entries start 9 bytes in, after "xref\n" and "0 7\n", and take exactly 20 bytes
        // each, which lets a reader jump to one by its number: object 3 is at xref + 69.
        const std::size_t entry = xref + 9 + static_cast<std::size_t>(object) * 20;
        std::size_t offset = 0;
        // The offset fills ten digits with leading zeros; the end pointer keeps the number from
        // running past them.
        std::from_chars(pdf.data() + entry, pdf.data() + entry + 10, offset);
        EXPECT_EQ(pdf.compare(entry + 10, 10, " 00000 n \n"), 0);
        const std::string header = std::to_string(object) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << object;
    }
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
}

TEST(ImagePdf, RefusesPixelsThatDoNotMatchTheSize) {
    // One byte short of the 300 that 10 x 10 pixels need.
    const std::vector<std::uint8_t> pixels(10 * 10 * 3 - 1);
    const auto placement = layoutImagePage(100, 100, 0, 10, 10);
    EXPECT_THROW(writeImagePdf(placement, {10, 10, pixels, 0}, {}), std::invalid_argument);
    EXPECT_THROW(writeImagePdf(placement, {0, 10, pixels, 0}, {}), std::invalid_argument);
    // A row of 10 pixels needs 30 bytes, so with 29 the rows would overlap.
    EXPECT_THROW(writeImagePdf(placement, {10, 10, pixels, 29}, {}), std::invalid_argument);
    ImagePlacement broken = placement;
    // NaN makes every ordered comparison false, so a test such as height <= 0 alone would let it
    // through into the page size.
    broken.pageHeight = std::nan("");
    const std::vector<std::uint8_t> enough(300);
    EXPECT_THROW(writeImagePdf(broken, {10, 10, enough, 0}, {}), std::invalid_argument);
}

TEST(PdfTextString, AsciiIsALiteralAndEverythingElseUtf16WithAByteOrderMark) {
    // Brackets and backslashes are escaped in the literal form because they would otherwise end or
    // change the string. A line break is ASCII but still takes the UTF-16 form. Characters beyond
    // 16 bits become two units: U+1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and
    // lower ten DE00. A byte that is not valid UTF-8 becomes the replacement character FFFD, and
    // the text before it is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", "()"},
        {"Fee receipt", "(Fee receipt)"},
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"line\nbreak", "<FEFF006C0069006E0065000A0062007200650061006B>"},
        {"\xc3\xa9", "<FEFF00E9>"},
        {"\xf0\x9f\x98\x80", "<FEFFD83DDE00>"},
        {"a\xff", "<FEFF0061FFFD>"},
    };
    for (const auto& [text, pdf] : cases) EXPECT_EQ(pdfTextString(text), pdf) << text;
}

}  // namespace
}  // namespace tessaro
