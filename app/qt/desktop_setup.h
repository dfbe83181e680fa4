#pragma once

// What the program sets up for its whole process, once, around its window.

#include "calc/number_text.h"

namespace kalkuron {

// Names the program to the desktop: "Kalkuron" to screen readers and as
// the X11 window class, and the desktop entry's name as the Wayland app id,
// so that docks match the window to its launcher and icon. Screen readers
// see the window as a window (a frame), not as a plain widget. Called once
// the QApplication exists and before the window is created.
void SetUpApplication();

// The number format of the user's locale. QLocale follows LC_ALL, LC_NUMERIC
// and LANG even where the C library lacks the locale.
NumberFormat UserNumberFormat();

}  // namespace kalkuron
