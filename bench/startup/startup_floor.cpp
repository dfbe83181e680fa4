// The floor for Kalkuron's start-up: a bare Qt Widgets window of the same
// fixed size with the same 21 child controls at the same places, and nothing
// else: no logic, no fonts, palette or icon of its own. Whatever Kalkuron
// costs above this is its own doing; what this costs is Qt's.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "window/form1_description.h"

int main(int argc, char* argv[]) {
    using namespace kalkuron;
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle("Kalkuron floor");
    window.setFixedSize(PixelsAt(kForm1.clientWidth, 96), PixelsAt(kForm1.clientHeight, 96));

    // Created in the same order as Kalkuron's, frames behind the options.
    for (const ControlDescription& control : Form1Controls()) {
        const QString caption = QString::fromUtf8(control.caption);
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Label: widget = new QLabel(caption, &window); break;
            case ControlKind::InputBox:
            case ControlKind::ResultBox: widget = new QLineEdit(&window); break;
            case ControlKind::Frame: widget = new QGroupBox(caption, &window); break;
            case ControlKind::Option: widget = new QRadioButton(caption, &window); break;
            case ControlKind::Button: widget = new QPushButton(caption, &window); break;
        }
        const Pixels place = PixelsAt(control.place, 96);
        widget->setGeometry(place.left, place.top, place.width, place.height);
        if (control.kind == ControlKind::Frame) widget->lower();
    }

    window.show();
    return QApplication::exec();
}
