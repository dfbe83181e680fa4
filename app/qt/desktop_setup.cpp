#include "app/qt/desktop_setup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLocale>

#include "window/qt/form1.h"

namespace kalkuron {
namespace {

QAccessibleInterface* AccessibleWindow(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<Form1*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The window's notice of new results; Qt 6.8 announces them instead.
    if (object->objectName() == "Notice" && dynamic_cast<Form1*>(object->parent()) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
#endif
    return nullptr;
}

}  // namespace

// The application name is also what screen readers call the program, so it
// stays "Kalkuron"; the X11 window class follows it, and the desktop entry's
// StartupWMClass names that class.
void SetUpApplication() {
    QApplication::setApplicationName("Kalkuron");
    QApplication::setApplicationVersion(KALKURON_VERSION);
    QGuiApplication::setDesktopFileName("org.kalkuron.Kalkuron");
    QAccessible::installFactory(AccessibleWindow);
}

NumberFormat UserNumberFormat() { return NumberFormat{QLocale::system().decimalPoint().toStdString()}; }

}  // namespace kalkuron
