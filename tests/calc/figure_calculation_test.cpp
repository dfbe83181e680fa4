#include "calc/figure_calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalkuron {
namespace {

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

using enum FigureKind;
using enum InputField;

FigureInputs Inputs(std::string a, std::string b, std::string h, std::string r) {
    return FigureInputs{{std::move(a), std::move(b), std::move(h), std::move(r)}};
}

struct FigureCase {
    const char* name;
    FigureKind figure;
    FigureInputs inputs;
    NumberFormat format;
    FigureOutcome expected;
};

TEST(ComputeFigure, GivesAreaAndPerimeterOrTheInputsToClear) {
    const std::vector<FigureCase> cases = {
        {"square", Square, Inputs("2", "", "", ""), kPoint, Accepted{"4", "8"}},
        {"square of zero", Square, Inputs("0", "", "", ""), kPoint, Accepted{"0", "0"}},
        {"square hides rounding noise", Square, Inputs("1.1", "", "", ""), kPoint, Accepted{"1.21", "4.4"}},
        {"square with blanks around", Square, Inputs(" 2 ", "", "", ""), kPoint, Accepted{"4", "8"}},
        {"square ignores unread inputs", Square, Inputs("2", "x", "-1", ""), kPoint, Accepted{"4", "8"}},
        {"square negative", Square, Inputs("-1", "", "", ""), kPoint, Rejected{{A}}},
        {"square empty", Square, Inputs("", "", "", ""), kPoint, Rejected{{A}}},
        {"square trailing letters", Square, Inputs("12abc", "", "", ""), kPoint, Rejected{{A}}},
        {"square blank inside", Square, Inputs("1 2", "", "", ""), kPoint, Rejected{{A}}},
        {"rectangle", Rectangle, Inputs("2", "3", "", ""), kPoint, Accepted{"6", "10"}},
        {"rectangle b not numeric", Rectangle, Inputs("2", "x", "", ""), kPoint, Rejected{{A, B}}},
        {"rectangle a negative", Rectangle, Inputs("-2", "3", "", ""), kPoint, Rejected{{A, B}}},
        {"triangle", Triangle, Inputs("3", "", "4", ""), kPoint, Accepted{"6", "9"}},
        {"triangle of no height", Triangle, Inputs("3", "", "0", ""), kPoint, Accepted{"0", "9"}},
        {"triangle h empty", Triangle, Inputs("3", "", "", ""), kPoint, Rejected{{A, H}}},
        {"circle", Circle, Inputs("", "", "", "1"), kPoint, Accepted{"3.14", "6.28"}},
        {"circle rounded", Circle, Inputs("", "", "", "2"), kPoint, Accepted{"12.57", "12.57"}},
        {"circle of zero", Circle, Inputs("", "", "", "0"), kPoint, Accepted{"0", "0"}},
        {"circle rounded to zero", Circle, Inputs("", "", "", "0.001"), kPoint, Accepted{"0", "0.01"}},
        {"circle negative", Circle, Inputs("", "", "", "-0.5"), kPoint, Rejected{{R}}},
        {"large circle area still rounded", Circle, Inputs("", "", "", "4517475.1"), kPoint,
         Accepted{"64112307424020", "28384133.17"}},
        {"circle in a comma locale", Circle, Inputs("", "", "", "1"), kComma, Accepted{"3,14", "6,28"}},

        // A text is read as the number that the locale accepted it as.
        {"comma side", Square, Inputs("2,5", "", "", ""), kComma, Accepted{"6,25", "10"}},
        {"comma side with noise", Square, Inputs("1,1", "", "", ""), kComma, Accepted{"1,21", "4,4"}},
        {"comma negative", Square, Inputs("-0,5", "", "", ""), kComma, Rejected{{A}}},
        {"comma in a point locale", Square, Inputs("2,5", "", "", ""), kPoint, Rejected{{A}}},
        {"point in a comma locale", Square, Inputs("2.5", "", "", ""), kComma, Rejected{{A}}},

        // Beyond the range of a double.
        {"input beyond range", Square, Inputs("1e400", "", "", ""), kPoint, Rejected{{A}}},
        {"square area beyond range", Square, Inputs("1e200", "", "", ""), kPoint, Rejected{{A}}},
        {"rectangle area beyond range", Rectangle, Inputs("1e308", "1e308", "", ""), kPoint, Rejected{{A, B}}},
        {"rectangle perimeter beyond range", Rectangle, Inputs("1e308", "0", "", ""), kPoint, Rejected{{A, B}}},
        {"circle area beyond range", Circle, Inputs("", "", "", "1e154"), kPoint, Rejected{{R}}},
        {"huge circle still shown", Circle, Inputs("", "", "", "1e150"), kPoint,
         Accepted{"3.14159265358979E+300", "6.28318530717958E+150"}},
        {"largest square side", Square, Inputs("1.3e154", "", "", ""), kPoint,
         Accepted{"1.69E+308", "5.2E+154"}},

        // Negative zero is zero.
        {"square of minus zero", Square, Inputs("-0", "", "", ""), kPoint, Accepted{"0", "0"}},
        {"circle of minus zero", Circle, Inputs("", "", "", "-0"), kPoint, Accepted{"0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeFigure(c.figure, c.inputs, c.format), c.expected);
    }
}

TEST(ComputeFigure, ResultsNeverReadAsInfinityOrNan) {
    for (const char* side : {"1e154", "1.7e308", "1.79769313486231e308", "&HFFFF", "1e-320"}) {
        for (const FigureKind figure : {Square, Rectangle, Triangle, Circle}) {
            const FigureOutcome outcome = ComputeFigure(figure, Inputs(side, side, side, side));
            if (const auto* accepted = std::get_if<Accepted>(&outcome)) {
                SCOPED_TRACE(side);
                for (const std::string& text : {accepted->area, accepted->perimeter}) {
                    EXPECT_TRUE(IsNumericText(text)) << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kalkuron
