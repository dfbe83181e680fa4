/*
 * Checks how numbers are read from text, judged as text, written and rounded, mostly in tables
 * where each row becomes one test. The reading and judging tables share many texts but expect
 * different answers: ParseLeadingNumber makes 12 of "1 2", while IsNumericText refuses it. Rows of
 * these two tables get their test names from Spelled, which builds them from the text and the
 * format; the other two tables carry names of their own. The closing tests settle which separators
 * a NumberFormat keeps and which it replaces by the point.
 */
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/named_rows.h"

namespace kalkuron {
namespace {

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};
const NumberFormat kArabic{"\u066B"};  // a separator outside ASCII
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ParseCase {
    std::string text;
    NumberFormat format;
    double expected;
};

// A text spelled as a test name: letters and digits as they are, every
// other character by its name, runs of more than three counted, and the
// separator named where it is not the point.
std::string Spelled(const std::string& text, const NumberFormat& format) {
    // Both texts and separators are looked up with at(), which throws for a missing entry, so a
    // new row with another sign needs its name added here.
    static const std::map<std::string, std::string> names = {
        {"-", "Minus"},  {"+", "Plus"}, {".", "Point"},    {",", "Comma"},
        {" ", "Blank"},  {"\t", "Tab"}, {"\n", "Newline"}, {"&", "Amp"},
        {"$", "Dollar"}, {"(", "Open"}, {")", "Close"},    {"\u066B", "ArabicSeparator"},
    };
    std::string spelled;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : 2;
        const std::string character = text.substr(i, width);
        // Counts the character at i and its repeats. At the end of the text compare sees an empty
        // rest, which differs from the character, and the count stops.
        std::size_t run = 1;
        while (text.compare(i + run * width, width, character) == 0) ++run;
        // The cast matters for bytes above 0x7F: as a negative char they would be undefined input
        // to isalnum.
        const std::string name = std::isalnum(static_cast<unsigned char>(text[i])) ? character : names.at(character);
        i += run * width;
        if (run > 3) {
            // "Digit" and "Then" keep the count apart from digits around it: "0.", 400 zeros and
            // "1" become 0PointDigit0Times400Then1, where plain joining would end in Times4001.
            spelled += (std::isdigit(static_cast<unsigned char>(character[0])) ? "Digit" : "") + name + "Times" +
                       std::to_string(run) + (i < text.size() ? "Then" : "");
        } else {
            for (std::size_t k = 0; k < run; ++k) spelled += name;
        }
    }
    // gtest does not accept an empty name for a row.
    if (spelled.empty()) spelled = "Empty";
    // "2,5" stands in the tables under both the point and the comma; the suffix keeps the names
    // 2Comma5 and 2Comma5WithComma distinct.
    if (format.DecimalSeparator() != ".") spelled += "With" + names.at(format.DecimalSeparator());
    return spelled;
}

template <typename Case>
std::string SpelledText(const testing::TestParamInfo<Case>& info) {
    return Spelled(info.param.text, info.param.format);
}

