#include "window/qt/one_size_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

namespace kalkuron {

OneSizeWindow::OneSizeWindow(QSize size) : size_(size) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size_);
    // A kiosk shows the window full screen and will not let it leave, so
    // there is no title bar, and no close box; nor is there a window manager
    // to take Alt+F4, which then comes to the window itself.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this), &QShortcut::activated, this, &QWidget::close);
}

void OneSizeWindow::showEvent(QShowEvent* event) {
    if (!watching_) {
        watching_ = true;
        // A request for the maximised state (the Wayland title bar's
        // maximise button makes one) reaches the compositor at once, and Qt
        // applies the answer before this widget hears of the new state: the
        // window must be free to take that size by then. (A maximised state
        // the compositor imposes unasked, such as weston's Super+Shift+M,
        // gives no such notice.) A window system may also refuse the state
        // to a window of one size, as openbox does, and say nothing: the
        // window then takes its one size again after a while, long after any
        // window system would have answered.
        connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state != Qt::WindowMaximized) return;
            FreeSize();
            QTimer::singleShot(2000, this, [this] { KeepNormalState(); });
        });
        if (QGuiApplication::platformName().startsWith("wayland")) {
            for (auto changed : {&QWindow::widthChanged, &QWindow::heightChanged}) {
                connect(windowHandle(), changed, this, &OneSizeWindow::KeepOneSize, Qt::QueuedConnection);
            }
        }
    }
    QWidget::showEvent(event);
}

void OneSizeWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) KeepNormalState();
    QWidget::changeEvent(event);
}

// Asks at once to leave a maximised or full-screen state for the normal one at
// the one size; while maximised, the window takes the size given, as weston requires.
void OneSizeWindow::KeepNormalState() {
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) return;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        if (state & Qt::WindowMaximized) FreeSize();
        leaving_ = true;
        update();
    } else if (minimumSize() != size_ || maximumSize() != size_) {
        setFixedSize(size_);
    }
}

// xdg-shell makes the size a compositor gives a window a hint in the normal
// and tiled states and a limit in full screen: only the maximised state's is
// binding. Qt 6.4's Wayland plugin kept the window within its size limits
// and so declined the others by itself; Qt 6.8's gives the window whatever
// size comes, so the window declines it once Qt has answered the compositor
// and the widget has heard of the state that came with the size. The window,
// not the widget, is looked at and resized: the widget may miss a size its
// window held only for a moment, and a widget resized in full screen believes
// it has left the state. On X11 the window manager, not the window, has the
// last word on a size, and honours the window's limits.
void OneSizeWindow::KeepOneSize() {
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) || windowHandle()->size() == size_) return;
    windowHandle()->resize(size_);
}

// The normal state is asked for once the window has shown itself in the new
// state (its frame goes out after this paint): weston takes a request that
// comes sooner for one about the old state, which it ignores. It is asked of
// the window, not the widget: the widget takes the normal state, and its
// size, when the window system grants it.
void OneSizeWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!leaving_) return;
    leaving_ = false;
    QTimer::singleShot(0, this, [this] { windowHandle()->setWindowStates(Qt::WindowNoState); });
}

void OneSizeWindow::FreeSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace kalkuron
