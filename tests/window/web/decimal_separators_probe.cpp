// The page's table of decimal separators, for a browser test to set against
// the browser's own Intl.NumberFormat: knownDecimalSeparator(tag) gives the
// table's separator for a language tag, or "" where the page asks Intl.
#include <emscripten/bind.h>

#include <string>

#include "app/web/decimal_separators.h"

namespace {

std::string KnownDecimalSeparator(const std::string& languageTag) {
    return std::string(kalkuron::KnownDecimalSeparator(languageTag).value_or(""));
}

}  // namespace

EMSCRIPTEN_BINDINGS(decimal_separators) { emscripten::function("knownDecimalSeparator", &KnownDecimalSeparator); }
