#include "app/data/text.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(TrimWhiteSpace, RemovesUnicodeSpacesAtBothEndsOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\n ", ""},
        {" a b ", "a b"},
        {"\xc2\xa0x\xe2\x80\x83", "x"},      // no-break space, em space
        {"\xef\xbb\xbfy\xe3\x80\x80", "y"},  // byte-order mark, ideographic space
        {"\xc3\xa9", "\xc3\xa9"},            // a letter is kept whole
        {" \xff ", "\xff"},                  // an invalid byte is not white space
        {"a\xe2\x80", "a\xe2\x80"},          // a cut-off sequence at the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.text), c.trimmed) << c.text;
}

TEST(ToLowerText, FollowsUnicodeCaseRules) {
    struct Case {
        const char* text;
        const char* lower;
    };
    const Case cases[] = {
        {"ABC-1", "abc-1"},
        {"\xc3\x89mile", "\xc3\xa9mile"},                          // É
        {"\xd0\x9c\xd0\x98\xd0\xa0", "\xd0\xbc\xd0\xb8\xd1\x80"},  // МИР
        {"I", "i"},                                                // no language rules: not the dotless i
        {"a\xff", "a\xef\xbf\xbd"},
    };
    for (const auto& c : cases) EXPECT_EQ(toLowerText(c.text), c.lower) << c.text;
}

}  // namespace
}  // namespace tessaro
