// Seeds for the fuzz targets, written by our own code: small workbooks, worksheet XML and delimited lists.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/catalogue/zip_writer.h"

namespace {

void write(const std::filesystem::path& path, const std::string& bytes) {
    // A fresh output folder works because missing parent folders are made here, and folders that
    // already exist are left as they are.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = argv[1];
    using tessaro::test::WorkbookParts;
    // Row 1 skips C1 and the last cell of row 2 has no reference, so cell positions have to be
    // worked out as well as read.
    const std::string rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="D1" t="inlineStr"><is><t>Tax %</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" s="1"><v>45292.5</v></c><c r="C2" t="b"><v>1</v></c>)"
        R"(<c r="D2" t="e"><v>#N/A</v></c><c t="str"><v>x</v></c></row>)";
    // The cells with t="s" point here by index: 0 is Name, 1 is Price joined from the runs "Pri"
    // and "ce", 2 is Pen.
    const std::string shared =
        R"(<si><t>Name</t></si><si><r><t>Pri</t></r><r><t>ce</t></r></si><si><t>Pen</t></si>)";
    const std::string styles =
        R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="[Red]dd\-mm&quot;y&quot;"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
    write(dir / "xlsx" / "workbook.xlsx",
          tessaro::test::workbook(WorkbookParts{rows, shared, styles, R"(date1904="1")"}));
    write(
        dir / "xlsx" / "stored.xlsx",
        tessaro::test::ZipWriter()
            .stored("xl/workbook.xml", R"(<workbook><sheets><sheet/></sheets></workbook>)")
            .stored("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>")
            .bytes());
    // The single NUL is where the sheet target splits its input, so the part after it becomes the
    // shared strings.
    write(dir / "sheet" / "rows.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>" +
                                          std::string(1, '\0') + "<sst>" + shared + "</sst>");
    // Covers a quoted comma, doubled quotes, a line feed inside quotes and a row of empty fields.
    write(dir / "delimited" / "comma.csv",
          "Name,Price,\"Note, long\"\r\nPen,1.50,\"a \"\"b\"\"\nc\"\r\n,,\r\n");
    write(dir / "delimited" / "semicolon.csv", "\xEF\xBB\xBFName;Price\n\"Caf\xC3\xA9\";\"1,5\"\n");
    // The explicit length keeps the embedded NULs. The 18 bytes end in a high surrogate without
    // its partner.
    write(dir / "delimited" / "utf16.txt", std::string("\xFF\xFEN\0a\0\t\0P\0\n\0x\0\t\0\x3D\xD8", 18));
    // The lone E9 byte is an accented e in Latin-1 but is not valid UTF-8.
    write(dir / "delimited" / "latin1.tsv", "Name\tPrice\nCaf\xE9\t2\n");
    return 0;
}
