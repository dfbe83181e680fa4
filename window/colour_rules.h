#pragma once

// The window's colours as rules, free of any toolkit: the contrast of two
// colours, the window's grey with its readable fallback, and the greyed text
// of the results that must still read.

#include <cstdint>
#include <optional>

namespace kalkuron {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The grey of the classic desktop scheme's inactive title text.
inline constexpr Rgb kClassicGrey{192, 192, 192};
// The labels' captions, where the desktop has no colour of its own for them.
inline constexpr Rgb kCaptionText{0, 0, 0};

// WCAG 2's relative luminance, from 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);

// WCAG 2's contrast of two colours: from 1 (the same) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// The window and its labels wear the system colour of inactive title text.
// Where the system has none, or where the captions would not stand out from
// it at 4.5:1 (a fresh Windows profile makes it black), they wear the classic
// grey instead.
Rgb WindowColour(std::optional<Rgb> inactiveTitleText, Rgb captionText);

// The colour of a result's greyed text: the toolkit's grey where it reads,
// else darkened toward the text colour, in steps of a hundredth of the way,
// only as far as it takes to read. Anti-aliasing paints a thin stroke (the
// comma above all) only partly into its darkest pixel, so a glyph shows
// fainter than its colour: the colour keeps 4.5:1 where a stroke covers only
// 85 % of its pixel. Where even the text colour does not, the text colour.
Rgb GreyedText(Rgb grey, Rgb text, Rgb background);

}  // namespace kalkuron
