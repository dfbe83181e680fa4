#pragma once

// The exact conversions of a double to and from text that the number rules
// are built on: std::from_chars and std::to_chars, or, where a standard
// library lacks them for double (emscripten's libc++), exact stand-ins from
// fast_float and {fmt}, chosen when the build is configured.

#include <charconv>

namespace kalkuron {

// std::from_chars(first, last, value) in the general format. A number beyond
// the range of a double may come back as std::from_chars gives it (the error
// result_out_of_range) or, from fast_float 3, as the correctly rounded
// infinity or zero with no error: callers treat both alike.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

// std::to_chars(first, last, value, std::chars_format::scientific, precision).
std::to_chars_result DoubleToScientific(char* first, char* last, double value, int precision);

}  // namespace kalkuron
