#include "app/win32/desktop_setup.h"

#include <windows.h>

#include <string>

#include "window/win32/wide_text.h"

namespace kalkuron {

NumberFormat UserNumberFormat() {
    // LOCALE_SDECIMAL holds at most four characters and the terminator.
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0) return {};
    return NumberFormat{Narrow(separator)};
}

}  // namespace kalkuron
