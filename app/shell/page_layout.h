#pragma once

namespace tessaro {

// Lengths on paper are in points, 1/72 inch.
double mmToPoints(double mm);

// A page format handed to the print service; a height of 0 is a roll without end.
struct PageFormat {
    double width = 0;
    double height = 0;
    double margin = 0;  // on every side
};

// A5 portrait with 20 mm margins (the documents' default) and A4 likewise.
PageFormat a5PageFormat();
PageFormat a4PageFormat();
// A receipt roll `widthMm` wide: no end and no margins, the printer's own edges are the limit.
PageFormat rollPageFormat(int widthMm);

// The logical width at which a receipt is drawn for its roll: 230 for 58 mm paper, 310 for every other width.
int receiptRenderWidth(int rollWidthMm);

// A document view is rendered with this much padding on every side and at this pixel ratio before it becomes
// the picture of its PDF page.
inline constexpr double kDocumentPadding = 20;
inline constexpr double kDocumentPixelRatio = 2.5;

// Where one picture sits on its page; `top` is measured from the top edge of the page.
struct ImagePlacement {
    double pageWidth = 0;
    double pageHeight = 0;
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

enum class ImageFit {
    PrintableWidth,  // scaled up or down to the width between the margins
    LogicalSize,     // one point per logical unit (pixels / pixel ratio), shrunk only when it would not fit
                     // across
};

// A page `pageWidth` wide holding one picture of the given pixel size at the top, centred across, `margin`
// from the edges. The page is at least `minPageHeight` high and grows to the picture's height plus both
// margins, so a tall picture makes one taller page and is never cut. Throws std::invalid_argument for a
// picture without pixels, a pixel ratio that is not above 0, or a page with no room between its margins.
ImagePlacement layoutImagePage(double pageWidth, double minPageHeight, double margin, int pixelWidth,
                               int pixelHeight, ImageFit fit = ImageFit::PrintableWidth,
                               double pixelRatio = 1);

// The PDF page of a printable document: the format's width, at least its height, and 8 mm around the picture
// scaled to the width between them (the format's own margins are for the print service).
ImagePlacement documentPageLayout(const PageFormat& format, int pixelWidth, int pixelHeight);

// The PDF page of a receipt: as wide as the roll, 2 mm around the picture scaled to the width between them,
// and exactly as high as the picture needs.
ImagePlacement receiptPageLayout(int rollWidthMm, int pixelWidth, int pixelHeight);

}  // namespace tessaro
