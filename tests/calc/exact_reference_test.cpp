// The calculation against the exact reference (tests/reference), over
// generated inputs: doubles from every binade, ties and near-ties at two
// places, the values around 2^52/100 and 2^52 where the rounding changes
// hands, and number texts of every shape in the point, comma, a non-ASCII
// and an empty separator. Each test prints how many inputs it compared.

#include "tests/reference/exact_reference.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/figure_calculation.h"
#include "calc/number_text.h"
#include "tests/named_rows.h"

namespace kalkuron {
namespace {

constexpr std::array<const char*, 4> kSeparators{".", ",", "\u066B", ""};

std::string Shown(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value << " (" << std::hexfloat << value << ")";
    return out.str();
}

std::string Shown(const std::string& text) {
    if (text.size() <= 80) return '"' + text + '"';
    return '"' + text.substr(0, 40) + "\"...(" + std::to_string(text.size()) + " bytes)";
}

bool SameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Counts the comparisons and keeps the first few mismatches, so that a
// fault shows a readable handful rather than thousands of lines.
class Comparisons {
public:
    explicit Comparisons(std::string what) : what_(std::move(what)) {}

    void Check(bool same, const std::string& description) {
        ++compared_;
        if (same) return;
        ++mismatches_;
        if (mismatches_ <= 12) shown_ += "  " + description + "\n";
    }

