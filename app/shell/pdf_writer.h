#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/shell/page_layout.h"

namespace tessaro {

// A picture as 8-bit RGB samples, rows from top to bottom. `bytesPerLine` 0 means tightly packed (width * 3);
// a larger value skips the padding that image libraries put at the end of each row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> pixels;
    std::size_t bytesPerLine = 0;
};

// What the PDF says about itself. There is deliberately no producer or creator: documents carry no maker
// credit.
struct PdfInfo {
    std::string title;
    std::string author;
};

// A PDF text string: printable ASCII as a literal with ( ) \ escaped, anything else as UTF-16BE with a
// byte-order mark in hex (invalid UTF-8 bytes become U+FFFD).
std::string pdfTextString(std::string_view utf8);

// A one-page PDF document of the placement's page size holding the picture, Flate-compressed, at the
// placement's rectangle. Throws std::invalid_argument when the pixels do not match the size or the placement
// is not finite, and std::runtime_error when compression fails.
std::string writeImagePdf(const ImagePlacement& placement, const RgbImage& image, const PdfInfo& info);

}  // namespace tessaro
