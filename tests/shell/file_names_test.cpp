/*
 * Checks how any text is turned into a file name that can be used on Windows too, through one
 * table of names and expected results.
 */
#include "app/shell/file_names.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Each forbidden character becomes one underscore, so "///" gives "___". Outer spaces and trailing
// dots go, which turns "prn." into "prn" and then, as a device name, into "_prn". Device names
// count in any case and before the first dot, but COM0, LPT10 and CONSOLE are not among them. A
// name with nothing left before its extension becomes "document".
TEST(SafeFileName, ReplacesForbiddenCharactersAndAvoidsDeviceNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"S-000012.pdf", "S-000012.pdf"},
        {"Report card Ali Khan.pdf", "Report card Ali Khan.pdf"},
        {"Class 5/B statement.pdf", "Class 5_B statement.pdf"},
        {"a\\b:c*d?e\"f<g>h|i.pdf", "a_b_c_d_e_f_g_h_i.pdf"},
        {std::string("tab\there\x01 nul") + std::string(1, '\0') + ".csv", "tab_here_ nul_.csv"},
        {"del\x7f.pdf", "del_.pdf"},
        {"c1\xc2\x85.pdf", "c1_.pdf"},                // U+0085, a control character too
        {"bad\xff utf.pdf", "bad_ utf.pdf"},          // a byte that is not UTF-8
        {"cut\xe2\x82 short.pdf", "cut_ short.pdf"},  // a sequence cut short is one fault
        {"\xd8\xb1\xd8\xb3\xdb\x8c\xd8\xaf.pdf", "\xd8\xb1\xd8\xb3\xdb\x8c\xd8\xaf.pdf"},  // Urdu stays
        {"keep \xef\xbf\xbd.pdf", "keep \xef\xbf\xbd.pdf"},  // a real U+FFFD stays
        {"  padded name . . ", "padded name"},
        {"name...", "name"},
        {"CON", "_CON"},
        {"con.pdf", "_con.pdf"},
        {"Nul.tar.gz", "_Nul.tar.gz"},
        {"AUX .pdf", "_AUX .pdf"},
        {"prn.", "_prn"},
        {"COM1.csv", "_COM1.csv"},
        {"lpt9", "_lpt9"},
        {"COM\xc2\xb9.pdf", "_COM\xc2\xb9.pdf"},
        {"COM0.pdf", "COM0.pdf"},
        {"LPT10.pdf", "LPT10.pdf"},
        {"CONSOLE.pdf", "CONSOLE.pdf"},
        {"my CON.pdf", "my CON.pdf"},
        {"", "document"},
        {" . ", "document"},
        {".pdf", "document.pdf"},
        {"///", "___"},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(safeFileName(name), safe) << name;
}

}  // namespace
}  // namespace tessaro
