#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

TEST(ParseLeadingNumber, ReadsTheNumberAtTheStart) {
    const std::vector<ParseCase> cases = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text.substr(0, 40) + "\" with separator \"" + c.format.decimalSeparator + "\"");
        EXPECT_EQ(ParseLeadingNumber(c.text, c.format), c.expected);
    }
}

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

TEST(IsNumericText, JudgesTheWholeTextInTheFormat) {
    const std::vector<NumericCase> cases = {
        {"", kPoint, false},
        {"   ", kPoint, false},
        {"12abc", kPoint, false},
        {" 7 ", kPoint, true},
        {"\t7\n", kPoint, true},
        {"-3", kPoint, true},
        {"+1.5E-3", kPoint, true},
        {"1e3", kPoint, true},
        {"1e400", kPoint, true},
        {".5", kPoint, true},
        {"5.", kPoint, true},
        {"-0", kPoint, true},
        {".", kPoint, false},
        {"-", kPoint, false},
        {"+", kPoint, false},
        {"1e", kPoint, false},
        {"1e+", kPoint, false},
        {"e3", kPoint, false},
        {"1 2", kPoint, false},
        {"- 3", kPoint, false},
        {"1.2.3", kPoint, false},
        {"&HFF", kPoint, false},
        {"1D3", kPoint, false},
        {"2,5", kPoint, false},
        {"1,000", kPoint, false},
        {"3-", kPoint, false},
        {"(3)", kPoint, false},
        {"2,5", kComma, true},
        {",5", kComma, true},
        {"-0,5", kComma, true},
        {"1,5E+20", kComma, true},
        {"2.5", kComma, false},
        {"2,5,", kComma, false},
        {"2\u066B5", kArabic, true},
        {"2.5", kArabic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" with separator \"" + c.format.decimalSeparator + "\"");
        EXPECT_EQ(IsNumericText(c.text, c.format), c.expected);
    }
}

struct TextCase {
    double value;
    NumberFormat format;
    std::string expected;
};

TEST(NumberToText, WritesFifteenSignificantDigits) {
    const std::vector<TextCase> cases = {
        {1.2100000000000002, kPoint, "1.21"},
        {0.30000000000000004, kPoint, "0.3"},
        {6, kPoint, "6"},
        {100, kPoint, "100"},
        {12.56637061435916, kPoint, "12.5663706143592"},
        {3.14, kComma, "3,14"},
        {0.0, kPoint, "0"},
        {-0.0, kPoint, "0"},
        {-2.5, kPoint, "-2.5"},
        {123456789012345, kPoint, "123456789012345"},
        {1e14, kPoint, "100000000000000"},
        {1e15, kPoint, "1E+15"},
        {999999999999999.9, kPoint, "1E+15"},
        {0.0001, kPoint, "0.0001"},
        {0.000123456789012345678, kPoint, "0.000123456789012346"},
        {0.00001, kPoint, "1E-05"},
        {-1.5e-7, kPoint, "-1.5E-07"},
        {1.5e20, kComma, "1,5E+20"},
        {DBL_MAX, kPoint, "1.79769313486232E+308"},
        {5e-324, kPoint, "4.94065645841247E-324"},
        {2.5, kArabic, "2\u066B5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumberToText(c.value, c.format), c.expected);
    }
}

struct RoundCase {
    double value;
    double expected;
};

TEST(RoundHalfEven, RoundsToTwoPlacesWithTiesToEven) {
    const std::vector<RoundCase> cases = {
        {0.125, 0.12},
        {0.375, 0.38},
        {0.126, 0.13},
        {-0.125, -0.12},
        {3.14159265358979, 3.14},
        {6.28318530717958, 6.28},
        {12.5663706143592, 12.57},
        {0, 0},
        {DBL_MAX, DBL_MAX},
        {-DBL_MAX, -DBL_MAX},
        {1e300, 1e300},
        {kInf, kInf},
        // Between 2^52/100 and 2^52 the product loses its fraction, yet the
        // value still has one to round.
        {50000000000000.0859375, 50000000000000.09375},
        {-50000000000000.0859375, -50000000000000.09375},
        {0x1p52 - 0.5, 0x1p52 - 0.5},
        {0x1p52 + 1, 0x1p52 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value, 2), c.expected);
    }
}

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

TEST(RoundHalfEven, ASmallNegativeValueRoundsToAZeroWrittenWithoutSign) {
    EXPECT_EQ(NumberToText(RoundHalfEven(-0.001, 2)), "0");
}

}  // namespace
}  // namespace kalkuron
