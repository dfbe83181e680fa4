#include "window/win32/classic_look.h"

#include <algorithm>
#include <cmath>

namespace kalkuron {
namespace {

double RelativeLuminance(COLORREF colour) {
    const auto linear = [](BYTE channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
           0.0722 * linear(GetBValue(colour));
}

// In whole steps of 8 bits a channel, as the screen shows it.
COLORREF Mix(COLORREF from, COLORREF to, double share) {
    const auto channel = [share](BYTE a, BYTE b) { return static_cast<BYTE>(std::lround(a + (b - a) * share)); };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    const auto [darker, lighter] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

COLORREF WindowColour(COLORREF inactiveTitleText, COLORREF captionText) {
    return ContrastRatio(inactiveTitleText, captionText) >= 4.5 ? inactiveTitleText : RGB(192, 192, 192);
}

COLORREF GreyedText(COLORREF grey, COLORREF text, COLORREF background) {
    constexpr int kSteps = 32;
    for (int step = 0; step < kSteps; ++step) {
        const COLORREF candidate = Mix(grey, text, static_cast<double>(step) / kSteps);
        if (ContrastRatio(Mix(background, candidate, 0.85), background) >= 4.5) return candidate;
    }
    return text;
}

}  // namespace kalkuron
