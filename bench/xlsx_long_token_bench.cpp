// Times reading a workbook whose worksheet holds one long comment, one long attribute or one long cell, as
// the inflater hands it over in small pieces, against the floor of the same work on the text in one piece:
// inflating the part whole and giving it to the XML parser in one call. The reading should stay near the
// floor at every size (it grew with the square of the length when a token cut by every piece was scanned
// again from its start).
// Run: build/bench/xlsx_long_token_bench [MiB ...]   (10 40 80 by default)
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/catalogue/xlsx/sheet_reader.h"
#include "app/catalogue/xlsx/zip_archive.h"
#include "bench/bench_kit.h"
#include "tests/catalogue/zip_writer.h"

namespace {

using namespace tessaro;

const std::string kRow = R"(<row><c t="inlineStr"><is><t>Pens</t></is></c><c><v>2.5</v></c></row>)";

// Inflating the part and parsing it in one call: what the same text costs in one piece.
void parseInOnePiece(const std::string& deflated) {
    const std::string text = inflateRaw(deflated, XlsxArchive::kMaxSheetEntrySize);
    XML_Parser parser = XML_ParserCreate("UTF-8");
    const bool ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok) throw std::runtime_error("the floor's parse failed");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty()) sizes = {10, 40, 80};
    try {
        std::vector<bench::Ratio> rows;
        for (const int mib : sizes) {
            const std::string filler(static_cast<std::size_t>(mib) << 20, 'x');
            const std::pair<const char*, std::string> shapes[] = {
                {"comment", "<worksheet><sheetData>" + kRow + "<!--" + filler + "-->" + kRow +
                                "</sheetData></worksheet>"},
                {"attribute", R"(<worksheet><sheetData><row><c t="inlineStr" x=")" + filler +
                                  R"("><is><t>Pens</t></is></c></row></sheetData></worksheet>)"},
                {"cell", R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>)" + filler +
                             "</t></is></c></row></sheetData></worksheet>"},
            };
            for (const auto& [shape, sheet] : shapes) {
                // A cell's text past the workbook's 64 MiB of text is refused before it is read whole.
                if (std::string_view(shape) == "cell" && mib >= 64) continue;
                const std::string book =
                    test::ZipWriter()
                        .stored("xl/workbook.xml", R"(<workbook><sheets><sheet/></sheets></workbook>)")
                        .deflated("xl/worksheets/sheet1.xml", sheet)
                        .bytes();
                const std::string deflated = test::deflateRaw(sheet);
                const int runs = mib > 40 ? 1 : 3;
                const bench::Timing read = bench::medianTiming(runs, [&] {
                    if (readFirstSheet(book).empty()) throw std::runtime_error("no rows read");
                });
                const bench::Timing floor = bench::medianTiming(runs, [&] { parseInOnePiece(deflated); });
                rows.push_back(bench::timedRatio(
                    std::string("a ") + std::to_string(mib) + " MiB " + shape + " read in pieces", read,
                    floor, "inflate + parse in one piece"));
            }
        }
        std::printf("one long token in a worksheet, %s\n", bench::machineLoad().c_str());
        bench::printRatios(rows);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xlsx_long_token_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
