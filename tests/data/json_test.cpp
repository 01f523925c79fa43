/*
 * Pins down how stored JSON is read and written. Text goes through parseJson into a tree, single
 * members are then read either by lenient readers, which turn a wrong kind into a usable value, or
 * by strict ones, which throw JsonError. On the way out encodeJson and formatReal give one fixed
 * spelling, so that a value written and parsed again is the same value. The parser's limits on
 * depth, values and containers are tested at or just past their edges.
 */
#include "app/data/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaro {
namespace {

Json doc(std::string_view text) {
    return parseJson(text);
}

// The value of member "v" of a one-member document, or nullptr when it is missing or null.
struct Field {
    // Held by value so that the document lives as long as the Field. In jsonInt(field("7").get())
    // the temporary Field stands until the whole expression ends, which keeps the pointer usable
    // during the call.
    Json holder;
    const Json* get() const { return member(holder, "v"); }
};
Field field(std::string_view valueJson) {
    return Field{doc(std::string("{\"v\":") + std::string(valueJson) + "}")};
}
// An object without "v", to test an absent member apart from one stored as null.
Field missing() {
    return Field{Json::object()};
}

TEST(JsonInt, CoercesEveryKind) {
    struct Case {
        const char* stored;
        std::int64_t expected;
    };
    // Numbers lose their fraction toward zero, so -3.7 gives -3. A text must hold a whole number,
    // with spaces around it and a sign allowed: " -7 " gives -7, but "12.5" and "1e3" give 0. What
    // lies outside 64 bits stops at the nearest limit instead of wrapping, for numbers and texts
    // alike.
    const Case cases[] = {
        {"12.9", 12},
        {"-3.7", -3},
        {"\"42\"", 42},
        {"\"12.5\"", 0},
        {"true", 0},
        {"null", 0},
        {"\" -7 \"", -7},
        {"\"+8\"", 8},
        {"\"1e3\"", 0},
        {"\"\"", 0},
        {"[1]", 0},
        {"1e30", INT64_MAX},
        {"-1e30", INT64_MIN},
        {"18446744073709551615", INT64_MAX},
        {"\"99999999999999999999\"", INT64_MAX},
        {"\"-99999999999999999999\"", INT64_MIN},
        {"\"-9223372036854775808\"", INT64_MIN},
        {"\"9223372036854775807\"", INT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonInt(field(c.stored).get()), c.expected) << c.stored;
    EXPECT_EQ(jsonInt(missing().get()), 0);
}

TEST(JsonDouble, CoercesTextAndRefusesNonFinite) {
    struct Case {
        const char* stored;
        std::optional<double> optional;  // jsonOptionalDouble; jsonDouble is the same with 0 for nothing
    };
    // Too large and too small differ: "1e999" has no finite value and gives nothing, while
    // "1e-999" shrinks to 0.0 and counts as a number. The names of non-finite values and
    // hexadecimal are refused, as is a boolean.
    const Case cases[] = {
        {"\"1.25\"", 1.25},
        {"\"abc\"", std::nullopt},
        {"7", 7.0},
        {"null", std::nullopt},
        {"2.5", 2.5},
        {"\"NaN\"", std::nullopt},
        {"\"Infinity\"", std::nullopt},
        {"\"1e999\"", std::nullopt},
        {"\" 3 \"", 3.0},
        {"\"-.5\"", -0.5},
        {"\"1e-999\"", 0.0},
        {"true", std::nullopt},
        {"\"inf\"", std::nullopt},
        {"\"--1\"", std::nullopt},
        {"\"0x10\"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonOptionalDouble(field(c.stored).get()), c.optional) << c.stored;
        // Both readers share one table, which also proves that jsonDouble cannot tell an
        // unreadable value from a stored 0.
        EXPECT_EQ(jsonDouble(field(c.stored).get()), c.optional.value_or(0.0)) << c.stored;
    }
    EXPECT_EQ(jsonOptionalDouble(missing().get()), std::nullopt);
}

TEST(JsonString, GivesPlainTextOfAnyValue) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    // A text comes out without its quotes and escapes, and a real keeps its fraction, so 5.0 does
    // not turn into 5.
    const Case cases[] = {
        {"null", ""}, {"12", "12"}, {"1.5", "1.5"}, {"true", "true"}, {"\"a\\\"b\"", "a\"b"}, {"5.0", "5.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(field(c.stored).get()), c.expected) << c.stored;
    EXPECT_EQ(jsonString(missing().get()), "");
}

TEST(JsonFlags, OnlyTheExactOtherFlagChangesTheDefault) {
    struct Case {
        const char* stored;
        bool defaultTrue;
        bool defaultFalse;
    };
    // Only a real JSON boolean counts. The text "false" and the number 0 leave a default of true
    // standing, and the text "true" leaves a default of false.
    const Case cases[] = {
        {"false", false, false},   {"true", true, true}, {"\"false\"", true, false},
        {"\"true\"", true, false}, {"0", true, false},   {"null", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonFlagDefaultTrue(field(c.stored).get()), c.defaultTrue) << c.stored;
        EXPECT_EQ(jsonFlagDefaultFalse(field(c.stored).get()), c.defaultFalse) << c.stored;
    }
}

TEST(ParseMapList, ReadsArraysOfObjectsOnly) {
    EXPECT_EQ(parseMapList(field("[{\"a\":1},{}]").get()).size(), 2u);
    EXPECT_TRUE(parseMapList(field("{\"a\":1}").get()).empty());
    EXPECT_TRUE(parseMapList(field("null").get()).empty());
    EXPECT_TRUE(parseMapList(missing().get()).empty());
    // A value that is not an array reads as an empty list, but one item of another kind inside an
    // array throws: the list is not returned with that item left out.
    EXPECT_THROW(parseMapList(field("[{\"a\":1},3]").get()), JsonError);
}

TEST(StrictReaders, RefuseAnotherKindAndTakeTheFallbackWhenAbsent) {
    EXPECT_EQ(strictString(missing().get(), "USD", "code"), "USD");
    // Null counts as absent here and takes the fallback. A present value of another kind throws,
    // even where the lenient readers would convert it, as with the text "2" for a number.
    EXPECT_EQ(strictString(field("null").get(), "USD", "code"), "USD");
    EXPECT_EQ(strictString(field("\"EUR\"").get(), "USD", "code"), "EUR");
    EXPECT_THROW(strictString(field("5").get(), "USD", "code"), JsonError);
    EXPECT_EQ(strictNumber(field("2.7").get(), 2, "decimals"), 2.7);
    EXPECT_THROW(strictNumber(field("\"2\"").get(), 2, "decimals"), JsonError);
    EXPECT_TRUE(strictFlag(field("true").get(), false, "symbolAfter"));
    EXPECT_THROW(strictFlag(field("1").get(), false, "symbolAfter"), JsonError);
}

TEST(FormatReal, WritesShortestExactFormWithFractionOrExponent) {
    struct Case {
        double value;
        const char* expected;
    };
    // The notation changes with the size: 1e-6 is written out as 0.000001 and 1e-7 takes an
    // exponent, and at the upper end 1e21 is the first power of ten with one. 4.9e-324 and 5e-324
    // name the same smallest double, so the shorter spelling wins.
    const Case cases[] = {
        {5.0, "5.0"},
        {100000.0, "100000.0"},
        {1e21, "1e+21"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {-2.25, "-2.25"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {123456789012345680000.0, "123456789012345680000.0"},
        {0.0, "0.0"},
        {1.2345e-10, "1.2345e-10"},
        {-1.5e300, "-1.5e+300"},
        {0.30000000000000004, "0.30000000000000004"},
        // The longest forms: a sign with every digit, in both notations.
        {-123456789012345680000.0, "-123456789012345680000.0"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {-0.0000012345678901234567, "-0.0000012345678901234567"},
        {4.9e-324, "5e-324"},
        // Whole numbers, written from their own digits up to the last one held exactly, and from the
        // shortest digits past it.
        {-42.0, "-42.0"},
        {1e15, "1000000000000000.0"},
        {9007199254740991.0, "9007199254740991.0"},
        {-9007199254740991.0, "-9007199254740991.0"},
        {9007199254740992.0, "9007199254740992.0"},
        {9007199254740994.0, "9007199254740994.0"},
        {1e17, "100000000000000000.0"},
        {123456789.5, "123456789.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatReal(c.value), c.expected);
        // The shortest digits must still lead back to exactly the same double, hence the exact
        // comparison.
        EXPECT_EQ(doc(formatReal(c.value)).get<double>(), c.value) << c.expected;
    }
    EXPECT_THROW(formatReal(std::numeric_limits<double>::quiet_NaN()), JsonError);
    EXPECT_THROW(formatReal(std::numeric_limits<double>::infinity()), JsonError);
}

TEST(EncodeJson, IsCompactOrderedAndEscapesOnlyWhatItMust) {
    Json v = Json::object();
    v["z"] = 1;
    v["a"] = "q\"\\\n\x01 é/<>";
    v["r"] = 5.0;
    v["n"] = nullptr;
    v["l"] = Json::array({true, false, -3});
    v["o"] = Json::object();
    EXPECT_EQ(
        encodeJson(v),
        "{\"z\":1,\"a\":\"q\\\"\\\\\\n\\u0001 é/<>\",\"r\":5.0,\"n\":null,\"l\":[true,false,-3],\"o\":{}}");
    // Member order and number kinds survive the round trip: 5.0 is written with its fraction and
    // so does not return as an integer.
    EXPECT_EQ(doc(encodeJson(v)), v);

    // JSON has no spelling for infinity, so one such number, however deep in the tree, makes the
    // whole encoding throw.
    Json bad = Json::array({1.0, std::numeric_limits<double>::infinity()});
    EXPECT_THROW(encodeJson(bad), JsonError);
}

// Plain text is copied eight bytes at a time: what needs an escape is found at every place in such a word.
TEST(EncodeJson, EscapesWhatItMustAtEveryPlaceInAText) {
    struct Case {
        std::string special;
        std::string written;
    };
    const Case cases[] = {
        {"\"", "\\\""},   {"\\", "\\\\"}, {"\x01", "\\u0001"},      {"\x1f", "\\u001f"},      {"\n", "\\n"},
        {"\x7f", "\x7f"}, {" ", " "},     {"\xc3\xa9", "\xc3\xa9"}, {"\xff", "\xEF\xBF\xBD"},
    };
    // From 0 to 17 plain bytes in front put the special character at each of the eight places of a
    // word, in the first word and the second, and at the start of a third. The nine letters after
    // it make sure that copying goes on correctly past the escape.
    for (std::size_t before = 0; before <= 17; ++before) {
        const std::string plain(before, 'a');
        for (const Case& c : cases) {
            const std::string text = plain + c.special + "bcdefghij";
            EXPECT_EQ(encodeJson(Json(text)), "\"" + plain + c.written + "bcdefghij\"")
                << before << " " << c.written;
        }
    }
}

TEST(EncodeJson, WritesInvalidUtf8AsReplacementSoTheTextReadsBack) {
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \xff and the b after it would be read as a single escape.
    const Json v = std::string(
        "a\xff"
        "b\xc3");
    const std::string text = encodeJson(v);
    EXPECT_EQ(text,
              "\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"");
    EXPECT_EQ(doc(text).get<std::string>(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    // A sequence cut short is one fault: one replacement, not one for each of its bytes.
    EXPECT_EQ(encodeJson(Json(std::string("\xe2\x82z\xf0\x9f\x98"))), "\"\xEF\xBF\xBDz\xEF\xBF\xBD\"");
}

TEST(ParseJson, RefusesMalformedDeepAndInvalidText) {
    // The 65 brackets are one level past the limit, and the 64 below are the deepest text
    // accepted. The 100000 must end in the same JsonError and not in an exhausted stack.
    const std::string cases[] = {
        "",
        "{",
        "{\"a\":1,}",
        "[1 2]",
        "\"\xff\"",
        "{\"a\":NaN}",
        std::string(65, '[') + std::string(65, ']'),
        std::string(100000, '[') + std::string(100000, ']'),
        "{} {}",
        "[1e999]",
    };
    for (const auto& text : cases) EXPECT_THROW(parseJson(text), JsonError) << text.substr(0, 20);
    EXPECT_NO_THROW(parseJson(std::string(64, '[') + std::string(64, ']')));
}

TEST(ParseJson, RefusesANulByteAndAnythingAfterTheValue) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after a NUL. A plain literal would end at the first one, and
    // "[1]\0" would reach the parser as the valid text "[1]".
    const std::string refused[] = {
        "[1]\0"s, "[1]\0[2]"s, "{\"a\":1}\0garbage"s, "\0[1]"s, "[\"a\0b\"]"s, "[1] x", "{} {}", "1 2",
    };
    for (const auto& text : refused) EXPECT_THROW(parseJson(text), JsonError) << text.substr(0, 8);
    // White space after the value is part of JSON; an escaped NUL is a character of a text, not a NUL byte.
    EXPECT_EQ(parseJson("[1] \n\t"), Json::array({1}));
    // The s suffix is needed here as well, or the expected text would be just "a".
    EXPECT_EQ(parseJson("\"a\\u0000b\""), Json("a\0b"s));
}

TEST(ParseJson, RefusesMoreValuesOrContainersThanTheCaps) {
    std::string values = "[";
    for (std::size_t i = 0; i < kMaxJsonValues; ++i) values += i ? ",1" : "1";
    EXPECT_THROW(parseJson(values + "]"), JsonError);  // the array itself is one more value
    // As many empty arrays as the cap allows, so that the outer array is the one too many.
    std::string containers = "[";
    for (std::size_t i = 0; i < kMaxJsonContainers; ++i) containers += i ? ",[]" : "[]";
    EXPECT_THROW(parseJson(containers + "]"), JsonError);
    // Dropping the first four characters, "[[],", removes the outer bracket and one empty array.
    // With a new outer bracket the text holds exactly the cap, which must still be accepted.
    EXPECT_EQ(parseJson("[" + containers.substr(4) + "]").size(), kMaxJsonContainers - 1);
}

TEST(ParseJson, KeepsMemberOrderAndTheLastOfDuplicateKeys) {
    const Json v = doc("{\"b\":1,\"a\":2,\"b\":3}");
    ASSERT_EQ(v.size(), 2u);
    // The repeated b keeps the place of its first appearance but takes the later value, 3.
    EXPECT_EQ(encodeJson(v), "{\"b\":3,\"a\":2}");
}

TEST(ParseJson, ReadsNumbersWithoutTheLocaleAndClampsHugeIntegers) {
    const Json v = doc("[1.25,-0.5,1e2,18446744073709551615,-9223372036854775808]");
    EXPECT_EQ(v[0].get<double>(), 1.25);
    EXPECT_EQ(v[1].get<double>(), -0.5);
    // The exponent alone makes 1e2 a floating-point number, though its value is whole.
    EXPECT_TRUE(v[2].is_number_float());
    // 18446744073709551615 is above the signed 64-bit range and stops at its upper limit, where a
    // plain conversion would turn it into -1.
    EXPECT_EQ(v[3].get<std::int64_t>(), INT64_MAX);
    EXPECT_EQ(v[4].get<std::int64_t>(), INT64_MIN);
}

TEST(ParseJson, ReadsALargeFlatObjectWhole) {
    // A member-per-student map of a big school: every member must survive, in order.
    std::string text = "{";
    for (int i = 0; i < 200000; ++i) {
        if (i) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += '}';
    const Json v = doc(text);
    ASSERT_EQ(v.size(), 200000u);
    EXPECT_EQ(v.front().get<int>(), 0);
    EXPECT_EQ(v.back().get<int>(), 199999);
    // The text was built in the encoder's own compact form, so equality proves every key, value
    // and place at once.
    EXPECT_EQ(encodeJson(v), text);
}

}  // namespace
}  // namespace tessaro
