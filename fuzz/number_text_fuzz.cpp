// Fuzzes the number texts and the figure computation against the exact
// reference (tests/reference, on MPFR) and against properties that hold for
// every input, not only against crashes.
//
// How an input is read:
//   byte 0    the number format and the figure. byte % 3 picks the decimal
//             separator (".", ",", "\u066B"), byte / 3 the figure, counted
//             round kAllFigures from '0'. The digits make readable seeds:
//             '0' '1' '2' are a square with each separator in turn, '3' '4'
//             '5' a rectangle, '6' '7' '8' a triangle, '9' ':' ';' a circle.
//   the rest  the text. Split at '|' it fills the four input boxes: first the
//             ones the figure reads, in the order it reads them, then the
//             others; the last box takes whatever remains, '|' included.
//             Its first 8 bytes, zero-padded, are also taken as a double.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/figure_calculation.h"
#include "calc/number_text.h"
#include "tests/reference/exact_reference.h"

namespace {

using namespace kalkuron;

constexpr std::array<std::string_view, 3> kSeparators{".", ",", "\u066B"};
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
                 Shown(format.DecimalSeparator()).c_str());
    std::abort();
}

bool SameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Both readings of a text are the exact reference's.
void CheckNumberText(std::string_view text, const NumberFormat& format) {
    const bool numeric = IsNumericText(text, format);
    if (numeric != reference::IsNumericText(text, format.DecimalSeparator())) {
        Fail("IsNumericText " + Shown(text) + " is " + (numeric ? "true" : "false") + ", exactly the other", format);
    }
    const double value = ParseLeadingNumber(text, format);
    const double expected = reference::ParseLeadingNumber(text, format.DecimalSeparator());
    if (!SameDouble(value, expected)) {
        Fail("ParseLeadingNumber " + Shown(text) + " = " + Shown(value) + ", exactly " + Shown(expected), format);
    }
}

// The text of a number is the reference's, and a finite one is numeric.
void CheckTextOfNumber(double value, const NumberFormat& format) {
    const std::string text = NumberToText(value, format);
    const std::string expected = reference::NumberToText(value, format.DecimalSeparator());
    if (text != expected) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", exactly " + Shown(expected), format);
    }
    if (std::isfinite(value) && !IsNumericText(text, format)) {
        Fail("NumberToText " + Shown(value) + " = " + Shown(text) + ", not numeric", format);
    }
}

// Rounding to two places is the reference's, and a rounded value stays put.
// A value that rounds to zero may keep its sign or not: both read "0".
void CheckRounding(double value, const NumberFormat& format) {
    const double rounded = RoundHalfEven(value, 2);
    const double expected = reference::RoundHalfEven(value, 2);
    if (!(rounded == expected || (std::isnan(rounded) && std::isnan(expected)))) {
        Fail("RoundHalfEven(" + Shown(value) + ", 2) = " + Shown(rounded) + ", exactly " + Shown(expected), format);
    }
    if (std::isfinite(value) && !SameDouble(RoundHalfEven(rounded, 2), rounded)) {
        Fail("RoundHalfEven(" + Shown(value) + ", 2) = " + Shown(rounded) + " moves when rounded again", format);
    }
}

std::string Shown(const FigureInputs& inputs) {
    return "a " + Shown(inputs[InputField::A]) + ", b " + Shown(inputs[InputField::B]) + ", h " +
           Shown(inputs[InputField::H]) + ", r " + Shown(inputs[InputField::R]);
}

// The outcome is the reference's; a rejected one names every input the
// figure reads. It depends on nothing but those inputs.
void CheckFigure(FigureKind figure, const FigureInputs& inputs, const NumberFormat& format) {
    const std::span<const InputField> fields = FigureInputFields(figure);
    const std::string figureName = "figure " + std::to_string(static_cast<int>(figure)) + ", " + Shown(inputs);
    const FigureOutcome outcome = ComputeFigure(figure, inputs, format);
    const reference::Outcome expected = reference::ComputeFigure(static_cast<reference::Figure>(figure), inputs.texts,
                                                                 format.DecimalSeparator());

    if (const auto* accepted = std::get_if<Accepted>(&outcome)) {
        if (!expected.accepted) Fail(figureName + ": accepted, exactly rejected", format);
        if (accepted->area != expected.area || accepted->perimeter != expected.perimeter) {
            Fail(figureName + ": gives " + Shown(accepted->area) + " and " + Shown(accepted->perimeter) + ", exactly " +
                     Shown(expected.area) + " and " + Shown(expected.perimeter),
                 format);
        }
    } else {
        if (expected.accepted) {
            Fail(figureName + ": rejected, exactly " + Shown(expected.area) + " and " + Shown(expected.perimeter),
                 format);
        }
        if (!std::ranges::equal(std::get<Rejected>(outcome).fieldsToClear, fields)) {
            Fail(figureName + ": the inputs to clear are not the ones the figure reads", format);
        }
    }

    if (ComputeFigure(figure, inputs, format) != outcome) Fail(figureName + ": a second call differs", format);
    FigureInputs others = inputs;
    for (const InputField field : kAllInputFields) {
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
    constexpr std::size_t kFigureCount = kAllFigures.size();
    const FigureKind figure = kAllFigures[(data[0] / 3 + kFigureCount - ('0' / 3) % kFigureCount) % kFigureCount];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // The boxes the figure reads first, then the others.
    const std::span<const InputField> reads = FigureInputFields(figure);
    std::vector<InputField> order(reads.begin(), reads.end());
    for (const InputField field : kAllInputFields) {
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
