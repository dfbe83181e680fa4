#pragma once

// What a result box shows of a result too long for it.

#include <functional>
#include <string>
#include <string_view>

namespace kalkuron {

// How wide a text is drawn, in the units of the box's width.
using TextWidth = std::function<int(std::string_view)>;

// The text a result box of the given width shows for a result: the result
// itself where it fits; else its leading digits, "…", and its last digits
// with the whole exponent ("1.5241…2387E+300"), as many digits as fit, the
// leading ones first. Where not even one digit a side fits, the narrowest
// such text. Never cuts a character of the result apart: the decimal
// separator may be a character of several bytes.
std::string FitResult(std::string_view result, int width, const TextWidth& textWidth);

// What screen readers are told once a press of OBLICZ has written both
// results, whole: "Pole 4, Obwód 8".
std::string AnnouncedResults(const std::string& area, const std::string& perimeter);

}  // namespace kalkuron
