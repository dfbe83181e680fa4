// The window as a native Wayland client on a real compositor (weston, under
// scripts/desktop-session --wayland), against the state requests its title bar
// and the compositor can make. weston ends a client whose window does not take the
// size of the maximised state it was given, so a failing window ends this
// program with status 1 and weston's protocol error.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

#include "app/qt/desktop_setup.h"
#include "window/qt/form1.h"

namespace kalkuron {
namespace {

class WaylandWindowTest : public testing::TestWithParam<Qt::WindowState> {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland") << "run me under scripts/desktop-session --wayland";
        SetUpApplication();
        form_ = std::make_unique<Form1>(NumberFormat{","});
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        text1_ = form_->findChild<QLineEdit*>("Text1");
        QTest::keyClicks(text1_, "12,5");
        ASSERT_EQ(text1_->text(), "12,5");
    }

    // Waits, at most 5 s, for the window to be back in its normal state and
    // size; then it draws itself anew, as a blinking cursor makes it do, which
    // is when weston checks the window against the state it has granted.
    bool IsBackToNormal() {
        const bool normal = QTest::qWaitFor(
            [&] {
                return (form_->windowHandle()->windowStates() & ~Qt::WindowActive) == Qt::WindowNoState &&
                       form_->size() == QSize(350, 303);
            },
            5000);
        form_->repaint();
        QTest::qWait(200);
        return normal;
    }

    std::unique_ptr<Form1> form_;
    QLineEdit* text1_ = nullptr;
};

// The title bar's maximise and minimise buttons ask the window for these
// states, as does a program that wants full screen; the compositor grants
// maximised and full screen states with the whole screen's size.
TEST_P(WaylandWindowTest, SurvivesTheStateAndKeepsItsSizeAndInput) {
    QWindow* window = form_->windowHandle();
    // Twice: the second request must meet a window that still answers.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        window->setWindowStates(GetParam());
        EXPECT_TRUE(IsBackToNormal()) << "the window is " << form_->width() << "x" << form_->height()
                                      << ", in state " << window->windowStates();
        EXPECT_EQ(form_->minimumSize(), QSize(350, 303));
        EXPECT_EQ(form_->maximumSize(), QSize(350, 303));
        EXPECT_EQ(text1_->text(), "12,5");
    }
}

INSTANTIATE_TEST_SUITE_P(States, WaylandWindowTest,
                         testing::Values(Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowMinimized),
                         [](const testing::TestParamInfo<Qt::WindowState>& info) {
                             switch (info.param) {
                                 case Qt::WindowMaximized: return "Maximised";
                                 case Qt::WindowFullScreen: return "FullScreen";
                                 default: return "Minimised";
                             }
                         });

}  // namespace
}  // namespace kalkuron
