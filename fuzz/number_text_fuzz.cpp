// Fuzzes the number texts and the figure computation against properties that
// hold for every input, not only against crashes.
//
// How an input is read:
//   byte 0    the number format and the figure. byte % 3 picks the decimal
//             separator (".", ",", "\u066B"), (byte / 3) % 4 the figure
//             (square, rectangle, triangle, circle). The digits make readable
//             seeds: '0' '1' '2' are a square with each separator in turn,
//             '3' '4' '5' a rectangle, '6' '7' '8' a triangle, '9' ':' ';' a
//             circle.
//   the rest  the text. Split at '|' it fills the four input boxes: first the
//             ones the figure reads, in the order it reads them, then the
//             others; the last box takes whatever remains, '|' included.
//             Its first 8 bytes, zero-padded, are also taken as a double.

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/figure_calculation.h"
#include "calc/number_text.h"

namespace {

using namespace kalkuron;

constexpr std::array<std::string_view, 3> kSeparators{".", ",", "\u066B"};
constexpr std::array<FigureKind, 4> kFigures{FigureKind::Square, FigureKind::Rectangle, FigureKind::Triangle,
                                             FigureKind::Circle};
constexpr std::array<const char*, 4> kFigureNames{"square", "rectangle", "triangle", "circle"};
constexpr std::array<InputField, 4> kAllFields{InputField::A, InputField::B, InputField::H, InputField::R};

// Printable form of a text for the failure report.
std::string Shown(std::string_view text) {
    std::string shown = "\"";
    for (const char c : text.substr(0, 300)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    shown += text.size() > 300 ? "\"..." : "\"";
    return shown;
}

std::string Shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

[[noreturn]] void Fail(const std::string& what, const NumberFormat& format) {
    std::fprintf(stderr, "\nKALKURON FUZZ ORACLE: %s\n  with the decimal separator %s\n", what.c_str(),
                 Shown(format.decimalSeparator).c_str());
    std::abort();
}

bool SameDouble(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The text without the blanks around it, rewritten the way std::from_chars
// reads numbers: separator as '.', no leading '+'. None when the text holds
// a character no plain decimal number in the format can hold (letters other
// than e and E, a '.' that is not the separator, a sign after a '+').
// Whether it is then a number is for from_chars to say.
std::optional<std::string> FromCharsForm(std::string_view text, std::string_view separator) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::size_t i = 0;
    if (!text.empty() && text[0] == '+') {
        if (text.size() > 1 && (text[1] == '+' || text[1] == '-')) return std::nullopt;
        i = 1;
    }
    std::string form;
    while (i < text.size()) {
        if (text.substr(i).starts_with(separator)) {
            form += '.';
            i += separator.size();
        } else if (std::string_view("0123456789eE+-").find(text[i]) != std::string_view::npos) {
            form += text[i++];
        } else {
            return std::nullopt;
        }
    }
    return form;
}

// IsNumericText accepts exactly the texts that from_chars reads whole (in
// the rewritten form), and ParseLeadingNumber reads them as the same double.
// Beyond the range of a double the reading is infinity or zero with the
// number's sign; glibc's strtod says which side of the range the number is.
void CheckNumberText(std::string_view text, const NumberFormat& format) {
    const bool numeric = IsNumericText(text, format);
    const double value = ParseLeadingNumber(text, format);  // any text: no crash, no undefined behaviour

    bool readWhole = false;
    double expected = 0;
    const std::optional<std::string> form = FromCharsForm(text, format.decimalSeparator);
    if (form) {
        const char* last = form->data() + form->size();
        const auto [end, ec] = std::from_chars(form->data(), last, expected);
        readWhole = ec != std::errc::invalid_argument && end == last;
        if (readWhole && ec == std::errc::result_out_of_range) {
            const double side = std::strtod(form->c_str(), nullptr);
            expected = std::copysign(std::isinf(side) ? HUGE_VAL : 0.0, form->front() == '-' ? -1.0 : 1.0);
        }
    }

    if (numeric != readWhole) {
        Fail("IsNumericText " + Shown(text) + " is " + (numeric ? "true" : "false") + ", from_chars " +
                 (readWhole ? "reads it whole" : "does not read it whole"),
             format);
    }
    if (numeric && !SameDouble(value, expected)) {
        Fail("ParseLeadingNumber " + Shown(text) + " = " + Shown(value) + ", expected " + Shown(expected), format);
    }
}

// Half of the gap between the double |value| and the next one up: the most
// a correctly rounded reading can be off by.
long double HalfGap(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude < DBL_MIN) return std::ldexp(1.0L, -1075);  // subnormals are evenly spaced
    return std::ldexp(1.0L, std::ilogb(magnitude) - 53);
}

// NumberToText writes the value correctly rounded to 15 significant digits,
// in a text the format accepts and that reads back as the value.
void CheckTextOfNumber(double value, const NumberFormat& format) {
    if (!std::isfinite(value)) return;
    const std::string text = NumberToText(value, format);
    if (!IsNumericText(text, format)) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", not numeric", format);
    }
    CheckNumberText(text, format);

    const double back = ParseLeadingNumber(text, format);
    if (value == 0) {
        if (!SameDouble(back, 0.0)) {
            Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", not a plain 0", format);
        }
        return;
    }

    // The decimal the text stands for, in long double: 64 bits of mantissa
    // and a wider exponent range, so subnormal doubles keep all their digits.
    const long double decimal = std::strtold(FromCharsForm(text, format.decimalSeparator)->c_str(), nullptr);
    const long double exact = value;

    // Off by at most half a unit in the 15th digit of the value, plus what
    // strtold's own rounding may add.
    const int order = static_cast<int>(std::floor(std::log10(std::fabs(exact))));
    const long double halfUnit = 0.5L * std::pow(10.0L, static_cast<long double>(order - 14));
    if (std::fabs(decimal - exact) > halfUnit + std::fabs(exact) * 0x1p-62L) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", not within 15 significant digits", format);
    }

    // Read back, it is the value to 15 digits, plus the rounding to the
    // nearest double; where that lies beyond the largest double, infinity.
    const long double overflow = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);
    const bool readsAsInfinity = std::fabs(decimal) >= overflow;
    if (readsAsInfinity ? !(std::isinf(back) && std::signbit(back) == std::signbit(value))
                        : std::fabs(back - exact) > halfUnit + HalfGap(back) + std::fabs(exact) * 0x1p-62L) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + " reads back as " + Shown(back), format);
    }

    // The written digits: at most 15 significant ones, no trailing zero
    // after the separator, exponent form exactly below 1E-04 and from 1E+15.
    const std::size_t exponentAt = std::min(text.find('E'), text.size());
    const std::string_view mantissa = std::string_view(text).substr(0, exponentAt);
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    std::size_t significantDigits = 0;
    for (std::size_t i = firstSignificant; i < mantissa.size(); ++i) {
        significantDigits += mantissa[i] >= '0' && mantissa[i] <= '9';
    }
    const bool hasSeparator = mantissa.find(format.decimalSeparator) != std::string_view::npos;
    const bool exponentForm = exponentAt < text.size();
    const bool exponentWanted = std::fabs(decimal) < 1e-4L || std::fabs(decimal) >= 1e15L;
    if (significantDigits > 15 || (hasSeparator && !(mantissa.back() >= '1' && mantissa.back() <= '9')) ||
        exponentForm != exponentWanted) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", badly written", format);
    }
}

