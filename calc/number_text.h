#pragma once

// The conversions between the texts of the boxes and numbers. None of them
// reads the process locale: the user's number format comes in as a value.

#include <string>
#include <string_view>

namespace kalkuron {

// The part of the user's locale that the number texts follow.
//
// The decimal separator is UTF-8 (some locales use one outside ASCII) and
// should hold no digit, sign, blank or letter E, which would make it part of
// the number around it. An empty separator stands for the point in every
// conversion. Any other separator is safe to pass: the texts are then still
// read and written by these rules, only they may not read back unchanged.
struct NumberFormat {
    std::string decimalSeparator = ".";
};

// The value of the number at the start of the text. Blanks (space, tab, line
// feed) are skipped wherever they stand; reading stops at the first character
// that cannot continue the number, and a text with no number at its start is
// worth 0. &H and &O start a hexadecimal or octal whole number. The decimal
// separator is the format's, so that a text reads as the same number that
// IsNumericText accepted it as.
double ParseLeadingNumber(std::string_view text, const NumberFormat& format = {});

// True when the whole text, apart from blanks around it, is one number in the
// format: sign, digits with at most one decimal separator, optional exponent.
bool IsNumericText(std::string_view text, const NumberFormat& format = {});

// The value at 15 significant digits, trailing zeros dropped, in plain form
// or, for very large and very small magnitudes, as mantissa, E and exponent.
std::string NumberToText(double value, const NumberFormat& format = {});

// The value rounded to the given number of decimal places, ties to even, the
// tie judged on the product value x 10^places formed in double. A value of
// 2^52 or more has no fraction left and comes back as it is.
double RoundHalfEven(double value, int places);

}  // namespace kalkuron
