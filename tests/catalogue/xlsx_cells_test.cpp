/*
 * Checks the helpers that turn the raw text of XLSX cells into values: serial dates, column
 * references, date formats and whole numbers. The serial dates run as a table through one
 * parameterised test, the rest as direct expectations, and no workbook is opened. Input that
 * cannot be read comes back as a result, not an exception: the text itself, -1 or an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/catalogue/xlsx/cell_values.h"

namespace tessaro {
namespace {

// Where expected equals text, the helper must hand the input back unchanged.
struct SerialCase {
    const char* text;
    bool date1904;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SerialCase.
void PrintTo(const SerialCase& c, std::ostream* out) {
    *out << c.text;
}

class SerialToDate : public testing::TestWithParam<SerialCase> {};

TEST_P(SerialToDate, GivesTheCalendarDateOrTheTextUnchanged) {
    EXPECT_EQ(serialToDateText(GetParam().text, GetParam().date1904), GetParam().expected) << GetParam().text;
}

// Serial 0 is 1899-12-30, or 1904-01-01 with date1904, so one day differs by 1462: 45292 and 43830
// are both 2024-01-01. Fractions round down to the day, also below zero: -0.5 is 1899-12-29.
INSTANTIATE_TEST_SUITE_P(
    Serials, SerialToDate,
    testing::Values(SerialCase{"45292", false, "2024-01-01"}, SerialCase{"45292.75", false, "2024-01-01"},
                    SerialCase{" 45292 ", false, "2024-01-01"}, SerialCase{"43830", true, "2024-01-01"},
                    SerialCase{"0", true, "1904-01-01"},
                    // no 29 February 1900 is inserted
                    SerialCase{"60", false, "1900-02-28"}, SerialCase{"61", false, "1900-03-01"},
                    SerialCase{"2958465", false, "9999-12-31"}, SerialCase{"2958466", false, "10000-01-01"},
                    SerialCase{"2958467", false, "2958467"}, SerialCase{"-2958467", false, "-2958467"},
                    // half a millisecond rounds away from zero into the next day
                    SerialCase{"0.999999994212963", false, "1899-12-31"},
                    SerialCase{"-0.5", false, "1899-12-29"}, SerialCase{"4.5292e4", false, "2024-01-01"},
                    SerialCase{"+45292", false, "2024-01-01"}, SerialCase{"12/3/2024", false, "12/3/2024"},
                    SerialCase{"inf", false, "inf"}, SerialCase{"nan", false, "nan"},
                    SerialCase{"45,292", false, "45,292"}, SerialCase{"", false, ""}));

TEST(ColumnIndex, ReadsLettersAsBase26) {
    EXPECT_EQ(columnIndexOf("A1"), 0);
    EXPECT_EQ(columnIndexOf("Z9"), 25);
    // Letters count from 1 and the result from 0: AB is 1 × 26 + 2 - 1 = 27.
    EXPECT_EQ(columnIndexOf("AA1"), 26);
    EXPECT_EQ(columnIndexOf("AB7"), 27);
    EXPECT_EQ(columnIndexOf("ab7"), 27);
    EXPECT_EQ(columnIndexOf("XFD1"), 16383);
    EXPECT_EQ(columnIndexOf("XFE1"), 16384);
    EXPECT_EQ(columnIndexOf("7"), -1);
    EXPECT_EQ(columnIndexOf(""), -1);
    // Overlong references stop at a cap instead of overflowing.
    EXPECT_EQ(columnIndexOf(std::string(40, 'Z')), 1048576);
}

TEST(DateFormats, FindDateLettersOutsideLiteralsEscapesAndBrackets) {
    EXPECT_TRUE(isDateFormatCode("dd/mm/yyyy"));
    EXPECT_TRUE(isDateFormatCode("[$-409]h:mm AM/PM"));
    EXPECT_TRUE(isDateFormatCode("YYYY"));
    // The d in [Red], in quotes or after a backslash is no date letter.
    EXPECT_FALSE(isDateFormatCode("[Red]0.00"));
    EXPECT_FALSE(isDateFormatCode("\"Days\" 0"));
    EXPECT_FALSE(isDateFormatCode("0\\d"));
    EXPECT_FALSE(isDateFormatCode("General"));
    EXPECT_FALSE(isDateFormatCode(""));
}

TEST(DateFormats, BuiltInDateFormatRanges) {
    // These are the ends of the accepted ranges; the ids below are their neighbours outside.
    for (int id : {14, 22, 27, 36, 45, 47, 50, 58}) EXPECT_TRUE(isBuiltInDateFormat(id)) << id;
    for (int id : {0, 13, 23, 26, 37, 44, 48, 49, 59}) EXPECT_FALSE(isBuiltInDateFormat(id)) << id;
}

TEST(WholeNumbers, AcceptSignAndSurroundingBlanksOnly) {
    EXPECT_EQ(parseXmlWholeNumber(" 12 "), 12);
    EXPECT_EQ(parseXmlWholeNumber("-3"), -3);
    EXPECT_EQ(parseXmlWholeNumber("+3"), 3);
    EXPECT_EQ(parseXmlWholeNumber("1.0"), std::nullopt);
    EXPECT_EQ(parseXmlWholeNumber("++3"), std::nullopt);
    EXPECT_EQ(parseXmlWholeNumber(""), std::nullopt);
    // Twenty digits overflow 64 bits, which gives nothing.
    EXPECT_EQ(parseXmlWholeNumber("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace tessaro
