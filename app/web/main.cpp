// Kalkuron in the browser: the page already shows the window; the program
// takes its events one at a time, in the order they came, for as long as
// the page is open.
#include <emscripten/val.h>

#include "app/web/browser_setup.h"
#include "window/web/form1.h"

int main() {
    using emscripten::val;
    kalkuron::Form1 window(kalkuron::BrowserNumberFormat());
    window.Load();
    for (;;) window.Deliver(val::module_property("nextEvent")().await().as<std::string>());
}