    // Fails the test on any mismatch; prints and records the count.
    void Report() {
        std::cout << "[ reference ] " << what_ << ": " << compared_ << " compared, " << mismatches_ << " mismatched"
                  << std::endl;
        testing::Test::RecordProperty(what_, std::to_string(compared_));
        EXPECT_EQ(mismatches_, 0u) << what_ << ", the first mismatches:\n" << shown_;
    }

private:
    std::string what_;
    std::uint64_t compared_ = 0;
    std::uint64_t mismatches_ = 0;
    std::string shown_;
};

void CompareText(Comparisons& comparisons, double value) {
    for (const char* separator : kSeparators) {
        const std::string actual = NumberToText(value, NumberFormat{separator});
        const std::string expected = reference::NumberToText(value, separator);
        comparisons.Check(actual == expected, "NumberToText " + Shown(value) + " with \"" + separator + "\" gives " +
                                                  Shown(actual) + ", exactly " + Shown(expected));
    }
}

void CompareRounding(Comparisons& comparisons, double value) {
    const double actual = RoundHalfEven(value, 2);
    const double expected = reference::RoundHalfEven(value, 2);
    // A value rounding to zero may keep its sign or not: both are written "0".
    comparisons.Check(actual == expected || (std::isnan(actual) && std::isnan(expected)),
                      "RoundHalfEven " + Shown(value) + " gives " + Shown(actual) + ", exactly " + Shown(expected));
}

// A few doubles from every binade, subnormals included: its first and last,
// the one after the first, and random ones between.
std::vector<double> BinadeSamples() {
    std::mt19937_64 random(20261213);
    std::vector<double> samples;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double first = std::ldexp(1.0, exponent);
        const double next = exponent == 1023 ? std::numeric_limits<double>::infinity() : std::ldexp(1.0, exponent + 1);
        samples.push_back(first);
        samples.push_back(std::nextafter(first, DBL_MAX));
        samples.push_back(std::nextafter(next, 0.0));
        // Subnormal binades hold fewer doubles: scale the random fraction to them.
        const int bits = exponent < -1022 ? exponent + 1074 : 52;
        for (int i = 0; i < 5 && bits > 0; ++i) {
            const std::uint64_t fraction = random() & ((std::uint64_t{1} << bits) - 1);
            samples.push_back(first + std::ldexp(static_cast<double>(fraction), exponent - bits));
        }
    }
    return samples;
}

TEST(ExactReference, WritesDoublesOfEveryBinadeAsTheExactDigits) {
    Comparisons texts("NumberToText, doubles of every binade, both signs, four separators");
    Comparisons rounding("RoundHalfEven, doubles of every binade, both signs");
    Comparisons parsing("ParseLeadingNumber, the 15-digit texts of those doubles read back");
    for (const double magnitude : BinadeSamples()) {
        for (const double value : {magnitude, -magnitude}) {
            CompareText(texts, value);
            CompareRounding(rounding, value);
            const std::string text = reference::NumberToText(value, ".");
            const double actual = ParseLeadingNumber(text);
            const double expected = reference::ParseLeadingNumber(text, ".");
            parsing.Check(SameDouble(actual, expected), "ParseLeadingNumber " + Shown(text) + " gives " +
                                                            Shown(actual) + ", exactly " + Shown(expected));
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (const double special :
         {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        CompareText(texts, special);
        CompareRounding(rounding, special);
    }
    texts.Report();
    rounding.Report();
    parsing.Report();
}

// Whole numbers of 16 and 17 digits where the 15th digit is a tie in the
// exact value: the digits must follow the exact value, ties to even.
TEST(ExactReference, WritesTiesAtTheFifteenthDigitToEven) {
    Comparisons texts("NumberToText, ties at the 15th significant digit");
    std::mt19937_64 random(15);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t head = 100000000000000 + random() % 900000000000000;  // 15 digits
        for (const std::uint64_t whole : {head * 10 + 5, head * 100 + 50}) {
            if (whole < (std::uint64_t{1} << 53)) CompareText(texts, static_cast<double>(whole));
        }
    }
    texts.Report();
}

TEST(ExactReference, RoundsTiesAndNearTiesAtTwoPlaces) {
    Comparisons rounding("RoundHalfEven, ties and near-ties at two places");
    std::mt19937_64 random(2);
    std::uniform_int_distribution<int> binade(-10, 50);
    for (int i = 0; i < 20000; ++i) {
        // An odd number of eighths is a tie at two places exactly: 0.125, 0.375, ...
        const double whole = std::floor(std::ldexp(static_cast<double>(random() % 1000000) / 1000000, binade(random)));
        const double tie = whole + static_cast<double>(2 * (random() % 4) + 1) / 8;
        // The double nearest to a decimal tie such as 2.675 lies a hair off it.
        std::uniform_int_distribution<long long> cents(0, 1000000000000LL);
        const double decimal = reference::ParseLeadingNumber(std::to_string(cents(random)) + "5e-3", ".");
        for (const double value : {tie, decimal}) {
            for (const double near : {value, std::nextafter(value, 0.0), std::nextafter(value, DBL_MAX)}) {
                CompareRounding(rounding, near);
                CompareRounding(rounding, -near);
            }
        }
    }
    rounding.Report();
}

// Where the product by 100 reaches 2^52 the fraction of the product is gone,
// while the value keeps one up to 2^52 itself.
TEST(ExactReference, RoundsAroundTwoToThe52) {
    Comparisons rounding("RoundHalfEven, around 2^52/100 and 2^52");
    Comparisons circles("ComputeFigure, circles whose results lie around 2^52/100 and 2^52");
    for (const double anchor : {0x1p52 / 100, 0x1p52}) {
        double up = anchor;
        double down = anchor;
        for (int step = 0; step < 3000; ++step) {
            CompareRounding(rounding, up);
            CompareRounding(rounding, down);
            CompareRounding(rounding, -up);
            up = std::nextafter(up, DBL_MAX);
            down = std::nextafter(down, 0.0);
        }
    }
    std::mt19937_64 random(52);
    std::uniform_real_distribution<double> logarithm(std::log(0x1p52 / 1000), std::log(0x1p52 * 4));
    for (int i = 0; i < 30000; ++i) CompareRounding(rounding, std::exp(logarithm(random)));

    // Radii whose area (r from about 3.8e6 to 3.8e7) or perimeter (r from
    // about 7.2e12 to 7.2e14) falls between 2^52/100 and 2^52, in texts as a
    // user types them.
    std::uniform_real_distribution<double> areaRadius(3e6, 4e7);
    std::uniform_real_distribution<double> perimeterRadius(6e12, 8e14);
    for (int i = 0; i < 10000; ++i) {
        const double r = i % 2 == 0 ? areaRadius(random) : perimeterRadius(random);
        const std::string text = std::to_string(static_cast<long long>(r)) + "." + std::to_string(random() % 100);
        FigureInputs inputs;
        inputs[InputField::R] = text;
        const FigureOutcome actual = ComputeFigure(FigureKind::Circle, inputs);
        const reference::Outcome expected = reference::ComputeFigure(reference::Figure::Circle, inputs.texts, ".");
        const auto* accepted = std::get_if<Accepted>(&actual);
        const bool same = accepted != nullptr && expected.accepted && accepted->area == expected.area &&
                          accepted->perimeter == expected.perimeter;
        circles.Check(same, "circle r " + Shown(text) + " gives " +
                                (accepted ? accepted->area + " / " + accepted->perimeter : "rejected") + ", exactly " +
                                expected.area + " / " + expected.perimeter);
    }
    rounding.Report();
    circles.Report();
}

// Number texts of every shape: signs, leading zeros, separators of the
// format and of others, exponents short, signed, missing and very long,
// long digit strings, blanks around and inside, &H and &O, and trailing junk.
class TextMaker {
public:
    explicit TextMaker(std::uint64_t seed) : random_(seed) {}

    std::string Make(const std::string& separator) {
        std::string text;
        if (Chance(10)) text += Pick({" ", "\t", "\n", "  "});
        if (Chance(5))
            return text + Pick({"&H", "&h", "&O", "&o", "& H"}) + Digits(Below(20), "0123456789abcdefABCDEF8");
        if (Chance(40)) text += Pick({"-", "+", "-", "--", "+-"});
        if (Chance(8)) text += std::string(Below(30), '0');
        text += Digits(Chance(3) ? 300 + Below(3000) : Below(20), "0123456789");
        if (Chance(60)) {
            text += Chance(85) ? (separator.empty() ? "." : separator) : Pick({".", ",", "\u066B"});
            text += Digits(Chance(3) ? 300 + Below(3000) : Below(20), "0123456789");
        }
        if (Chance(40)) {
            text += Pick({"e", "E", "e+", "e-", "E-", "d", "e--"});
            text += Chance(5) ? Digits(25, "0123456789") : std::to_string(Below(Chance(50) ? 30 : 400));
        }
        if (Chance(4)) text.insert(Below(static_cast<int>(text.size()) + 1), Pick({" ", "\t"}));
        if (Chance(10)) text += Pick({" ", "\n", " \t"});
        if (Chance(5)) text += Pick({"x", "abc", ".", ",", "1", "$", "e", "-"});
        return text;
    }

private:
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    std::string Pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + Below(static_cast<int>(choices.size())));
    }
    std::string Digits(int count, std::string_view alphabet) {
        std::string digits;
        for (int i = 0; i < count; ++i)
            digits += alphabet[static_cast<std::size_t>(Below(static_cast<int>(alphabet.size())))];
        return digits;
    }

    std::mt19937_64 random_;
};

TEST(ExactReference, ReadsNumberTextsInEveryFormat) {
    Comparisons numeric("IsNumericText, generated texts in four formats");
    Comparisons parsing("ParseLeadingNumber, generated texts in four formats");
    Comparisons figures("ComputeFigure, generated texts, every figure, four formats");
    TextMaker maker(1115);
    for (int i = 0; i < 6000; ++i) {
        const std::string separator = kSeparators[static_cast<std::size_t>(i) % kSeparators.size()];
        const NumberFormat format{separator};
        FigureInputs inputs;
        for (std::string& text : inputs.texts) {
            text = maker.Make(separator);
            const bool actualNumeric = IsNumericText(text, format);
            const bool expectedNumeric = reference::IsNumericText(text, separator);
            numeric.Check(actualNumeric == expectedNumeric, "IsNumericText " + Shown(text) + " with \"" + separator +
                                                                "\" is " + (actualNumeric ? "true" : "false"));
            const double actual = ParseLeadingNumber(text, format);
            const double expected = reference::ParseLeadingNumber(text, separator);
            parsing.Check(SameDouble(actual, expected), "ParseLeadingNumber " + Shown(text) + " with \"" + separator +
                                                            "\" gives " + Shown(actual) + ", exactly " +
                                                            Shown(expected));
        }
        const FigureKind figure = kAllFigures[static_cast<std::size_t>(i / 4) % kAllFigures.size()];
        const FigureOutcome actual = ComputeFigure(figure, inputs, format);
        const reference::Outcome expected = reference::ComputeFigure(static_cast<reference::Figure>(figure),
                                                                     inputs.texts, separator);
        const auto* accepted = std::get_if<Accepted>(&actual);
        const bool same = (accepted == nullptr) == !expected.accepted &&
                          (accepted == nullptr ||
                           (accepted->area == expected.area && accepted->perimeter == expected.perimeter));
        figures.Check(same, "figure " + std::to_string(static_cast<int>(figure)) + " of " + Shown(inputs.texts[0]) +
                                " " + Shown(inputs.texts[1]) + " " + Shown(inputs.texts[2]) + " " +
                                Shown(inputs.texts[3]) + " with \"" + separator + "\" differs from the reference (" +
                                (expected.accepted ? expected.area + " / " + expected.perimeter : "rejected") + ")");
    }
    numeric.Report();
    parsing.Report();
    figures.Report();
}

// Where the tie rule can be read two ways, the program makes the tie test on
// the product formed in double. The double nearest to 2.675 lies a hair below
// it, so the exact decimal would round down to 2.67; but 2.675 x 100 rounds
// to the double 267.5, a tie that goes to the even 268.
struct TieCase {
    const char* name;
    const char* text;
    double viaDoubleProduct;  // the program's reading
    double viaExactDecimal;   // the other reading
};

const std::vector<TieCase> kTies = {
    {"2Point675", "2.675", 2.68, 2.67},
    {"1Point115", "1.115", 1.12, 1.11},
    {"0Point125", "0.125", 0.12, 0.12},
};

using TiesAtTwoPlaces = testing::TestWithParam<TieCase>;

TEST_P(TiesAtTwoPlaces, AreJudgedOnTheProductInDouble) {
    const TieCase& c = GetParam();
    const double value = ParseLeadingNumber(c.text);
    EXPECT_EQ(RoundHalfEven(value, 2), c.viaDoubleProduct);
    EXPECT_EQ(reference::RoundHalfEven(value, 2), c.viaDoubleProduct);

    // Where the readings differ, the double lies below the decimal tie.
    mpfr_t decimal;
    mpfr_init2(decimal, 256);
    mpfr_set_str(decimal, c.text, 10, MPFR_RNDN);
    const int side = mpfr_cmp_d(decimal, value);  // above 0: the double is below the decimal
    mpfr_clear(decimal);
    EXPECT_EQ(side > 0, c.viaExactDecimal < c.viaDoubleProduct);
}

INSTANTIATE_TEST_SUITE_P(, TiesAtTwoPlaces, testing::ValuesIn(kTies), RowName<TieCase>);

}  // namespace
}  // namespace kalkuron
