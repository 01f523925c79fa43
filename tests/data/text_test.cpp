#include "app/data/text.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(TextCase, FollowsUnicodeWithoutLanguageRules) {
    struct Case {
        const char* in;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"Maths Book", "maths book", "MATHS BOOK"},
        {"\xc3\x89"
         "COLE",
         "\xc3\xa9"
         "cole",
         "\xc3\x89"
         "COLE"},                                                                              // École
        {"\xd0\x9f\xd0\xb5\xd0\xbd", "\xd0\xbf\xd0\xb5\xd0\xbd", "\xd0\x9f\xd0\x95\xd0\x9d"},  // Пен
        {"I", "i", "I"},                              // no Turkish dotless rule
        {"\xd9\x85", "\xd9\x85", "\xd9\x85"},         // Arabic has no case
        {"a\xff", "a\xef\xbf\xbd", "A\xef\xbf\xbd"},  // invalid bytes become U+FFFD
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toLowerText(c.in), c.lower) << c.in;
        EXPECT_EQ(toUpperText(c.in), c.upper) << c.in;
    }
}

TEST(TextTrim, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\n ", ""},
        {"  a b \t\n", "a b"},
        {"\xc2\xa0x\xe2\x80\x83", "x"},      // no-break space, em space
        {"\xef\xbb\xbfy\xe3\x80\x80", "y"},  // byte-order mark, ideographic space
        {"\xc3\xa9", "\xc3\xa9"},            // a letter is kept whole
        {" \xff ", "\xff"},                  // an invalid byte is not white space
        {"a\xe2\x80", "a\xe2\x80"},          // a cut-off sequence at the end stays
    };
    for (const auto& c : cases) EXPECT_EQ(trimText(c.text), c.trimmed) << c.text;
}

TEST(TextWords, SplitAtRunsOfWhiteSpace) {
    const auto words = splitWords("  Big   Map\tbook ");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], "Big");
    EXPECT_EQ(words[1], "Map");
    EXPECT_EQ(words[2], "book");
    EXPECT_TRUE(splitWords(" \t ").empty());
}

TEST(TextGrapheme, TakesTheWholeFirstCharacter) {
    struct Case {
        const char* in;
        const char* first;
    };
    const Case cases[] = {
        {"Ann", "A"},
        {"e\xcc\x81mile", "e\xcc\x81"},  // e + combining acute
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\x93x",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\x93"},                      // ZWJ sequence
        {"\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7", "\xe0\xa4\x95\xe0\xa5\x8d"},  // Devanagari ka + virama
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(firstGrapheme(c.in), c.first) << c.in;
}

TEST(TextNameInitial, FirstCharacterOfTheTrimmedNameInCapitals) {
    struct Case {
        const char* name;
        const char* initial;
    };
    const Case cases[] = {
        {"ann", "A"},
        {"  bob", "B"},
        {"e\xcc\x81mile", "E\xcc\x81"},  // the accent stays with its letter
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\x93 Sam",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\x93"},  // a whole emoji
        {"\xc3\xa9lise", "\xc3\x89"},                      // é -> É
        {"", "?"},
        {" \t\xe3\x80\x80", "?"},  // blanks only, ideographic space too
    };
    for (const auto& c : cases) EXPECT_EQ(nameInitial(c.name), c.initial) << c.name;
}

}  // namespace
}  // namespace tessaro
