#pragma once

// How the window's description comes out on Windows' own controls: the
// window's styles, each control's class and style, the order the controls
// lie in, and their places and sizes at a resolution. The window is built
// from these, and so is the plain window its start is timed against.

#include <windows.h>

#include <vector>

#include "window/form1_description.h"

namespace kalkuron {

// Not WS_CLIPCHILDREN: the window paints the frames' background, which they leave to it.
inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// The ID of a control's window: its place in the focus order, from 100.
constexpr int ControlId(Control control) { return 100 + static_cast<int>(control); }

// The order the controls lie in, which is the dialog manager's focus order:
// the description's, but that a label lies just before the box it names,
// and the frames lie beneath all.
std::vector<const ControlDescription*> LyingOrder();

// Creates a control of the window, unplaced; the window creates them all in
// their lying order.
HWND CreateControl(HWND window, HINSTANCE instance, const ControlDescription& control);

// Puts a control in its place at a resolution, in its font there.
void PlaceControl(HWND window, const ControlDescription& control, HFONT font, int dpi);

// Sizes the window so that its client area is the description's at a
// resolution; at the suggested place, where one is given.
void SizeWindow(HWND window, UINT dpi, const RECT* suggested);

}  // namespace kalkuron
