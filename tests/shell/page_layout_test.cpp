/*
 * Checks where a picture of a document or receipt lands on a PDF page, with lengths in points of
 * 1/72 inch. The page formats supply paper sizes, and the layout functions turn a size in pixels
 * into the page's size and the picture's place on it. Documents keep at least the height of their
 * paper, while a receipt's page is as high as its content. The last two tests call the general
 * layout function directly, including input it must refuse.
 */
#include "app/shell/page_layout.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Millimetres become points by 72 / 25.4, so a 58 mm roll is 164.41 wide. A roll has height 0
// because its paper has no fixed length; the content decides it.
TEST(PageFormats, A5A4AndRollsInPoints) {
    const struct {
        const char* name;
        PageFormat format;
        double width, height, margin;
    } cases[] = {
        {"A5", a5PageFormat(), 419.53, 595.28, 56.69},
        {"A4", a4PageFormat(), 595.28, 841.89, 56.69},
        {"58 mm roll", rollPageFormat(58), 164.41, 0, 0},
        {"80 mm roll", rollPageFormat(80), 226.77, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.format.width, c.width, 0.005) << c.name;
        EXPECT_NEAR(c.format.height, c.height, 0.005) << c.name;
        EXPECT_NEAR(c.format.margin, c.margin, 0.005) << c.name;
    }
}

TEST(PageFormats, ReceiptsAreDrawnNarrowerOnlyFor58MmPaper) {
    EXPECT_EQ(receiptRenderWidth(58), 230);
    EXPECT_EQ(receiptRenderWidth(80), 310);
    EXPECT_EQ(receiptRenderWidth(76), 310);
}

// The margins are 8 mm, 22.68 points, and not the 56.69 stored in the format. For the tall A5 case
// the picture is 374.18 * 4000 / 1400 = 1069.07 high, and with 45.35 for both margins the page
// grows to 1114.42. With 2057 rows the sum is 595.12, just under the paper's 595.28, so the page
// keeps its height.
TEST(DocumentPageLayout, PictureFillsTheWidthInside8MmMarginsAndThePageNeverShrinks) {
    const struct {
        const char* name;
        PageFormat format;
        int pixelWidth, pixelHeight;
        double pageHeight, imageHeight;
    } cases[] = {
        // 560 logical units at 2.5 pixels: 374.18 points wide between the margins.
        {"short A5", a5PageFormat(), 1400, 1000, 595.28, 267.27},
        {"exactly filling A5", a5PageFormat(), 1400, 2057, 595.28, 549.77},
        {"taller than A5", a5PageFormat(), 1400, 4000, 1114.42, 1069.07},
        {"short A4", a4PageFormat(), 1500, 1500, 841.89, 549.92},
        {"taller than A4", a4PageFormat(), 1500, 6000, 2245.04, 2199.69},
    };
    for (const auto& c : cases) {
        const auto p = documentPageLayout(c.format, c.pixelWidth, c.pixelHeight);
        EXPECT_NEAR(p.pageWidth, c.format.width, 1e-9) << c.name;
        EXPECT_NEAR(p.pageHeight, c.pageHeight, 0.01) << c.name;
        EXPECT_NEAR(p.x, 22.68, 0.005) << c.name;
        EXPECT_NEAR(p.top, 22.68, 0.005) << c.name;
        EXPECT_NEAR(p.width, c.format.width - 45.35, 0.01) << c.name;
        EXPECT_NEAR(p.height, c.imageHeight, 0.01) << c.name;
    }
}

// Margins are 2 mm, 5.669 points on each side. A square picture therefore gives a square page:
// 164.41 - 11.339 = 153.07 in both directions, plus the margins again. There is no minimum height.
TEST(ReceiptPageLayout, PageIsTheRollWidthAndExactlyTheContentsHeight) {
    const struct {
        int rollMm;
        int pixelWidth, pixelHeight;
        double pageWidth, pageHeight;
    } cases[] = {
        {58, 690, 690, 164.41, 164.41},
        {58, 690, 2760, 164.41, 4 * (164.41 - 11.339) + 11.339},
        {80, 930, 465, 226.77, (226.77 - 11.339) / 2 + 11.339},
    };
    for (const auto& c : cases) {
        const auto p = receiptPageLayout(c.rollMm, c.pixelWidth, c.pixelHeight);
        EXPECT_NEAR(p.pageWidth, c.pageWidth, 0.005) << c.rollMm;
        EXPECT_NEAR(p.pageHeight, c.pageHeight, 0.01) << c.rollMm;
        EXPECT_NEAR(p.x, 5.669, 0.001) << c.rollMm;
        EXPECT_NEAR(p.top, 5.669, 0.001) << c.rollMm;
        // Much tighter than the checks above, which compare with rounded constants: the two
        // margins and the picture must add up to the page without a gap.
        EXPECT_NEAR(2 * p.top + p.height, p.pageHeight, 1e-9) << c.rollMm;
    }
}

TEST(LayoutImagePage, LogicalSizeIsCentredAndShrunkOnlyWhenTooWide) {
    // 200 x 100 pixels at ratio 2 is 100 x 50 points, centred on a page 300 wide.
    auto p = layoutImagePage(300, 0, 10, 200, 100, ImageFit::LogicalSize, 2);
    EXPECT_DOUBLE_EQ(p.width, 100);
    EXPECT_DOUBLE_EQ(p.height, 50);
    EXPECT_DOUBLE_EQ(p.x, 100);
    // A page height of 0 leaves the height to the content: 50 for the picture and 10 for each
    // margin.
    EXPECT_DOUBLE_EQ(p.pageHeight, 70);
    // 1000 logical units do not fit across 280 points: the picture is scaled down to them.
    p = layoutImagePage(300, 400, 10, 2000, 1000, ImageFit::LogicalSize, 2);
    EXPECT_DOUBLE_EQ(p.width, 280);
    EXPECT_DOUBLE_EQ(p.height, 140);
    EXPECT_DOUBLE_EQ(p.x, 10);
    // The picture and its margins need only 160 points, so the given 400 stands.
    EXPECT_DOUBLE_EQ(p.pageHeight, 400);
}

TEST(LayoutImagePage, RefusesPicturesWithoutPixelsAndPagesWithoutRoom) {
    EXPECT_THROW(layoutImagePage(300, 0, 10, 0, 100), std::invalid_argument);
    EXPECT_THROW(layoutImagePage(300, 0, 10, 100, -1), std::invalid_argument);
    // Two margins of 150 use up the whole width of 300, leaving nothing for the picture.
    EXPECT_THROW(layoutImagePage(300, 0, 150, 100, 100), std::invalid_argument);
    EXPECT_THROW(layoutImagePage(300, 0, -1, 100, 100), std::invalid_argument);
    EXPECT_THROW(layoutImagePage(300, 0, 10, 100, 100, ImageFit::LogicalSize, 0), std::invalid_argument);
}

}  // namespace
}  // namespace tessaro
