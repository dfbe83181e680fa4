#pragma once

// The window's fonts and icons at one resolution: made anew whenever the
// window moves to a monitor of another dpi.

#include <windows.h>

#include <array>
#include <memory>
#include <type_traits>

#include "window/form1_description.h"

namespace kalkuron {

// The font of a role at a resolution: the system's message font for Dialog,
// else the face bold at its points, in the Central European character set.
// The caller deletes it.
HFONT CreateRoleFont(FontRole role, UINT dpi);

class DpiResources {
public:
    DpiResources(HINSTANCE instance, UINT dpi);

    HFONT Font(FontRole role) const { return fonts_[static_cast<std::size_t>(role)].get(); }
    HICON BigIcon() const { return bigIcon_.get(); }
    HICON SmallIcon() const { return smallIcon_.get(); }

private:
    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    struct IconDeleter {
        void operator()(HICON icon) const { DestroyIcon(icon); }
    };
    using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    std::array<OwnedFont, 5> fonts_;
    OwnedIcon bigIcon_;
    OwnedIcon smallIcon_;
};

}  // namespace kalkuron
