#include "window/result_text.h"

#include <optional>
#include <vector>

#include "window/form1_description.h"

namespace kalkuron {
namespace {

constexpr std::string_view kEllipsis = "…";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view LeadingDigits(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    return text.substr(0, count);
}

// A result as NumberToText writes it: [-]digits[separator digits][E±digits].
struct ResultParts {
    std::string_view sign;
    std::string_view integer;
    std::string_view fraction;
    std::string_view exponent;  // with its letter and sign
};

std::optional<ResultParts> Split(std::string_view result, std::string_view separator) {
    ResultParts parts;
    std::string_view rest = result;
    if (rest.starts_with('-')) {
        parts.sign = rest.substr(0, 1);
        rest.remove_prefix(1);
    }
    parts.integer = LeadingDigits(rest);
    rest.remove_prefix(parts.integer.size());
    if (rest.starts_with(separator)) {
        rest.remove_prefix(separator.size());
        parts.fraction = LeadingDigits(rest);
        rest.remove_prefix(parts.fraction.size());
        if (parts.fraction.empty()) return std::nullopt;
    }
    if (rest.starts_with('E')) {
        parts.exponent = rest;
        rest = {};
    }
    if (parts.integer.empty() || !rest.empty()) return std::nullopt;
    return parts;
}

// A mantissa of the given digits, the first before the separator; "…" after
// them where digits were left out.
std::string Mantissa(std::string_view sign, std::string_view digits, bool shortened, std::string_view separator) {
    std::string text(sign);
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text += digits.substr(1);
    }
    if (shortened) text += kEllipsis;
    return text;
}

// The shortened forms of a result, the longest first.
std::vector<std::string> Shortenings(const ResultParts& parts, std::string_view separator) {
    std::vector<std::string> forms;
    const std::string integerPart = std::string(parts.sign) + std::string(parts.integer);

    // Fraction digits cut from the end, down to none.
    for (std::size_t kept = parts.fraction.size(); kept-- > 0;) {
        std::string form = integerPart;
        if (kept > 0) {
            form += separator;
            form += parts.fraction.substr(0, kept);
        }
        form += kEllipsis;
        form += parts.exponent;
        forms.push_back(std::move(form));
    }
    if (!parts.exponent.empty() || parts.integer.size() < 2) return forms;

    // The integer part in exponent form, from its own leading digits; with
    // all of them it is the whole result, trailing zeros left to the exponent.
    std::string digits = std::string(parts.integer) + std::string(parts.fraction);
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::size_t magnitude = parts.integer.size() - 1;
    const std::string exponent = (magnitude < 10 ? "E+0" : "E+") + std::to_string(magnitude);
    for (std::size_t kept = digits.size(); kept >= 1; --kept) {
        forms.push_back(
            Mantissa(parts.sign, std::string_view(digits).substr(0, kept), kept < digits.size(), separator) + exponent);
    }
    return forms;
}

}  // namespace

std::string FitResult(std::string_view result, const NumberFormat& format, int width, const TextWidth& textWidth) {
    if (textWidth(result) <= width) return std::string(result);
    const std::string& separator = format.DecimalSeparator();
    const std::optional<ResultParts> parts = Split(result, separator);
    if (!parts) return std::string(result);

    std::string narrowest(result);
    int narrowestWidth = textWidth(result);
    for (std::string& form : Shortenings(*parts, separator)) {
        const int formWidth = textWidth(form);
        if (formWidth <= width) return form;
        if (formWidth <= narrowestWidth) {
            narrowest = std::move(form);
            narrowestWidth = formWidth;
        }
    }
    return narrowest;
}

std::string AnnouncedResults(const std::string& area, const std::string& perimeter) {
    return NameOf(Control::Text5) + " " + area + ", " + NameOf(Control::Text6) + " " + perimeter;
}

}  // namespace kalkuron
