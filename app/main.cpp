/*
 * Names the Qt program and installs its accessibility factory before the window is created, then
 * runs the event loop until it ends.
 */
#include <QAccessible>
#include <QApplication>

#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kalkuron::NameApplication();
    QAccessible::installFactory(kalkuron::AccessibleWindow);

    kalkuron::Form1 window(kalkuron::UserNumberFormat());
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