// Rounding to two places moves a value by at most half a hundredth (plus
// the rounding of the double arithmetic), and a rounded value stays put.
void CheckRounding(double value, const NumberFormat& format) {
    if (!std::isfinite(value)) return;
    const double rounded = RoundHalfEven(value, 2);
    const double again = RoundHalfEven(rounded, 2);
    const double reach = 0.005 * (1 + 0x1p-40) + (std::fabs(value) + std::fabs(rounded)) * 0x1p-53;
    if (!(std::fabs(rounded - value) <= reach)) {
        Fail("RoundHalfEven(" + Shown(value) + ", 2) = " + Shown(rounded) + ", too far", format);
    }
    if (!SameDouble(again, rounded)) {
        Fail("RoundHalfEven(" + Shown(value) + ", 2) = " + Shown(rounded) + ", rounded again " + Shown(again), format);
    }
}

bool IsUsableDimension(const std::string& text, const NumberFormat& format) {
    const double value = ParseLeadingNumber(text, format);
    return IsNumericText(text, format) && !(value < 0) && std::isfinite(value);
}

std::string Shown(const FigureInputs& inputs) {
    return "a " + Shown(inputs[InputField::A]) + ", b " + Shown(inputs[InputField::B]) + ", h " +
           Shown(inputs[InputField::H]) + ", r " + Shown(inputs[InputField::R]);
}

