#pragma once

// A second, independent reading of the number texts and the figure
// computation, for the tests to check the program against. It decides every
// value with MPFR's exact arithmetic: a text's number is rounded once,
// exactly, to the nearest double; each double operation of a formula is an
// exact operation rounded once to 53 bits in the double's exponent range
// (subnormals included); the written digits are the exact value rounded to
// 15 significant digits. It shares no code with the calculation.

#include <array>
#include <string>
#include <string_view>

namespace reference {

// The separator is the one of the locale; an empty one is the point.
double ParseLeadingNumber(std::string_view text, std::string_view separator);
bool IsNumericText(std::string_view text, std::string_view separator);
std::string NumberToText(double value, std::string_view separator);

// The product value x 10^places rounded to a double, that product rounded to
// a whole number with ties to even, divided by 10^places and rounded to a
// double again. Values of 2^52 and more have no fraction and stay as they
// are. places runs from 0 to 22, where 10^places is a double.
double RoundHalfEven(double value, int places);

// The figures in the catalogue's order, and the four input texts a, b, h, r.
enum class Figure { Square, Rectangle, Triangle, Circle };

struct Outcome {
    bool accepted = false;
    std::string area;       // when accepted
    std::string perimeter;  // when accepted
    bool operator==(const Outcome&) const = default;
};

// Rejected when a text the figure reads is not numeric, reads as a negative
// number or one beyond the doubles, or when a result lies beyond them.
Outcome ComputeFigure(Figure figure, const std::array<std::string, 4>& texts, std::string_view separator);

}  // namespace reference
