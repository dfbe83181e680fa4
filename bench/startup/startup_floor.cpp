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

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle("Kalkuron floor");
    window.setFixedSize(350, 303);

    // Created in the same order as Kalkuron's, frames behind the options.
    const auto label = [&window](const char* text, QRect geometry) { (new QLabel(text, &window))->setGeometry(geometry); };
    const auto box = [&window](QRect geometry) { (new QLineEdit(&window))->setGeometry(geometry); };
    const auto frame = [&window](const char* text, QRect geometry) {
        auto* group = new QGroupBox(text, &window);
        group->setGeometry(geometry);
        group->lower();
    };
    const auto option = [&window](const char* text, QRect geometry) {
        (new QRadioButton(text, &window))->setGeometry(geometry);
    };
    const auto button = [&window](const char* text, QRect geometry) {
        (new QPushButton(text, &window))->setGeometry(geometry);
    };

    label("a:", {48, 48, 17, 17});
    box({64, 48, 81, 19});
    label("b:", {48, 72, 17, 17});
    box({64, 72, 81, 19});
    label("h:", {48, 96, 9, 17});
    box({64, 96, 81, 19});
    label("r:", {48, 120, 17, 17});
    box({64, 120, 81, 19});
    box({88, 176, 81, 19});
    label("Pole :", {40, 176, 41, 17});
    label("Obwód :", {24, 200, 65, 17});
    box({88, 200, 81, 19});
    frame("Kalkuron", {200, 40, 113, 121});
    option("kwadrat", {216, 56, 81, 17});
    option("prostokąt", {216, 80, 81, 17});
    option("trójkąt", {216, 104, 81, 17});
    option("koło", {216, 128, 81, 17});
    frame("Info", {200, 168, 113, 81});
    button("o programie", {216, 192, 81, 17});
    button("o autorze", {216, 216, 81, 17});
    button("OBLICZ", {40, 248, 137, 33});

    window.show();
    return QApplication::exec();
}
