#pragma once

// A top-level window of one size, with a title and a close box but neither a
// minimise nor a maximise button, that keeps its one size through whatever
// states the window system puts it in, and closes on Alt+F4 where no window
// manager takes the key.

#include <QSize>
#include <QWidget>

namespace kalkuron {

class OneSizeWindow : public QWidget {
public:
    explicit OneSizeWindow(QSize size);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void KeepNormalState();
    void KeepOneSize();
    void FreeSize();

    QSize size_;
    bool watching_ = false;
    bool leaving_ = false;  // the normal state is to be asked for after the next paint
};

}  // namespace kalkuron
