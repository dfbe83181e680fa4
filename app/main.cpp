#include <QApplication>
#include <QLocale>

#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kalkuron");
    QApplication::setApplicationVersion(KALKURON_VERSION);

    // The user's number format, read once: QLocale follows LC_ALL,
    // LC_NUMERIC and LANG even where the C library lacks the locale.
    kalkuron::Form1 window(kalkuron::NumberFormat{QLocale::system().decimalPoint().toStdString()});
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