// Blanks are skipped even inside a number, reading ends at the first character that does not fit,
// and a text with no number gives 0. An exponent without digits is dropped, so "1e+" is 1. Digits
// and exponent count together: 1 with 400 zeros and e-390 is 1e10, although the digits alone
// exceed a double. The exponents at the 64-bit limits and beyond must end in infinity or 0, and a
// zero stays 0 whatever its exponent. Sixteen hex digits still fit; a seventeenth gives infinity.
const std::vector<ParseCase> kParseCases = {
    {"12abc", kPoint, 12},
    {"2,5", kPoint, 2},
    {"-3", kPoint, -3},
    {"+4", kPoint, 4},
    {"1e3", kPoint, 1000},
    {"1E-2", kPoint, 0.01},
    {"", kPoint, 0},
    {"abc", kPoint, 0},
    {" \t7 \n", kPoint, 7},
    {"1 2", kPoint, 12},
    {"1 000 000", kPoint, 1000000},
    {".5", kPoint, 0.5},
    {"5.", kPoint, 5},
    {"1.2.3", kPoint, 1.2},
    {"1e", kPoint, 1},
    {"1e+", kPoint, 1},
    {"1e3x", kPoint, 1000},
    {"1D3", kPoint, 1},
    {"--1", kPoint, 0},
    {"-", kPoint, 0},
    {".", kPoint, 0},
    {"$5", kPoint, 0},
    {"0.1", kPoint, 0.1},
    {"&HFF", kPoint, 255},
    {"&hff", kPoint, 255},
    {"& H 1 0", kPoint, 16},
    {"&O17", kPoint, 15},
    {"&o8", kPoint, 0},
    {"&H", kPoint, 0},
    {"&HFFFFFFFFFFFFFFFF", kPoint, 18446744073709551615.0},
    {"&H10000000000000000", kPoint, kInf},
    {"&X1", kPoint, 0},
    {"1e400", kPoint, kInf},
    {"-1e400", kPoint, -kInf},
    {"1e-400", kPoint, 0},
    {"1" + std::string(400, '0'), kPoint, kInf},
    {"0." + std::string(400, '0') + "1", kPoint, 0},
    {"1" + std::string(400, '0') + "e-390", kPoint, 1e10},
    {"1e99999999999999999999999", kPoint, kInf},
    {"1e9223372036854775807", kPoint, kInf},
    {"0.001e-9223372036854775808", kPoint, 0},
    {"inf", kPoint, 0},
    {"nan", kPoint, 0},
    {"-infinity", kPoint, 0},
    {"0x10", kPoint, 0},
    {"-.5", kPoint, -0.5},
    {"-.", kPoint, 0},
    {"+.5e1", kPoint, 5},
    {"1e-99999999999999999999999", kPoint, 0},
    {"0e99999999999999999999999", kPoint, 0},
    {"0." + std::string(400, '0') + "e400", kPoint, 0},
    {"2,5", kComma, 2.5},
    {"2.5", kComma, 2},
    {"-0,5", kComma, -0.5},
    {",5", kComma, 0.5},
    {"2\u066B5", kArabic, 2.5},
};

using ParseLeadingNumberTable = testing::TestWithParam<ParseCase>;

TEST_P(ParseLeadingNumberTable, ReadsTheNumberAtTheStart) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseLeadingNumber(c.text, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, ParseLeadingNumberTable, testing::ValuesIn(kParseCases), SpelledText<ParseCase>);

// The table cannot check this, since -0.0 == 0.0 holds; signbit tells them apart. "-1e-400" gets
// there by underflow.
TEST(ParseLeadingNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ParseLeadingNumber("-0")));
    EXPECT_TRUE(std::signbit(ParseLeadingNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(ParseLeadingNumber("-0,0", kComma)));
}

struct NumericCase {
    std::string text;
    NumberFormat format;
    bool expected;
};

// Blanks may surround the number but not split it, at least one digit is needed, and an exponent
// letter must have digits after it. "1e400" counts as numeric although it reads as infinity, so a
// caller has to check the range itself. "&HFF" is the reverse: refused here, yet read as 255.
const std::vector<NumericCase> kNumericCases = {
    {"", kPoint, false},      {"   ", kPoint, false},      {"12abc", kPoint, false},  {" 7 ", kPoint, true},
    {"\t7\n", kPoint, true},  {"-3", kPoint, true},        {"+1.5E-3", kPoint, true}, {"1e3", kPoint, true},
    {"1e400", kPoint, true},  {".5", kPoint, true},        {"5.", kPoint, true},      {"-0", kPoint, true},
    {".", kPoint, false},     {"-", kPoint, false},        {"+", kPoint, false},      {"1e", kPoint, false},
    {"1e+", kPoint, false},   {"e3", kPoint, false},       {"1 2", kPoint, false},    {"- 3", kPoint, false},
    {"1.2.3", kPoint, false}, {"&HFF", kPoint, false},     {"1D3", kPoint, false},    {"2,5", kPoint, false},
    {"1,000", kPoint, false}, {"3-", kPoint, false},       {"(3)", kPoint, false},    {"2,5", kComma, true},
    {",5", kComma, true},     {"-0,5", kComma, true},      {"1,5E+20", kComma, true}, {"2.5", kComma, false},
    {"2,5,", kComma, false},  {"2\u066B5", kArabic, true}, {"2.5", kArabic, false},
};

