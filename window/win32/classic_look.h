#pragma once

// The window's look on Windows' own controls: its colours, worked out from
// the system's by the window's colour rules, the background it paints under
// its labels and frames, and the results, which it paints itself so that
// their greyed text reads and a long result shows shortened.

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "calc/number_text.h"
#include "window/colour_rules.h"

namespace kalkuron {

COLORREF ToColorref(Rgb colour);
Rgb ToRgb(COLORREF colour);

class ClassicLook {
public:
    // The colours of the system as it is; TakeSystemColours again when they change.
    ClassicLook() { TakeSystemColours(); }
    void TakeSystemColours();

    // A label's colours, for WM_CTLCOLORSTATIC: the captions in the system's
    // text colour on the window's.
    HBRUSH ColourLabel(HDC dc) const;
    // The window in its colour, and the frames, with all they hold, on the
    // colour of buttons: the frames leave their background to the window.
    void PaintBackground(HWND window, std::span<const HWND> frames, HDC dc) const;
    // A result box as a disabled box paints itself, on the background its
    // window gives it, only in a grey that reads, showing what ShownResult gives.
    void PaintResult(HWND box, HDC dc, const std::wstring& shown) const;

private:
    struct BrushDeleter {
        void operator()(HBRUSH brush) const { DeleteObject(brush); }
    };

    COLORREF window_ = 0;
    COLORREF result_ = 0;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, BrushDeleter> windowBrush_;
};

// What a result box shows of its text, written in the format, in its font
// and width: the text as it is where it fits, else shortened by FitResult.
std::wstring ShownResult(HWND box, const NumberFormat& format);

}  // namespace kalkuron
