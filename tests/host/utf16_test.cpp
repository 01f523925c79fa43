// Conversion of one command-line argument to UTF-8; the same file runs in the Windows cross build under wine,
// where the system's converter does the work.
#include <gtest/gtest.h>

#include <string>

#include "host/platform.h"

namespace tessaro::host::platform {
namespace {

struct ConversionCase {
    const char* name;
    std::u16string input;
    std::string expected;
};

TEST(ToUtf8, ConvertsOneArgument) {
    const ConversionCase cases[] = {
        {"blank inside", u"a b", "a b"},
        {"empty", u"", ""},
        {"accented", u"\u00fcn\u00ef", "\xc3\xbcn\xc3\xaf"},
        {"outside the basic plane", u"\U0001F600", "\xf0\x9f\x98\x80"},
        {"unpaired high surrogate", std::u16string{u'a', char16_t(0xD800), u'b'}, ""},
        {"unpaired low surrogate", std::u16string{char16_t(0xDC00)}, ""},
        {"reversed pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, ""},
    };
    for (const ConversionCase& c : cases) EXPECT_EQ(toUtf8(c.input.c_str()), c.expected) << c.name;
}

TEST(ToUtf8, NullGivesEmptyText) {
    EXPECT_EQ(toUtf8(nullptr), "");
}

TEST(ToUtf8, CutsOverLongArgumentsToTheLimit) {
    const std::u16string longArgument(40000, u'x');
    EXPECT_EQ(toUtf8(longArgument.c_str()), std::string(kMaxArgumentUnits, 'x'));
    const std::u16string exact(kMaxArgumentUnits, u'y');
    EXPECT_EQ(toUtf8(exact.c_str()).size(), kMaxArgumentUnits);
}

}  // namespace
}  // namespace tessaro::host::platform
