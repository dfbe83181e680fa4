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

}  // namespace

double ContrastRatio(COLORREF a, COLORREF b) {
    const auto [darker, lighter] = std::minmax({RelativeLuminance(a), RelativeLuminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

COLORREF WindowColour(COLORREF inactiveTitleText, COLORREF captionText) {
    return ContrastRatio(inactiveTitleText, captionText) >= 4.5 ? inactiveTitleText : RGB(192, 192, 192);
}

}  // namespace kalkuron