using IsNumericTextTable = testing::TestWithParam<NumericCase>;

TEST_P(IsNumericTextTable, JudgesTheWholeTextInTheFormat) {
    const NumericCase& c = GetParam();
    EXPECT_EQ(IsNumericText(c.text, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, IsNumericTextTable, testing::ValuesIn(kNumericCases), SpelledText<NumericCase>);

struct TextCase {
    const char* name;
    double value;
    NumberFormat format;
    std::string expected;
};

// Plain notation runs from 0.0001 up to below 1E+15, and trailing zeros are dropped. The choice
// depends on the rounded digits: 999999999999999.9 becomes 1E+15 at 15 digits. Exponents have a
// sign and at least two digits.
const std::vector<TextCase> kTextCases = {
    {"NoiseAfterTheSecondPlace", 1.2100000000000002, kPoint, "1.21"},
    {"NoiseAfterTheFirstPlace", 0.30000000000000004, kPoint, "0.3"},
    {"Whole", 6, kPoint, "6"},
    {"WholeWithZeros", 100, kPoint, "100"},
    {"FifteenDigitsRounded", 12.56637061435916, kPoint, "12.5663706143592"},
    {"CommaSeparator", 3.14, kComma, "3,14"},
    {"Zero", 0.0, kPoint, "0"},
    {"MinusZero", -0.0, kPoint, "0"},
    {"Negative", -2.5, kPoint, "-2.5"},
    {"FifteenDigitWhole", 123456789012345, kPoint, "123456789012345"},
    {"TenToTheFourteenth", 1e14, kPoint, "100000000000000"},
    {"TenToTheFifteenth", 1e15, kPoint, "1E+15"},
    {"RoundsUpToTenToTheFifteenth", 999999999999999.9, kPoint, "1E+15"},
    {"TenToTheMinusFourth", 0.0001, kPoint, "0.0001"},
    {"SmallWithFifteenDigits", 0.000123456789012345678, kPoint, "0.000123456789012346"},
    {"TenToTheMinusFifth", 0.00001, kPoint, "1E-05"},
    {"NegativeWithExponent", -1.5e-7, kPoint, "-1.5E-07"},
    {"ExponentWithComma", 1.5e20, kComma, "1,5E+20"},
    {"LargestDouble", DBL_MAX, kPoint, "1.79769313486232E+308"},
    {"SmallestSubnormal", 5e-324, kPoint, "4.94065645841247E-324"},
    {"ArabicSeparator", 2.5, kArabic, "2\u066B5"},
};

using NumberToTextTable = testing::TestWithParam<TextCase>;

TEST_P(NumberToTextTable, WritesFifteenSignificantDigits) {
    const TextCase& c = GetParam();
    EXPECT_EQ(NumberToText(c.value, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, NumberToTextTable, testing::ValuesIn(kTextCases), RowName<TextCase>);

struct RoundCase {
    const char* name;
    double value;
    double expected;
    // Last in the struct so that rows for two places can leave it out.
    int places = 2;
};

// A tie such as 0.125 gives 12.5 when multiplied by 100 and goes to the even 12, while 37.5 goes
// to 38. DBL_MAX must come back unchanged although its product by 100 overflows. Near 5e13 doubles
// lie 1/128 apart, so the expected .09375 is the double nearest to .09.
const std::vector<RoundCase> kRoundCases = {
    {"TieDownToEven", 0.125, 0.12},
    {"TieUpToEven", 0.375, 0.38},
    {"AboveTheTie", 0.126, 0.13},
    {"NegativeTie", -0.125, -0.12},
    {"Pi", 3.14159265358979, 3.14},
    {"TwoPi", 6.28318530717958, 6.28},
    {"FourPi", 12.5663706143592, 12.57},
    {"Zero", 0, 0},
    {"LargestDouble", DBL_MAX, DBL_MAX},
    {"LowestDouble", -DBL_MAX, -DBL_MAX},
    {"Huge", 1e300, 1e300},
    {"Infinity", kInf, kInf},
    // Between 2^52/100 and 2^52 the product loses its fraction, yet the
    // value still has one to round.
    {"FractionLostInTheProduct", 50000000000000.0859375, 50000000000000.09375},
    {"NegativeFractionLostInTheProduct", -50000000000000.0859375, -50000000000000.09375},
    {"HalfBelowTwoToThe52", 0x1p52 - 0.5, 0x1p52 - 0.5},
    {"WholeAboveTwoToThe52", 0x1p52 + 1, 0x1p52 + 1},
    {"NoPlacesTieDown", 2.5, 2, 0},
    {"NoPlacesTieUp", 3.5, 4, 0},
    {"NoPlacesAboveTheTie", 2.51, 3, 0},
    {"OnePlaceTieDown", 0.25, 0.2, 1},
    {"OnePlaceTieOnTheProduct", 0.35, 0.4, 1},  // 0.35 x 10 is 3.5 in double
    {"ThreePlacesTieDown", 0.0625, 0.062, 3},
    {"ThreePlacesTieUp", 0.1875, 0.188, 3},
};

using RoundHalfEvenTable = testing::TestWithParam<RoundCase>;

TEST_P(RoundHalfEvenTable, RoundsToItsPlacesWithTiesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.value, c.places), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, RoundHalfEvenTable, testing::ValuesIn(kRoundCases), RowName<RoundCase>);

// A locale may hand in no separator at all; the point stands in for it.
TEST(NumberFormat, AnEmptySeparatorIsThePoint) {
    const NumberFormat empty{""};
    EXPECT_EQ(NumberToText(3.14, empty), "3.14");
    EXPECT_EQ(NumberToText(1.5e20, empty), "1.5E+20");
    EXPECT_EQ(NumberToText(0.00015, empty), "0.00015");
    EXPECT_TRUE(IsNumericText("3.14", empty));
    EXPECT_FALSE(IsNumericText("3,14", empty));
    EXPECT_EQ(ParseLeadingNumber("3.14", empty), 3.14);
    EXPECT_EQ(ParseLeadingNumber("+.5e1", empty), 5);
}

// A separator that would let a text be accepted as one number and read as
// another: a blank, a digit, a sign, the exponent's letter, the start of &H.
TEST(NumberFormat, ASeparatorTheRulesCouldNotTellFromTheNumberIsThePoint) {
    for (const char* separator : {" ", "\t", "\n", ", ", "1", "\u066B0", "-", "+", "e", "E", "&", "&H"}) {
        SCOPED_TRACE(testing::PrintToString(separator));
        EXPECT_EQ(NumberFormat{separator}.DecimalSeparator(), ".");
        EXPECT_EQ(NumberFormat{separator}, kPoint);
    }
    // A separator may be longer than one byte or one character.
    for (const char* separator : {",", "\u066B", "'", "\u00B7", ",,"}) {
        EXPECT_EQ(NumberFormat{separator}.DecimalSeparator(), separator);
    }
    // ParseLeadingNumber skips blanks, so "2 5" must not pass as 2.5 when it could be read as 25.
    const NumberFormat blank{" "};
    EXPECT_FALSE(IsNumericText("2 5", blank));
    EXPECT_EQ(ParseLeadingNumber("2.5", blank), 2.5);
    EXPECT_EQ(NumberToText(2.5, blank), "2.5");
}

// The rounded value may be -0.0, which the table's == cannot tell from 0; a stray sign would show
// in the text.
TEST(RoundHalfEven, ASmallNegativeValueRoundsToAZeroWrittenWithoutSign) {
    EXPECT_EQ(NumberToText(RoundHalfEven(-0.001, 2)), "0");
}

}  // namespace
}  // namespace kalkuron
