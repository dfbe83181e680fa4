#include "app/web/browser_setup.h"

#include <emscripten/val.h>

#include <string>

namespace kalkuron {

using emscripten::val;

NumberFormat BrowserNumberFormat() {
    const val parts = val::global("Intl")["NumberFormat"].new_().call<val>("formatToParts", 1.5);
    const int count = parts["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (parts[i]["type"].as<std::string>() == "decimal") return NumberFormat{parts[i]["value"].as<std::string>()};
    }
    return {};
}

void KeepOffline() {
    const val workers = val::global("navigator")["serviceWorker"];
    if (!workers.isUndefined()) workers.call<val>("register", std::string("kalkuron-offline.js"));
}

}  // namespace kalkuron
