/*
 * Sets up the process before its window is created, then lets Qt's event loop decide the exit
 * code.
 */
#include <QApplication>

#include "app/qt/desktop_setup.h"
#include "window/qt/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kalkuron::SetUpApplication();

    kalkuron::Form1 window(kalkuron::UserNumberFormat());
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
