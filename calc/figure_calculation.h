#pragma once

// The figures the calculator knows, and the computation of one figure's area
// and perimeter from the texts of the input boxes.

#include <array>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "calc/number_text.h"

namespace kalkuron {

enum class FigureKind { Square, Rectangle, Triangle, Circle };

// Every figure, in the order of FigureKind and of the options that choose
// them: whatever walks the figures walks this list.
inline constexpr std::array kAllFigures{FigureKind::Square, FigureKind::Rectangle, FigureKind::Triangle,
                                        FigureKind::Circle};

// The dimensions a figure can ask for: the sides a and b, the height h and
// the radius r.
enum class InputField { A, B, H, R };

// Every input, in the order of InputField and of the boxes Text1..Text4.
inline constexpr std::array kAllInputFields{InputField::A, InputField::B, InputField::H, InputField::R};

// Deliberately 15 significant digits, not the double nearest to pi: the
// circle's results are defined with this value.
inline constexpr double Pi = 3.14159265358979;

// The input texts, one per InputField, exactly as the boxes hold them.
struct FigureInputs {
    std::array<std::string, kAllInputFields.size()> texts;

    std::string& operator[](InputField field) { return texts[static_cast<std::size_t>(field)]; }
    const std::string& operator[](InputField field) const { return texts[static_cast<std::size_t>(field)]; }
};

struct Accepted {
    std::string area;
    std::string perimeter;
    bool operator==(const Accepted&) const = default;
};

// The inputs to empty: every input the figure reads, in the order it reads them.
struct Rejected {
    std::vector<InputField> fieldsToClear;
    bool operator==(const Rejected&) const = default;
};

using FigureOutcome = std::variant<Accepted, Rejected>;

// The inputs a figure reads, in the order it reads them.
std::span<const InputField> FigureInputFields(FigureKind figure);

// Rejects a figure when one of its texts is not a number in the format, is
// negative, or when a value or result lies beyond the range of a double;
// otherwise gives the area and perimeter as texts in the format.
FigureOutcome ComputeFigure(FigureKind figure, const FigureInputs& inputs, const NumberFormat& format = {});

}  // namespace kalkuron
