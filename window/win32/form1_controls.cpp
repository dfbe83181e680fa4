#include "window/win32/form1_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "window/win32/wide_text.h"

namespace kalkuron {
namespace {

const wchar_t* ClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return WC_STATICW;
        case ControlKind::InputBox:
        case ControlKind::ResultBox: return WC_EDITW;
        case ControlKind::Frame:
        case ControlKind::Option:
        case ControlKind::Button: return WC_BUTTONW;
    }
    return WC_STATICW;
}

// Each control is a group of its own for the arrow keys, but for the
// options, which are one group from the first on. Only the selected option
// is a tab stop (the window marks it), so the group is one stop, on it.
DWORD StyleOf(const ControlDescription& control) {
    const DWORD child = WS_CHILD | WS_VISIBLE | (control.enabled ? 0 : WS_DISABLED);
    switch (control.kind) {
        case ControlKind::Label: return child | WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        case ControlKind::InputBox: return child | WS_GROUP | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        // The results are shown read-only: greyed, never focused or selected.
        case ControlKind::ResultBox: return child | WS_GROUP | ES_LEFT | ES_AUTOHSCROLL | ES_READONLY;
        case ControlKind::Frame: return child | WS_GROUP | BS_GROUPBOX;
        case ControlKind::Option:
            return child | (control.control == OptionOf(FigureKind::Square) ? WS_GROUP : 0) | BS_AUTORADIOBUTTON;
        case ControlKind::Button: return child | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
    }
    return child;
}

bool IsBox(const ControlDescription& control) {
    return control.kind == ControlKind::InputBox || control.kind == ControlKind::ResultBox;
}

// How wide a caption is drawn in a font.
int CaptionWidth(HWND window, HFONT font, const std::wstring& caption) {
    HDC dc = GetDC(window);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
    return static_cast<int>(size.cx);
}

}  // namespace

// A label lies just before the box it names, which is how screen readers
// name an edit box; the frames, which take no focus, lie beneath all.
std::vector<const ControlDescription*> LyingOrder() {
    const auto place = [](const ControlDescription& control) {
        if (control.kind == ControlKind::Frame) return 2 * kControlCount + static_cast<int>(control.control);
        if (control.names) return 2 * static_cast<int>(*control.names) - 1;
        return 2 * static_cast<int>(control.control);
    };
    std::vector<const ControlDescription*> order;
    for (const ControlDescription& control : Form1Controls()) order.push_back(&control);
    std::ranges::sort(order, {}, [&place](const ControlDescription* control) { return place(*control); });
    return order;
}

HWND CreateControl(HWND window, HINSTANCE instance, const ControlDescription& control) {
    return CreateWindowExW(IsBox(control) ? WS_EX_CLIENTEDGE : 0, ClassOf(control.kind), Widen(control.caption).c_str(),
                           StyleOf(control), 0, 0, 0, 0, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(control.control))), instance,
                           nullptr);
}

void PlaceControl(HWND window, const ControlDescription& control, HFONT font, int dpi) {
    const Pixels place = PixelsAt(control.place, dpi);
    const int width = control.kind == ControlKind::Label
                          ? LabelWidthAt(control, CaptionWidth(window, font, Widen(control.caption)), dpi)
                          : place.width;
    HWND item = GetDlgItem(window, ControlId(control.control));
    SetWindowPos(item, nullptr, place.left, place.top, width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void SizeWindow(HWND window, UINT dpi, const RECT* suggested) {
    const int dots = static_cast<int>(dpi);
    const SIZE client{PixelsAt(kForm1.clientWidth, dots), PixelsAt(kForm1.clientHeight, dots)};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi);
    SetWindowPos(window, nullptr, suggested != nullptr ? suggested->left : 0, suggested != nullptr ? suggested->top : 0,
                 frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (suggested != nullptr ? 0 : SWP_NOMOVE));
    // Where the frame is drawn at another dpi than the window's (before
    // per-monitor dpi, say), its size differs from the one worked out: the
    // client area is what must come out right.
    RECT actual;
    GetClientRect(window, &actual);
    if (actual.right != client.cx || actual.bottom != client.cy) {
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + client.cx - actual.right,
                     frame.bottom - frame.top + client.cy - actual.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
}

}  // namespace kalkuron
