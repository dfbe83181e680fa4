#pragma once

// What the program takes from the browser, and asks of it, around its window.

#include "calc/number_text.h"

namespace kalkuron {

// The number format of the browser's language: a comma for Polish.
NumberFormat BrowserNumberFormat();

// Has the page kept for use offline, and installable, where the browser
// keeps pages (a secure origin: https, or this machine).
void KeepOffline();

}  // namespace kalkuron
