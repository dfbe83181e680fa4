#include "calc/double_chars.h"

#include <cstddef>

// The build defines these two when its standard library lacks the function.
#if KALKURON_FAST_FLOAT_FROM_CHARS
#include <fast_float/fast_float.h>
#endif
#if KALKURON_FMT_TO_CHARS
// {fmt} header-only, its format compiled, and without std::locale, which
// only the L specifier needs: the two together take the calculation's wasm
// to less than half.
#define FMT_HEADER_ONLY
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fmt/compile.h>
#endif

namespace kalkuron {

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if KALKURON_FAST_FLOAT_FROM_CHARS
    const fast_float::from_chars_result result = fast_float::from_chars(first, last, value);
    return {result.ptr, result.ec};
#else
    return std::from_chars(first, last, value);
#endif
}

std::to_chars_result DoubleToScientific(char* first, char* last, double value, int precision) {
#if KALKURON_FMT_TO_CHARS
    const auto room = static_cast<std::size_t>(last - first);
    const auto result = fmt::format_to_n(first, room, FMT_COMPILE("{:.{}e}"), value, precision);
    if (result.size > room) return {last, std::errc::value_too_large};
    return {result.out, std::errc{}};
#else
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#endif
}

}  // namespace kalkuron
