#include "calc/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/double_chars.h"

namespace kalkuron {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSign(char c) { return c == '+' || c == '-'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The longest decimal number at the start of a text, rewritten in the form
// std::from_chars reads: [-]digits[.digits][e[-]digits].
struct DecimalPrefix {
    std::size_t length = 0;  // bytes of the text it takes
    bool hasDigits = false;  // a sign or separator alone is no number
    std::string chars;
};

DecimalPrefix ScanDecimalPrefix(std::string_view text, std::string_view separator) {
    DecimalPrefix prefix;
    std::size_t i = 0;
    if (i < text.size() && IsSign(text[i])) {
        if (text[i] == '-') prefix.chars += '-';
        ++i;
    }
    bool separatorSeen = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            prefix.chars += text[i];
            prefix.hasDigits = true;
            ++i;
        } else if (!separatorSeen && text.substr(i).starts_with(separator)) {
            prefix.chars += '.';
            separatorSeen = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!prefix.hasDigits) return {};
    prefix.length = i;

    // An exponent counts only when at least one digit follows the letter.
    // Only E marks one: D, an old spelling of it, ends the number here, as
    // NumberToText writes only E and a D is more likely a slip than meant.
    if (i < text.size() && Lower(text[i]) == 'e') {
        std::size_t j = i + 1;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && IsSign(text[j])) ++j;
        const std::size_t digitsStart = j;
        while (j < text.size() && IsDigit(text[j])) ++j;
        if (j > digitsStart) {
            prefix.chars += negative ? "e-" : "e";
            prefix.chars.append(text.substr(digitsStart, j - digitsStart));
            prefix.length = j;
        }
    }
    return prefix;
}

// Whether a number that from_chars found out of range lies beyond the
// largest double (rather than below the smallest): its decimal order, the
// place of its first significant digit plus its exponent, is positive.
bool IsBeyondLargest(std::string_view chars) {
    const std::size_t exponentAt = std::min(chars.find('e'), chars.size());
    const std::string_view mantissa = chars.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) return false;  // zero, whatever its exponent

    long long order = static_cast<long long>(point) - static_cast<long long>(firstSignificant);
    if (firstSignificant > point) ++order;  // the point itself is no digit place

    if (exponentAt < chars.size()) {
        // Any exponent beyond the int range decides alone; clamping it keeps
        // the sum with the order far from overflowing.
        long long exponent = 0;
        const char* first = chars.data() + exponentAt + 1;
        const char* last = chars.data() + chars.size();
        if (std::from_chars(first, last, exponent).ec == std::errc::result_out_of_range) {
            exponent = *first == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        }
        order += std::clamp<long long>(exponent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    return order > 0;
}

double DecimalValue(const std::string& chars) {
    double value = 0;
    const auto [end, ec] = DoubleFromChars(chars.data(), chars.data() + chars.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = chars.front() == '-';
        value = IsBeyondLargest(chars) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    return value;
}

// &H and &O numbers are unsigned whole numbers of up to 64 bits; a longer one
// is beyond what the prefix can hold and reads as infinity, like 1e400.
double RadixValue(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    return static_cast<double>(value);  // 0 when no digit follows the prefix
}

}  // namespace

NumberFormat::NumberFormat(std::string_view decimalSeparator) {
    const bool usable = !decimalSeparator.empty() &&
                        std::none_of(decimalSeparator.begin(), decimalSeparator.end(), [](char c) {
                            return IsBlank(c) || IsDigit(c) || IsSign(c) || Lower(c) == 'e' || c == '&';
                        });
    if (usable) decimalSeparator_ = decimalSeparator;
}

double ParseLeadingNumber(std::string_view text, const NumberFormat& format) {
    // Most texts have no blank in them, and need no copy without them.
    std::string packed;
    if (text.find_first_of(" \t\n") != std::string_view::npos) {
        packed.reserve(text.size());
        for (char c : text) {
            if (!IsBlank(c)) packed += c;
        }
        text = packed;
    }

    if (text.size() >= 2 && text[0] == '&') {
        if (Lower(text[1]) == 'h') return RadixValue(text.substr(2), 16);
        if (Lower(text[1]) == 'o') return RadixValue(text.substr(2), 8);
    }

    // With the point as separator, from_chars reads the longest number at
    // the start by these very rules, once a digit or point opens the text
    // (and not "inf" or "nan"). A '+' or a value out of range takes the long way.
    const std::string_view separator = format.DecimalSeparator();
    if (separator == ".") {
        const std::size_t start = text.starts_with('-') ? 1 : 0;
        if (start < text.size() && (IsDigit(text[start]) || text[start] == '.')) {
            double value = 0;
            const std::errc error = DoubleFromChars(text.data(), text.data() + text.size(), value).ec;
            if (error == std::errc{}) return value;
            if (error == std::errc::invalid_argument) return 0.0;  // a sign or point with no digit
        }
    }

    const DecimalPrefix prefix = ScanDecimalPrefix(text, separator);
    return prefix.hasDigits ? DecimalValue(prefix.chars) : 0.0;
}

// Only the plain decimal form counts: no digit groups, currency or &H and &O
// prefixes, since a size typed that way is more likely a slip than meant, and
// every text accepted here must read as the same number in ParseLeadingNumber.
bool IsNumericText(std::string_view text, const NumberFormat& format) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const DecimalPrefix prefix = ScanDecimalPrefix(text, format.DecimalSeparator());
    return prefix.hasDigits && prefix.length == text.size();
}

// Exponent form below 1E-04 and from 1E+15 on, the magnitudes where the plain
// form would need more than 15 digits or leading zeros; the exponent has at
// least two digits, as C's %g writes it.
std::string NumberToText(double value, const NumberFormat& format) {
    if (value == 0) return "0";  // also for -0: a zero result has no sign
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

    // d.dddddddddddddde±x, correctly rounded to 15 significant digits.
    std::array<char, 32> buffer{};
    const auto result = DoubleToScientific(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), 14);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    std::string digits;
    digits += scientific[0];
    digits.append(scientific.substr(2, 14));
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    const std::size_t exponentAt = scientific.find('e');
    const char* exponentFirst = scientific.data() + exponentAt + 1;
    if (*exponentFirst == '+') ++exponentFirst;
    std::from_chars(exponentFirst, scientific.data() + scientific.size(), exponent);

    const std::string& separator = format.DecimalSeparator();
    std::string text = value < 0 ? "-" : "";
    const auto count = static_cast<int>(digits.size());
    if (exponent < -4 || exponent >= 15) {
        text += digits[0];
        if (count > 1) text += separator + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto wholeDigits = static_cast<std::size_t>(exponent + 1);
        if (digits.size() > wholeDigits) {
            text += digits.substr(0, wholeDigits) + separator + digits.substr(wholeDigits);
        } else {
            text += digits + std::string(wholeDigits - digits.size(), '0');
        }
    }
    return text;
}

// The tie test is made on the product in double precision, as the rounding
// rule reads: multiply, round the product, divide.
double RoundHalfEven(double value, int places) {
    // From 2^52 on a double has no fraction left to round away; dividing
    // again would only add an error of its own. Below it the product may
    // already be whole, but the division still brings the value to the
    // nearest double of the given places.
    if (!(std::fabs(value) < 0x1p52)) return value;
    const double scale = std::pow(10.0, places);
    const double product = value * scale;

    double whole = std::floor(product);
    const double fraction = product - whole;  // exact whenever it lies near 0.5, all the tie test needs
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole / scale;
}

}  // namespace kalkuron
