/*
 * Colours and paints the window with GDI and shortens results to their boxes. TakeSystemColours
 * must run before the painting methods, which use the colours and the brush it stores. ShownResult
 * works out the text that fits a box, and PaintResult draws such a text with the same font and
 * rectangle.
 */
#include "window/win32/classic_look.h"

#include "window/result_text.h"
#include "window/win32/wide_text.h"

namespace kalkuron {

COLORREF ToColorref(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

Rgb ToRgb(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

void ClassicLook::TakeSystemColours() {
    const Rgb captionText = ToRgb(GetSysColor(COLOR_BTNTEXT));
    window_ = ToColorref(WindowColour(ToRgb(GetSysColor(COLOR_INACTIVECAPTIONTEXT)), captionText));
    // Made from window_, so the brush behind a label matches the background colour ColourLabel
    // sets for its text.
    windowBrush_.reset(CreateSolidBrush(window_));
    result_ = ToColorref(
        GreyedText(ToRgb(GetSysColor(COLOR_GRAYTEXT)), captionText, ToRgb(GetSysColor(COLOR_BTNFACE))));
}

HBRUSH ClassicLook::ColourLabel(HDC dc) const {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, window_);
    return windowBrush_.get();
}

void ClassicLook::PaintBackground(HWND window, std::span<const HWND> frames, HDC dc) const {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, windowBrush_.get());
    for (HWND frame : frames) {
        RECT area;
        GetWindowRect(frame, &area);
        // From screen to client coordinates; the RECT is passed as its two corner points.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    }
}

void ClassicLook::PaintResult(HWND box, HDC dc, const std::wstring& shown) const {
    RECT client;
    GetClientRect(box, &client);
    // The parent may change the DC's colours while answering, so the text colour is set only
    // afterwards.
    const auto background = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(box), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
    FillRect(dc, &client, background);
    RECT text;
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SetTextColor(dc, result_);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    SelectObject(dc, oldFont);
}

std::wstring ShownResult(HWND box, const NumberFormat& format) {
    // One more than the length, for the terminating null: 9 characters need 10. The resize below
    // then keeps only what was copied.
    std::wstring whole(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    whole.resize(static_cast<std::size_t>(GetWindowTextW(box, whole.data(), static_cast<int>(whole.size()))));
    if (whole.empty()) return whole;  // nothing to measure
    RECT area;
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(box);
    // A DC from GetDC starts with the system font, which would give widths other than those drawn.
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const auto width = [dc](std::wstring_view text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const int room = static_cast<int>(area.right - area.left);
    std::wstring shown = whole;
    // A text exactly as wide as the room stays whole.
    if (width(whole) > room) {
        // FitResult works on narrow text, so each candidate is widened again to be measured.
        shown = Widen(
            FitResult(Narrow(whole), format, room, [&width](std::string_view part) { return width(Widen(part)); }));
    }
    SelectObject(dc, oldFont);
    ReleaseDC(box, dc);
    return shown;
}

}  // namespace kalkuron
