#pragma once

// The conversions between the texts of the boxes and numbers. None of them
// reads the process locale: the user's number format comes in as a value.

#include <string>
#include <string_view>

namespace kalkuron {

// The part of the user's locale that the number texts follow: its decimal
// separator, in UTF-8 (some locales use one outside ASCII).
//
// A separator that the rules could not tell from the number around it is
// never used, and the point stands in for it: an empty one, and one that
// holds a blank (space, tab, line feed), a digit, a sign, the letter E in
// either case, or "&" (which opens &H and &O numbers). Such a separator
// would let a text be accepted as one number and read as another.
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(std::string_view decimalSeparator);

    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    bool operator==(const NumberFormat&) const = default;

private:
    std::string decimalSeparator_ = ".";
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