// An accepted figure read only usable dimensions and gives results that are
// numbers in the format and not negative; a rejected one names every input it
// reads. Dimensions far from the range limits are never rejected. The outcome
// depends on nothing but the inputs the figure reads.
void CheckFigure(FigureKind figure, const FigureInputs& inputs, const NumberFormat& format) {
    const std::span<const InputField> fields = FigureInputFields(figure);
    const std::string figureName = kFigureNames[static_cast<std::size_t>(figure)] + (", " + Shown(inputs));
    const FigureOutcome outcome = ComputeFigure(figure, inputs, format);

    bool usable = true;
    bool moderate = true;
    for (const InputField field : fields) {
        usable = usable && IsUsableDimension(inputs[field], format);
        moderate = moderate && ParseLeadingNumber(inputs[field], format) <= 1e100;
    }

    if (const auto* accepted = std::get_if<Accepted>(&outcome)) {
        if (!usable) Fail(figureName + ": accepted an unusable dimension", format);
        for (const std::string& result : {accepted->area, accepted->perimeter}) {
            if (!IsNumericText(result, format) || result.starts_with('-')) {
                Fail(figureName + ": result " + Shown(result) + " not a non-negative number", format);
            }
        }
    } else {
        const auto& rejected = std::get<Rejected>(outcome);
        if (!std::ranges::equal(rejected.fieldsToClear, fields)) {
            Fail(figureName + ": the inputs to clear are not the ones the figure reads", format);
        }
        if (usable && moderate) Fail(figureName + ": rejected moderate usable dimensions", format);
    }

    if (ComputeFigure(figure, inputs, format) != outcome) Fail(figureName + ": a second call differs", format);
    FigureInputs others = inputs;
    for (const InputField field : kAllFields) {
        if (std::ranges::find(fields, field) == fields.end()) others[field] = "-1x";
    }
    if (ComputeFigure(figure, others, format) != outcome) {
        Fail(figureName + ": the outcome depends on an input the figure does not read", format);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const NumberFormat format{std::string(kSeparators[data[0] % 3])};
    const FigureKind figure = kFigures[(data[0] / 3) % 4];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // The boxes the figure reads first, then the others.
    std::vector<InputField> order(FigureInputFields(figure).begin(), FigureInputFields(figure).end());
    for (const InputField field : kAllFields) {
        if (std::ranges::find(order, field) == order.end()) order.push_back(field);
    }
    FigureInputs inputs;
    for (std::size_t i = 0; i < order.size() && !rest.empty(); ++i) {
        const std::size_t bar = i + 1 < order.size() ? rest.find('|') : std::string_view::npos;
        inputs[order[i]] = std::string(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }

    for (const std::string& text : inputs.texts) {
        CheckNumberText(text, format);
        const double value = ParseLeadingNumber(text, format);
        CheckTextOfNumber(value, format);
        CheckRounding(value, format);
    }

    std::uint64_t bits = 0;
    std::memcpy(&bits, data + 1, std::min<std::size_t>(size - 1, sizeof bits));
    double raw = 0;
    std::memcpy(&raw, &bits, sizeof raw);
    CheckTextOfNumber(raw, format);
    CheckRounding(raw, format);

    CheckFigure(figure, inputs, format);
    return 0;
}
