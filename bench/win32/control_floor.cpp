// The fair floor of the Windows program's start: the same window with the
// same 21 controls, built from the same description in the same classes,
// styles, fonts, places and lying order, under the same manifest, and
// nothing else: no logic, no painting of its own, no icon. What Kalkuron
// costs above this is its own doing; what this costs is Windows' (or
// Wine's) for such a window.
#include <windows.h>

#include <array>

#include "bench/win32/floor_window.h"
#include "window/form1_description.h"
#include "window/win32/dpi_resources.h"
#include "window/win32/form1_controls.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    using namespace kalkuron;
    RegisterFloorClass(instance, L"KalkuronControlFloor");
    HWND window = CreateWindowExW(kWindowExStyle, L"KalkuronControlFloor", L"Kalkuron control floor", kWindowStyle,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    for (const ControlDescription* control : LyingOrder()) CreateControl(window, instance, *control);
    const UINT dpi = GetDpiForWindow(window);
    std::array<HFONT, 5> fonts{};
    for (const ControlDescription& control : Form1Controls()) {
        HFONT& font = fonts[static_cast<std::size_t>(control.font)];
        if (font == nullptr) font = CreateRoleFont(control.font, dpi);
        PlaceControl(window, control, font, static_cast<int>(dpi));
    }
    SizeWindow(window, dpi, nullptr);

    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (HFONT font : fonts) DeleteObject(font);
    return static_cast<int>(message.wParam);
}
