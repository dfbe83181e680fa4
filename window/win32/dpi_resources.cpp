/*
 * Turns a dpi into font and icon handles: CreateRoleFont picks one of two font makers by role, and
 * the constructor hands every handle to an owner that frees it.
 */
#include "window/win32/dpi_resources.h"

#include "window/win32/resources.h"
#include "window/win32/wide_text.h"

namespace kalkuron {
namespace {

HFONT BoldFont(const FontDescription& description, UINT dpi) {
    LOGFONTW font{};
    // Negative asks for the height of the characters without internal leading: 13 pixels become
    // -13, while +13 would mean the whole cell.
    font.lfHeight = -FontPixelsAt(description.points, static_cast<int>(dpi));
    font.lfWeight = FW_BOLD;
    font.lfCharSet = EASTEUROPE_CHARSET;  // the captions hold ą, ó and ł
    const std::wstring face = Widen(description.face);
    // copy adds no terminator: stopping at 31 characters leaves the zeroed last one to end the
    // name.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// The font of the system's own dialogs and message boxes, at the window's dpi.
HFONT DialogFontAt(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HICON IconAt(HINSTANCE instance, int metric, UINT dpi) {
    const int size = GetSystemMetricsForDpi(metric, dpi);
    // Without LR_SHARED the icon is the caller's own, so DestroyIcon may free it.
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(KALKURON_ICON), IMAGE_ICON, size, size, 0));
}

}  // namespace

HFONT CreateRoleFont(FontRole role, UINT dpi) {
    return role == FontRole::Dialog ? DialogFontAt(dpi) : BoldFont(Describe(role), dpi);
}

DpiResources::DpiResources(HINSTANCE instance, UINT dpi)
    : bigIcon_(IconAt(instance, SM_CXICON, dpi)), smallIcon_(IconAt(instance, SM_CXSMICON, dpi)) {
    for (const FontRole role :
         {FontRole::Dialog, FontRole::Label, FontRole::ResultLabel, FontRole::Group, FontRole::Compute}) {
        // The role's value is the index, as in Font, so it must stay below 5.
        fonts_[static_cast<std::size_t>(role)].reset(CreateRoleFont(role, dpi));
    }
}

}  // namespace kalkuron
