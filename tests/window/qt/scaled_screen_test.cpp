// Runs on a screen scaled by two (QT_SCALE_FACTOR=2), as on a HiDPI desktop.
#include <QScreen>
#include <QWindow>

#include "tests/window/qt/window_driver.h"

namespace kalkuron {
namespace {

using ScaledScreenTest = WindowTest;

TEST_F(ScaledScreenTest, EveryControlIsTwiceItsSizeAndPlace) {
    ShowWindow();
    ASSERT_EQ(form_->windowHandle()->devicePixelRatio(), 2.0);
    EXPECT_EQ(form_->grab().size(), QSize(700, 606));
    for (QWidget* control : form_->findChildren<QWidget*>()) {
        if (!control->isVisible()) continue;  // the notice that tells screen readers the results
        SCOPED_TRACE(control->objectName().toStdString());
        const QPixmap drawn = control->grab();
        EXPECT_EQ(drawn.size(), control->size() * 2);
        EXPECT_EQ(drawn.devicePixelRatio(), 2.0);
    }
    // Places and sizes stay in the window's own units, which the screen doubles.
    EXPECT_EQ(Box("Text1")->geometry(), QRect(64, 48, 81, 19));
}

TEST_F(ScaledScreenTest, TheIconIsDrawnFromItsLargerRendition) {
    const QPixmap title = form_->windowIcon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(title.size(), QSize(64, 64));
    EXPECT_EQ(title.toImage().convertToFormat(QImage::Format_ARGB32),
              form_->windowIcon().pixmap(QSize(64, 64), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace kalkuron
