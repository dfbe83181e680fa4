/*
 * Takes the decimal separator of the user's first language from the built-in table, and asks Intl
 * only when the table has no answer.
 */
#include "app/web/browser_setup.h"

#include <emscripten/val.h>

#include <string>

#include "app/web/decimal_separators.h"

namespace kalkuron {

using emscripten::val;

NumberFormat BrowserNumberFormat() {
    const val navigator = val::global("navigator");
    const val languages = navigator["languages"];
    const val language = languages["length"].as<int>() > 0 ? languages[0] : navigator["language"];
    if (const auto separator = KnownDecimalSeparator(language.as<std::string>())) return NumberFormat{*separator};
    // 1.5 has a fraction, so its parts include the separator, which the loop picks out by its
    // type, "decimal".
    const val parts = val::global("Intl")["NumberFormat"].new_(language).call<val>("formatToParts", 1.5);
    const int count = parts["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (parts[i]["type"].as<std::string>() == "decimal") return NumberFormat{parts[i]["value"].as<std::string>()};
    }
    return {};
}

}  // namespace kalkuron
