/*
 * Runs ComputeFigure over a table of figures, input texts and number formats and compares the
 * whole outcome: the texts of area and perimeter, or the inputs to clear. A second test searches
 * the same table for both outcomes of every entry of kAllFigures, so a figure added there fails
 * until it has rows here. The last test works without the table: it feeds sides near the limits of
 * a double to all the figures and checks that accepted texts are numbers.
 */
#include "calc/figure_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/named_rows.h"

namespace kalkuron {
namespace {

// The table below copies these formats while it is built, and objects at namespace scope in one
// file are initialized in order of definition, so both must stay above it.
const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

using enum FigureKind;
using enum InputField;

// The texts are stored in the order a, b, h, r, so a circle's radius is the fourth argument. An
// input that a row does not need is passed as an empty text.
FigureInputs Inputs(std::string a, std::string b, std::string h, std::string r) {
    return FigureInputs{{std::move(a), std::move(b), std::move(h), std::move(r)}};
}

struct FigureCase {
    const char* name;
    FigureKind figure;
    FigureInputs inputs;
    NumberFormat format;
    // Accepted takes the area first, then the perimeter, both as finished texts in the row's
    // format; Rejected lists the inputs to clear.
    FigureOutcome expected;
};

// A rejection names all the inputs the figure reads, not just the faulty one: a rectangle of 2 and
// x gives A and B. One result out of range refuses the figure, so sides 1e308 and 0 are rejected
// for the perimeter 2e308 although the area is 0. Circle results are rounded to two places, as
// 12.566... to 12.57 for radius 2; the other figures are not. A triangle's perimeter is three
// times its base.
const std::vector<FigureCase> kFigureCases = {
    {"Square", Square, Inputs("2", "", "", ""), kPoint, Accepted{"4", "8"}},
    {"SquareOfZero", Square, Inputs("0", "", "", ""), kPoint, Accepted{"0", "0"}},
    {"SquareHidesRoundingNoise", Square, Inputs("1.1", "", "", ""), kPoint, Accepted{"1.21", "4.4"}},
    {"SquareWithBlanksAround", Square, Inputs(" 2 ", "", "", ""), kPoint, Accepted{"4", "8"}},
    {"SquareIgnoresUnreadInputs", Square, Inputs("2", "x", "-1", ""), kPoint, Accepted{"4", "8"}},
    {"SquareNegative", Square, Inputs("-1", "", "", ""), kPoint, Rejected{{A}}},
    {"SquareEmpty", Square, Inputs("", "", "", ""), kPoint, Rejected{{A}}},
    {"SquareTrailingLetters", Square, Inputs("12abc", "", "", ""), kPoint, Rejected{{A}}},
    {"SquareBlankInside", Square, Inputs("1 2", "", "", ""), kPoint, Rejected{{A}}},
    {"Rectangle", Rectangle, Inputs("2", "3", "", ""), kPoint, Accepted{"6", "10"}},
    {"RectangleBNotNumeric", Rectangle, Inputs("2", "x", "", ""), kPoint, Rejected{{A, B}}},
    {"RectangleANegative", Rectangle, Inputs("-2", "3", "", ""), kPoint, Rejected{{A, B}}},
    {"Triangle", Triangle, Inputs("3", "", "4", ""), kPoint, Accepted{"6", "9"}},
    {"TriangleOfNoHeight", Triangle, Inputs("3", "", "0", ""), kPoint, Accepted{"0", "9"}},
    {"TriangleHEmpty", Triangle, Inputs("3", "", "", ""), kPoint, Rejected{{A, H}}},
    // Half the base first, then the height: the other grouping overflows
    // the first and rounds the second up from zero.
    {"TriangleHalvesTheBaseFirst", Triangle, Inputs("5e307", "", "5", ""), kPoint, Accepted{"1.25E+308", "1.5E+308"}},
    {"TriangleOfTheSmallestBase", Triangle, Inputs("4.9406564584124654e-324", "", "3", ""), kPoint,
     Accepted{"0", "1.48219693752374E-323"}},
    {"Circle", Circle, Inputs("", "", "", "1"), kPoint, Accepted{"3.14", "6.28"}},
    {"CircleRounded", Circle, Inputs("", "", "", "2"), kPoint, Accepted{"12.57", "12.57"}},
    {"CircleOfZero", Circle, Inputs("", "", "", "0"), kPoint, Accepted{"0", "0"}},
    {"CircleRoundedToZero", Circle, Inputs("", "", "", "0.001"), kPoint, Accepted{"0", "0.01"}},
    {"CircleNegative", Circle, Inputs("", "", "", "-0.5"), kPoint, Rejected{{R}}},
    {"LargeCircleAreaStillRounded", Circle, Inputs("", "", "", "4517475.1"), kPoint,
     Accepted{"64112307424020", "28384133.17"}},
    {"CircleInACommaLocale", Circle, Inputs("", "", "", "1"), kComma, Accepted{"3,14", "6,28"}},

    // A text is read as the number that the locale accepted it as.
    {"CommaSide", Square, Inputs("2,5", "", "", ""), kComma, Accepted{"6,25", "10"}},
    {"CommaSideWithNoise", Square, Inputs("1,1", "", "", ""), kComma, Accepted{"1,21", "4,4"}},
    {"CommaNegative", Square, Inputs("-0,5", "", "", ""), kComma, Rejected{{A}}},
    {"CommaInAPointLocale", Square, Inputs("2,5", "", "", ""), kPoint, Rejected{{A}}},
    {"PointInACommaLocale", Square, Inputs("2.5", "", "", ""), kComma, Rejected{{A}}},

    // A separator the rules could not tell from the number is the point.
    {"BlankSeparator", Square, Inputs("2 5", "", "", ""), NumberFormat{" "}, Rejected{{A}}},
    {"DigitSeparator", Circle, Inputs("", "", "", "1"), NumberFormat{"1"}, Accepted{"3.14", "6.28"}},
    {"SignSeparator", Square, Inputs("2-5", "", "", ""), NumberFormat{"-"}, Rejected{{A}}},
    {"ExponentLetterSeparator", Square, Inputs("2e5", "", "", ""), NumberFormat{"e"},
     Accepted{"40000000000", "800000"}},
    {"HexPrefixSeparator", Square, Inputs("&H5", "", "", ""), NumberFormat{"&H"}, Rejected{{A}}},

    // Beyond the range of a double.
    {"InputBeyondRange", Square, Inputs("1e400", "", "", ""), kPoint, Rejected{{A}}},
    {"SquareAreaBeyondRange", Square, Inputs("1e200", "", "", ""), kPoint, Rejected{{A}}},
    {"RectangleAreaBeyondRange", Rectangle, Inputs("1e308", "1e308", "", ""), kPoint, Rejected{{A, B}}},
    {"RectanglePerimeterBeyondRange", Rectangle, Inputs("1e308", "0", "", ""), kPoint, Rejected{{A, B}}},
    {"CircleAreaBeyondRange", Circle, Inputs("", "", "", "1e154"), kPoint, Rejected{{R}}},
    {"HugeCircleStillShown", Circle, Inputs("", "", "", "1e150"), kPoint,
     Accepted{"3.14159265358979E+300", "6.28318530717958E+150"}},
    {"LargestSquareSide", Square, Inputs("1.3e154", "", "", ""), kPoint, Accepted{"1.69E+308", "5.2E+154"}},

    // Negative zero is zero.
    {"SquareOfMinusZero", Square, Inputs("-0", "", "", ""), kPoint, Accepted{"0", "0"}},
    {"CircleOfMinusZero", Circle, Inputs("", "", "", "-0"), kPoint, Accepted{"0", "0"}},
};

using ComputeFigureTable = testing::TestWithParam<FigureCase>;

TEST_P(ComputeFigureTable, GivesAreaAndPerimeterOrTheInputsToClear) {
    const FigureCase& c = GetParam();
    EXPECT_EQ(ComputeFigure(c.figure, c.inputs, c.format), c.expected);
}

// gtest requires the name of each row to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ComputeFigureTable, testing::ValuesIn(kFigureCases), RowName<FigureCase>);

// A figure without an accepted and a rejected case in the table is untested.
TEST(ComputeFigureCases, CoverEveryFigureAcceptedAndRejected) {
    for (const FigureKind figure : kAllFigures) {
        // Compares the kind of the expected outcome with the flag: has(true) finds an Accepted row
        // of the figure, has(false) a Rejected one. Without such a row any_of gives false and the
        // test fails.
        const auto has = [figure](bool accepted) {
            return std::any_of(kFigureCases.begin(), kFigureCases.end(), [figure, accepted](const FigureCase& c) {
                return c.figure == figure && std::holds_alternative<Accepted>(c.expected) == accepted;
            });
        };
        EXPECT_TRUE(has(true) && has(false)) << "figure " << static_cast<int>(figure);
    }
}

// Sides at and beyond the edges of the range of a double: what is shown is a
// number, and what cannot be shown is refused. Some results of these sides
// are shown and some refused; a run that refused them all would check nothing.
TEST(ComputeFigure, ResultsNeverReadAsInfinityOrNan) {
    int accepted = 0;
    int rejected = 0;
    // 1e154 splits the figures: the square's area 1e308 still fits a double, the circle's 3.14e308
    // does not. 1.7e308 overflows in the perimeters too, &HFFFF is refused as an input text, and
    // the square of 1e-320 underflows to 0.
    for (const char* side : {"1e154", "1.7e308", "1.79769313486231e308", "&HFFFF", "1e-320"}) {
        for (const FigureKind figure : kAllFigures) {
            // The same side goes into all four inputs, so it reaches the figure whichever of them
            // it reads.
            const FigureOutcome outcome = ComputeFigure(figure, Inputs(side, side, side, side));
            if (const auto* shown = std::get_if<Accepted>(&outcome)) {
                ++accepted;
                SCOPED_TRACE(side);
                for (const std::string& text : {shown->area, shown->perimeter}) {
                    EXPECT_TRUE(IsNumericText(text)) << text;
                }
            } else {
                ++rejected;
            }
        }
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace kalkuron
