#pragma once

// What a result box shows of a result too long for it.

#include <functional>
#include <string>
#include <string_view>

#include "calc/number_text.h"

namespace kalkuron {

// How wide a text is drawn, in the units of the box's width.
using TextWidth = std::function<int(std::string_view)>;

// The text a result box of the given width shows for a result written by
// NumberToText in the format: the result itself where it fits. Otherwise its
// size stays readable, every digit shown is a digit of the result as it
// stands (never rounded), and "…" marks where digits were left out:
// - fraction digits are cut from the end, then the separator with the last
//   of them: "1524138.39…", "1524138…";
// - an exponent result keeps its leading digits and its exponent:
//   "1.524…E+300", "1.5…E+300";
// - where not even the integer part and "…" fit, the integer part is written
//   in exponent form from its own leading digits: "9.99…E+09", "9…E+09".
// Where nothing fits, the narrowest of these; a result none of them makes
// narrower (a short one) stays as it is. The sign, the exponent and the
// separator are never cut apart.
std::string FitResult(std::string_view result, const NumberFormat& format, int width, const TextWidth& textWidth);

// What screen readers are told once a press of OBLICZ has written both
// results, whole: "Pole 4, Obwód 8".
std::string AnnouncedResults(const std::string& area, const std::string& perimeter);

}  // namespace kalkuron
