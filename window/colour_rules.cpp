/*
 * Chooses colours by measured contrast. Luminance feeds the contrast ratio, and both choosers
 * accept a colour at 4.5 or more, each with a fallback that is returned without a further test.
 * Nothing is kept between calls.
 */
#include "window/colour_rules.h"

#include <algorithm>
#include <cmath>

namespace kalkuron {
namespace {

// In whole steps of 8 bits a channel, as the screen shows it: a contrast
// judged on finer values than those is not the one the user sees.
Rgb Mix(Rgb from, Rgb to, double share) {
    // The subtraction is done in int, so a darker target gives a negative step; share must lie
    // between 0 and 1 to keep the result within a byte.
    const auto channel = [share](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    // std::minmax returns references here, so both luminances need names that outlive the call.
    const auto [darker, lighter] = std::minmax(first, second);
    return (lighter + 0.05) / (darker + 0.05);
}

Rgb WindowColour(std::optional<Rgb> inactiveTitleText, Rgb captionText) {
    return inactiveTitleText && ContrastRatio(*inactiveTitleText, captionText) >= 4.5 ? *inactiveTitleText
                                                                                      : kClassicGrey;
}

Rgb GreyedText(Rgb grey, Rgb text, Rgb background) {
    constexpr double kFaintestStroke = 0.85;
    for (int percent = 0; percent <= 100; ++percent) {
        const Rgb greyed = Mix(grey, text, percent / 100.0);
        // The first match is the one nearest to grey. A black stroke on white is judged as 255 -
        // 255 * 0.85 = 38.25, rounded to 38.
        if (ContrastRatio(Mix(background, greyed, kFaintestStroke), background) >= 4.5) return greyed;
    }
    return text;
}

}  // namespace kalkuron
