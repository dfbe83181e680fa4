#pragma once

// What the program takes from the system around its window.

#include "calc/number_text.h"

namespace kalkuron {

// The number format of the user's locale, as set in Windows' regional
// settings (a user may set any decimal separator there).
NumberFormat UserNumberFormat();

}  // namespace kalkuron
