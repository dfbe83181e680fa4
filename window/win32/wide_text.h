#pragma once

// Windows speaks UTF-16 at its API; the calculation and the logic speak UTF-8.

#include <string>
#include <string_view>

namespace kalkuron {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace kalkuron
