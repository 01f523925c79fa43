/*
 * Checks the text helpers in two layers: case, trimming, words and first characters as a screen
 * needs them, and below these the decoding, encoding and repair of UTF-8. Nearly all tests walk a
 * table of inputs and expected results, so a new rule usually means a new row. Texts past ASCII
 * are written as byte escapes, which fixes the exact bytes whatever the encoding of the source and
 * lets a row hold invalid sequences.
 */
#include "app/data/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {
namespace {

TEST(TextCase, FollowsUnicodeWithoutLanguageRules) {
    struct Case {
        const char* in;
        const char* lower;
        const char* upper;
    };
    // A literal is split after an escape when the next letter is a hex digit: "\x89C" would be
    // read as one escape that swallows the C of "COLE".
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
    // The bytes E2 80 in the last row also begin the em space E2 80 83 used above, so a trim that
    // matched only part of a sequence would wrongly cut them.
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
    // Blanks at the ends and runs of several blanks must give no empty words. The count is
    // asserted because the lines below index into the result.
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
    // Lengths are counted in bytes. The ZWJ row takes 4 + 3 + 4 = 11 bytes and leaves the "x"; in
    // the Devanagari row the letter after the virama starts a new character, so 6 of the 9 bytes
    // are taken.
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
    // Blanks are dropped first, then one whole character is taken and put in capitals: "  bob"
    // gives "B", and e with a combining accent keeps the accent's two bytes after the E. When
    // nothing is left after trimming, the result is "?".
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

TEST(Utf8, DecoderReadsCodePointsAndSkipsEachFaultsMaximalSubpart) {
    // Each step: the code point read (0 for a fault) and the bytes it took.
    struct Step {
        char32_t codePoint;
        std::size_t length;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Step> steps;
    };
    // How much a fault takes depends on how far the bytes could still have begun a valid sequence.
    // F0 9F 98 could, so the three bytes are one fault; ED A0 80 could not, since A0 may not
    // follow ED, so each byte is a fault of its own. A fault must not swallow the lead byte that
    // interrupts it: in E2 E2 82 AC the first E2 fails alone and the rest reads as U+20AC.
    const Case cases[] = {
        {"ASCII", "a\x7f", {{'a', 1}, {0x7F, 1}}},
        {"shortest forms at each length",
         "\xc2\x80\xe0\xa0\x80\xf0\x90\x80\x80",
         {{0x80, 2}, {0x800, 3}, {0x10000, 4}}},
        {"longest forms at each length",
         "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         {{0x7FF, 2}, {0xFFFF, 3}, {0x10FFFF, 4}}},
        {"the code points around the surrogates", "\xed\x9f\xbf\xee\x80\x80", {{0xD7FF, 3}, {0xE000, 3}}},
        {"overlong two-byte lead", "\xc0\x80", {{0, 1}, {0, 1}}},
        {"overlong three-byte form", "\xe0\x9f\xbf", {{0, 1}, {0, 1}, {0, 1}}},
        {"overlong four-byte form", "\xf0\x8f\xbf\xbf", {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        {"a high surrogate", "\xed\xa0\x80", {{0, 1}, {0, 1}, {0, 1}}},
        {"a low surrogate", "\xed\xbf\xbf", {{0, 1}, {0, 1}, {0, 1}}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {{0, 1}, {0, 1}, {0, 1}, {0, 1}}},
        {"lead bytes that never start a sequence", "\xf5\xff", {{0, 1}, {0, 1}}},
        {"a lone continuation byte", "\x80z", {{0, 1}, {'z', 1}}},
        {"truncated at the end", "\xf0\x9f\x98", {{0, 3}}},
        {"truncated by ASCII", "\xe2\x82z", {{0, 2}, {'z', 1}}},
        {"truncated by a new lead byte", "\xe2\xe2\x82\xac", {{0, 1}, {0x20AC, 3}}},
    };
    for (const auto& c : cases) {
        std::vector<Step> read;
        // The loop ends only because nextCodePoint moves `pos` forward on a fault too; a decoder
        // that left it in place would hang this test.
        for (std::size_t pos = 0; pos < c.text.size();) {
            const std::size_t start = pos;
            const auto cp = nextCodePoint(c.text, pos);
            // Storing a fault as 0 is unambiguous here because no row contains a real U+0000.
            read.push_back({cp.value_or(0), pos - start});
        }
        // Stops at a differing count, since the loop below indexes both lists with the same `i`.
        ASSERT_EQ(read.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].codePoint, c.steps[i].codePoint) << c.what << ", step " << i;
            EXPECT_EQ(read[i].length, c.steps[i].length) << c.what << ", step " << i;
        }
    }
}

TEST(Utf8, EncoderWritesWhatTheDecoderReads) {
    // The values sit on both sides of each change of length (7F/80, 7FF/800, FFFF/10000) and of
    // the surrogate gap (D7FF/E000), with the lowest and highest code points and U+FFFD itself.
    for (const char32_t cp : {U'\0', U'\x7f', U'\x80', U'\x7ff', U'\x800', U'\xd7ff', U'\xe000', U'\xfffd',
                              U'\xffff', U'\x10000', U'\x10ffff'}) {
        std::string text;
        appendUtf8(text, cp);
        std::size_t pos = 0;
        // A fault comes back without a value, which never equals `cp`, so U+0000 has to be read as
        // a real 0 and U+FFFD as itself.
        EXPECT_EQ(nextCodePoint(text, pos), cp) << static_cast<std::uint32_t>(cp);
        EXPECT_EQ(pos, text.size()) << static_cast<std::uint32_t>(cp);
    }
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    // One replacement stands for one fault, so the counts follow the decoder's steps: F0 9F 98
    // before "z" gives one, F4 90 80 80 gives four. In the rows with seven digits first, D9 is the
    // eighth byte and what follows it lies in the next run of eight.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xd9\x85\xd8\xb1", "\xd9\x85\xd8\xb1"},
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate is not UTF-8
        {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // over-long form
        {"\xf4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        // A sequence cut short by the end, by another lead byte or by ASCII is one fault (its maximal
        // subpart).
        {"\xe2\x82", "\xEF\xBF\xBD"},
        {"\xf0\x9f\x98z", "\xEF\xBF\xBDz"},
        {"\xe2\x82\xe2\x82\xac", "\xEF\xBF\xBD\xe2\x82\xac"},
        {"\xe0\xa0", "\xEF\xBF\xBD"},
        {"\xf4\x8f\xbf", "\xEF\xBF\xBD"},
        // Longer texts are checked eight bytes at a time: faults after, across and inside such runs.
        {"12345678\x80", "12345678\xEF\xBF\xBD"},
        {"1234567\xd9\x85"
         "12345678",
         "1234567\xd9\x85"
         "12345678"},
        {"1234567\xd9"
         "12345678",
         "1234567\xEF\xBF\xBD"
         "12345678"},
        {"abcdefghijklmnop\xff"
         "abcdefgh",
         "abcdefghijklmnop\xEF\xBF\xBD"
         "abcdefgh"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toValidUtf8(c.in), c.out);
        // Ties the two functions together: a text is valid exactly when repairing it changes
        // nothing.
        EXPECT_EQ(isValidUtf8(c.in), c.in == c.out);
    }
}

}  // namespace
}  // namespace tessaro
