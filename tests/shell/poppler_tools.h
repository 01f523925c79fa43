#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/data/temp_folder.h"

namespace tessaro::test {

// What poppler's pdfinfo says about a PDF, with the texts as UTF-8.
struct PdfInfoReport {
    std::string output;  // the whole report
    std::string errors;  // anything the reader complained about
    int exitCode = -1;
    // The value after "Field:", or nothing when the field is absent.
    std::optional<std::string> field(std::string_view name) const;
    // The first page's size in points, from "Page size: W x H pts".
    double pageWidth() const;
    double pageHeight() const;
};
PdfInfoReport pdfInfo(std::string_view pdf);

// The first page of a PDF as poppler's pdftoppm draws it, at `dpi` dots per inch.
struct RenderedPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::string errors;
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};
RenderedPage renderPdf(std::string_view pdf, int dpi);

// Runs a program found on PATH with its output going to files in `folder`; gives the exit code.
int runTool(const std::vector<std::string>& argv, const std::filesystem::path& folder, std::string& out,
            std::string& errors);

}  // namespace tessaro::test
