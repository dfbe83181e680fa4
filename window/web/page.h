#pragma once

// The page that holds the Kalkuron window: its 21 controls as HTML, built
// from the window's description, and their places, fonts and colours as
// CSS. The page is written when the program is built, as Load leaves the
// window, so that it shows, and takes typing, before the program has loaded.

#include <array>
#include <string>

#include "calc/figure_calculation.h"

namespace kalkuron {

// The window as Load leaves it.
struct PageStart {
    FigureKind selected = FigureKind::Square;
    std::array<bool, kAllInputFields.size()> inputsEnabled{};  // Text1..Text4
};

// The window's markup, for the page's body: the controls in focus order,
// the options and the info buttons within their frames, the notice that
// tells screen readers the results, and the message box.
std::string Form1Markup(const PageStart& start);

// Each control's place, size, font and colours, in pixels of the window at
// its own size, which the page draws as large as the screen allows, with its
// frames below the results on a screen much taller than wide; the reader's
// text settings make it larger, and widen a control for its caption.
std::string Form1Stylesheet();

}  // namespace kalkuron
