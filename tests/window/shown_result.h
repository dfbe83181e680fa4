#pragma once

// Whether what a result box shows reads as the result it holds, read as a
// person reads a number: every digit shown stands in its own decimal place,
// and "…" marks digits left out. Knows nothing of how a view shortens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace kalkuron {

struct NumberReading {
    bool negative = false;
    std::string digits;      // significant: no leading or trailing zeros
    long firstPlace = 0;     // the power of ten of the first of them
    bool shortened = false;  // "…" stood for digits left out
    std::size_t digitsShown = 0;
};

inline std::optional<NumberReading> ReadNumber(std::string_view text, std::string_view separator) {
    constexpr std::string_view kEllipsis = "…";
    NumberReading reading;
    if (text.starts_with('-')) {
        reading.negative = true;
        text.remove_prefix(1);
    }
    std::string all;
    std::optional<std::size_t> point;
    long exponent = 0;
    while (!text.empty()) {
        if (text[0] >= '0' && text[0] <= '9' && !reading.shortened) {
            all += text[0];
            text.remove_prefix(1);
        } else if (!point && !reading.shortened && text.starts_with(separator)) {
            point = all.size();
            text.remove_prefix(separator.size());
        } else if (!reading.shortened && text.starts_with(kEllipsis)) {
            reading.shortened = true;
            text.remove_prefix(kEllipsis.size());
        } else if (text.size() >= 3 && text[0] == 'E' && (text[1] == '+' || text[1] == '-')) {
            const std::string written(text.substr(1));
            char* end = nullptr;
            exponent = std::strtol(written.c_str(), &end, 10);
            if (*end != '\0') return std::nullopt;
            text = {};
        } else {
            return std::nullopt;
        }
    }
    if (all.empty()) return std::nullopt;
    reading.digitsShown = all.size();
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return reading;  // zero
    reading.digits = all.substr(first);
    reading.digits.erase(reading.digits.find_last_not_of('0') + 1);
    reading.firstPlace = static_cast<long>(point.value_or(all.size())) - static_cast<long>(first) - 1 + exponent;
    return reading;
}

// The shown text reads as the whole result, shortened or not, and shows at
// least the given number of digits.
inline testing::AssertionResult ReadsAsTheResult(std::string_view shown, std::string_view whole,
                                                 std::string_view separator, std::size_t leastDigits) {
    const auto fail = [&] { return testing::AssertionFailure() << '"' << shown << "\" for \"" << whole << "\": "; };
    const std::optional<NumberReading> seen = ReadNumber(shown, separator);
    const std::optional<NumberReading> meant = ReadNumber(whole, separator);
    if (!meant || meant->shortened) return fail() << "the result is no number";
    if (!seen) return fail() << "does not read as a number";
    if (seen->negative != meant->negative) return fail() << "another sign";
    if (!meant->digits.empty() && seen->firstPlace != meant->firstPlace) return fail() << "another magnitude";
    if (seen->shortened != (shown != whole)) return fail() << "digits left out with no \"…\", or \"…\" for none";
    const bool prefix = meant->digits.starts_with(seen->digits);
    if (seen->shortened ? !prefix || seen->digits.size() >= meant->digits.size() : seen->digits != meant->digits) {
        return fail() << "digits that are not the result's";
    }
    if (seen->digitsShown < leastDigits) return fail() << "fewer than " << leastDigits << " digits shown";
    return testing::AssertionSuccess();
}

}  // namespace kalkuron
