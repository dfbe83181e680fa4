#pragma once

// The window's colours, worked out from the system's.

#include <windows.h>

namespace kalkuron {

// The contrast of two colours by WCAG 2: from 1 (the same) to 21 (black on
// white).
double ContrastRatio(COLORREF a, COLORREF b);

// The window and its labels were designed on the system colour of inactive
// title text. A fresh Windows profile makes that colour black, on which the
// black captions would vanish: where they would not stand out at 4.5:1, the
// window takes the classic button grey instead.
COLORREF WindowColour(COLORREF inactiveTitleText, COLORREF captionText);

// The greyed text of the results, which must still be easy to read: the
// system's grey, darkened toward the text colour as far as it takes for a
// stroke that covers only 85 % of its darkest pixel, as thin strokes do, to
// stand out at 4.5:1 from the background.
COLORREF GreyedText(COLORREF grey, COLORREF text, COLORREF background);

}  // namespace kalkuron
