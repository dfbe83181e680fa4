#include "calc/figure_calculation.h"

#include <cmath>

namespace kalkuron {
namespace {

// The dimensions a figure reads; the ones it does not read stay 0.
struct Dimensions {
    double a = 0;
    double b = 0;
    double h = 0;
    double r = 0;
};

double& Slot(Dimensions& dimensions, InputField field) {
    switch (field) {
        case InputField::A: return dimensions.a;
        case InputField::B: return dimensions.b;
        case InputField::H: return dimensions.h;
        case InputField::R: return dimensions.r;
    }
    return dimensions.a;  // not reached: the switch names every field
}

struct FigureRule {
    std::array<InputField, 2> inputs;
    std::size_t inputCount;
    double (*area)(const Dimensions&);
    double (*perimeter)(const Dimensions&);
    bool roundedToTwoPlaces;
};

// The figure catalogue, one row per FigureKind in its order. The grouping of
// each formula is part of its result in double precision.
constexpr std::array<FigureRule, 4> kCatalogue{{
    {{InputField::A}, 1,
     [](const Dimensions& d) { return d.a * d.a; },
     [](const Dimensions& d) { return 4 * d.a; },
     false},
    {{InputField::A, InputField::B}, 2,
     [](const Dimensions& d) { return d.a * d.b; },
     [](const Dimensions& d) { return (2 * d.a) + (2 * d.b); },
     false},
    {{InputField::A, InputField::H}, 2,
     [](const Dimensions& d) { return (0.5 * d.a) * d.h; },
     [](const Dimensions& d) { return 3 * d.a; },
     false},
    {{InputField::R}, 1,
     [](const Dimensions& d) { return Pi * (d.r * d.r); },
     [](const Dimensions& d) { return (2 * Pi) * d.r; },
     true},
}};

const FigureRule& RuleOf(FigureKind figure) { return kCatalogue[static_cast<std::size_t>(figure)]; }

}  // namespace

std::span<const InputField> FigureInputFields(FigureKind figure) {
    const FigureRule& rule = RuleOf(figure);
    return {rule.inputs.data(), rule.inputCount};
}

FigureOutcome ComputeFigure(FigureKind figure, const FigureInputs& inputs, const NumberFormat& format) {
    const FigureRule& rule = RuleOf(figure);
    const std::span<const InputField> fields = FigureInputFields(figure);

    Dimensions dimensions;
    bool acceptable = true;
    for (const InputField field : fields) {
        const std::string& text = inputs[field];
        const double value = ParseLeadingNumber(text, format);
        Slot(dimensions, field) = value;
        // -0 is not below 0, so it passes as zero.
        if (!IsNumericText(text, format) || value < 0 || !std::isfinite(value)) acceptable = false;
    }

    if (acceptable) {
        double area = rule.area(dimensions);
        double perimeter = rule.perimeter(dimensions);
        if (rule.roundedToTwoPlaces) {
            area = RoundHalfEven(area, 2);
            perimeter = RoundHalfEven(perimeter, 2);
        }
        // A result beyond the range of a double is no answer to show.
        if (std::isfinite(area) && std::isfinite(perimeter)) {
            return Accepted{NumberToText(area, format), NumberToText(perimeter, format)};
        }
    }
    return Rejected{{fields.begin(), fields.end()}};
}

}  // namespace kalkuron
