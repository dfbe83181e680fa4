#include "window/qt/one_size_window.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace kalkuron {

OneSizeWindow::OneSizeWindow(QSize size) : size_(size) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size_);
}

void OneSizeWindow::showEvent(QShowEvent* event) {
    if (!watching_) {
        watching_ = true;
        // A request for the maximised or full-screen state (the Wayland
        // title bar's maximise button makes one) reaches the compositor at
        // once, and Qt applies the answer before this widget hears of the new
        // state: the window must be free to take that size by then. (A state
        // the compositor imposes unasked, such as weston's Super+Shift+M,
        // gives no such notice.) A window system may also refuse the state
        // to a window of one size, as openbox does, and say nothing: the
        // window then takes its one size again after a while, long after any
        // window system would have answered.
        connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) return;
            FreeSize();
            QTimer::singleShot(2000, this, [this] { KeepNormalState(); });
        });
    }
    QWidget::showEvent(event);
}

void OneSizeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) KeepNormalState();
    QWidget::changeEvent(event);
}

// The window has one size, and an X11 window manager honours that. On
// Wayland, Qt's own title bar (drawn where the compositor leaves it to the
// program, as weston and GNOME do) has minimise and maximise buttons whatever
// the window's flags and size limits say, and weston ends a program whose
// window, in a maximised state it has granted, is not of the granted size.
// So while such a state lasts the window may take any size; then it asks for
// its normal state and, once there, takes its one size again. Full screen
// goes the same way, as Qt draws no title bar there, and so no close box.
// Minimising does no harm and is left alone.
void OneSizeWindow::KeepNormalState() {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        FreeSize();
        // Asked once the window has shown itself in the new state, which
        // weston otherwise takes for the old one and so ignores the request;
        // and asked of the window, not the widget: the widget takes the
        // normal state, and its size, when the window system grants it.
        QTimer::singleShot(0, this, [this] { windowHandle()->setWindowStates(Qt::WindowNoState); });
    } else if (minimumSize() != size_ || maximumSize() != size_) {
        setFixedSize(size_);
    }
}

void OneSizeWindow::FreeSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace kalkuron
