#include "calc/figure_calculation.h"

#include <cmath>
#include <initializer_list>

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

// The inputs a figure reads, in the order it reads them; each at most once.
class InputList {
public:
    constexpr InputList(std::initializer_list<InputField> fields) {
        for (const InputField field : fields) fields_[count_++] = field;
    }
    constexpr std::span<const InputField> Fields() const { return {fields_.data(), count_}; }

private:
    std::array<InputField, kAllInputFields.size()> fields_{};
    std::size_t count_ = 0;
};

struct FigureRule {
    FigureKind figure;
    InputList inputs;
    double (*area)(const Dimensions&);
    double (*perimeter)(const Dimensions&);
    bool roundedToTwoPlaces;
};

// The figure catalogue, one row per figure in the order of kAllFigures. The
// grouping of each formula is part of its result in double precision.
constexpr std::array<FigureRule, kAllFigures.size()> kCatalogue{{
    {FigureKind::Square,
     {InputField::A},
     [](const Dimensions& d) { return d.a * d.a; },
     [](const Dimensions& d) { return 4 * d.a; },
     false},
    {FigureKind::Rectangle,
     {InputField::A, InputField::B},
     [](const Dimensions& d) { return d.a * d.b; },
     [](const Dimensions& d) { return (2 * d.a) + (2 * d.b); },
     false},
    {FigureKind::Triangle,
     {InputField::A, InputField::H},
     [](const Dimensions& d) { return (0.5 * d.a) * d.h; },
     [](const Dimensions& d) { return 3 * d.a; },
     false},
    {FigureKind::Circle,
     {InputField::R},
     [](const Dimensions& d) { return Pi * (d.r * d.r); },
     [](const Dimensions& d) { return (2 * Pi) * d.r; },
     true},
}};

// A row, a figure and an input are found by their place in their enum.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kAllFigures.size(); ++i) {
        if (static_cast<std::size_t>(kAllFigures[i]) != i || kCatalogue[i].figure != kAllFigures[i]) return false;
    }
    for (std::size_t i = 0; i < kAllInputFields.size(); ++i) {
        if (static_cast<std::size_t>(kAllInputFields[i]) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder(), "kAllFigures, kAllInputFields and the catalogue follow the order of their enums");

constexpr bool EachInputReadOnce() {
    for (const FigureRule& rule : kCatalogue) {
        const std::span<const InputField> fields = rule.inputs.Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (fields[i] == fields[j]) return false;
            }
        }
    }
    return true;
}
static_assert(EachInputReadOnce(), "a figure reads each of its inputs once");

const FigureRule& RuleOf(FigureKind figure) { return kCatalogue[static_cast<std::size_t>(figure)]; }

}  // namespace

std::span<const InputField> FigureInputFields(FigureKind figure) { return RuleOf(figure).inputs.Fields(); }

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
