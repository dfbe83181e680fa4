#pragma once

// What the program takes from the browser around its window.

#include "calc/number_text.h"

namespace kalkuron {

// The number format of the language the user prefers first for pages (a
// comma for Polish), whatever the language of the browser's own menus.
NumberFormat BrowserNumberFormat();

}  // namespace kalkuron
