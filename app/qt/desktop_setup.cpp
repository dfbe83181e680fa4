#include "app/qt/desktop_setup.h"

#include <QApplication>
#include <QLocale>

#include "window/qt/accessibility.h"

namespace kalkuron {

// The application name is also what screen readers call the program, so it
// stays "Kalkuron"; the X11 window class follows it, and the desktop entry's
// StartupWMClass names that class.
void SetUpApplication() {
    QApplication::setApplicationName("Kalkuron");
    QApplication::setApplicationVersion(KALKURON_VERSION);
    QGuiApplication::setDesktopFileName("org.kalkuron.Kalkuron");
    InstallAccessibility();
}

NumberFormat UserNumberFormat() { return NumberFormat{QLocale::system().decimalPoint().toStdString()}; }

}  // namespace kalkuron
