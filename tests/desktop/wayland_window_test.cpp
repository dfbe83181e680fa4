// The window as a native Wayland client on real compositors, each under
// scripts/desktop-session, against the states the title bar asks for and the
// compositor imposes:
//   --wayland            WaylandWindowTest (run by wayland_test.sh)
//   --compositor sway    SwayWindowTest
//   --compositor kiosk   KioskWindowTest
// weston ends a client whose window does not take the size of the maximised
// state it was given, so a failing window may end this program with status 1
// and weston's protocol error.
#include <gtest/gtest.h>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "app/qt/desktop_setup.h"
#include "window/qt/form1.h"

namespace kalkuron {
namespace {

constexpr QSize kOneSize(350, 303);

// Runs one of the session's tools and gives what it wrote; a tool that fails,
// or runs for more than 10 s, fails the test.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
        << process.readAllStandardError().toStdString() << output.toStdString() << " (ran "
        << (finished ? "to its end" : "too long") << ")";
    return output;
}

// Every state the compositor gives a widget, as the widget hears of it.
class StatesHeard : public QObject {
public:
    explicit StatesHeard(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }

    bool Include(Qt::WindowState state) const {
        return std::any_of(heard_.begin(), heard_.end(), [&](Qt::WindowStates heard) { return heard & state; });
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) heard_.push_back(widget_->windowState());
        return false;
    }

private:
    QWidget* widget_;
    std::vector<Qt::WindowStates> heard_;
};

// Each configure the compositor sends, once the window has applied it: Qt
// exposes the window anew after each.
class ConfiguresHeard : public QObject {
public:
    explicit ConfiguresHeard(QWindow* window) { window->installEventFilter(this); }

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++count_;
        return false;
    }

private:
    int count_ = 0;
};

class CompositorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland") << "run me under scripts/desktop-session --wayland";
        SetUpApplication();
        form_ = std::make_unique<Form1>(NumberFormat{","});
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        text1_ = form_->findChild<QLineEdit*>("Text1");
    }

    void TypeIntoText1() {
        QTest::keyClicks(text1_, "12,5");
        ASSERT_EQ(text1_->text(), "12,5");
    }

    // The state the compositor last gave the widget: its window takes the
    // state it asks for before the compositor has answered.
    Qt::WindowStates States() const { return form_->windowState() & ~Qt::WindowActive; }

    // The widget's size, and its window's, which is what the compositor gets
    // (the widget may keep its size while the window takes another).
    bool IsOfItsOneSize() const { return form_->size() == kOneSize && form_->windowHandle()->size() == kOneSize; }

    // Waits, at most 5 s, for the window to be back in its normal state and
    // size; then it draws itself anew, as a blinking cursor makes it do, which
    // is when weston checks the window against the state it has granted, and
    // must still be so.
    bool IsBackToNormal() {
        const auto normal = [&] { return States() == Qt::WindowNoState && IsOfItsOneSize(); };
        const bool back = QTest::qWaitFor(normal, 5000);
        form_->repaint();
        QTest::qWait(200);
        return back && normal();
    }

    std::string Describe() const {
        std::ostringstream text;
        const QWindow* window = form_->windowHandle();
        text << "the widget is " << form_->width() << "x" << form_->height() << ", its window " << window->width()
             << "x" << window->height() << ", in state " << form_->windowState();
        return text.str();
    }

    std::unique_ptr<Form1> form_;
    QLineEdit* text1_ = nullptr;
};

// weston's desktop shell. The title bar's maximise and minimise buttons ask
// the window for these states, as does a program that wants full screen; the
// compositor grants maximised and full screen states with the whole screen's
// size.
class WaylandWindowTest : public CompositorTest, public testing::WithParamInterface<Qt::WindowState> {};

TEST_P(WaylandWindowTest, SurvivesTheStateAndKeepsItsSizeAndInput) {
    TypeIntoText1();
    QWindow* window = form_->windowHandle();
    // Twice: the second request must meet a window that still answers.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const StatesHeard heard(form_.get());
        window->setWindowStates(GetParam());
        // Wayland has no minimised state to report.
        if (GetParam() != Qt::WindowMinimized) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return heard.Include(GetParam()); }, 5000)) << "weston never granted it";
        }
        EXPECT_TRUE(IsBackToNormal()) << Describe();
        EXPECT_EQ(form_->minimumSize(), kOneSize);
        EXPECT_EQ(form_->maximumSize(), kOneSize);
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

// sway, which floats a window of one size, puts it in a state or a size of
// its own on a command (swaymsg here, a key binding on a desktop), and
// configures it again with its tile's or its own size when full screen ends.
// A step waits for sway's answer to its command: the full-screen state, a
// configure with a new tile or size, or none, where sway leaves the window
// as it is (a tile alone on its workspace keeps the workspace's size on a
// resize).
enum class SwayAnswer { FullScreen, Configure, None };

struct SwayStep {
    QString command;
    SwayAnswer answer;
};

struct SwaySteps {
    const char* name;
    std::vector<SwayStep> steps;
};

void PrintTo(const SwaySteps& steps, std::ostream* out) { *out << steps.name; }

class SwayWindowTest : public CompositorTest, public testing::WithParamInterface<SwaySteps> {
protected:
    void SetUp() override {
        CompositorTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Node().isEmpty(); }, 5000)) << "sway shows no window of this program";
    }

    QByteArray Sway(const QString& command) {
        return RunTool("swaymsg", {QString("[pid=%1] %2").arg(QCoreApplication::applicationPid()).arg(command)});
    }

    // The window as sway's tree has it, once sway shows it.
    QJsonObject Node() {
        std::vector<QJsonObject> nodes;
        nodes.push_back(QJsonDocument::fromJson(RunTool("swaymsg", {"-t", "get_tree"})).object());
        while (!nodes.empty()) {
            const QJsonObject node = nodes.back();
            nodes.pop_back();
            if (node["pid"].toInteger() == QCoreApplication::applicationPid()) return node;
            for (const char* children : {"nodes", "floating_nodes"}) {
                for (const QJsonValue child : node[children].toArray()) nodes.push_back(child.toObject());
            }
        }
        return {};
    }
};

TEST_P(SwayWindowTest, IsOfItsOneSizeAfterEveryStep) {
    TypeIntoText1();
    for (const auto& [command, answer] : GetParam().steps) {
        SCOPED_TRACE(command.toStdString());
        const StatesHeard heard(form_.get());
        const ConfiguresHeard configures(form_->windowHandle());
        const QJsonValue place = Node()["rect"];
        Sway(command);
        switch (answer) {
            case SwayAnswer::FullScreen:
                ASSERT_TRUE(QTest::qWaitFor([&] { return heard.Include(Qt::WindowFullScreen); }, 5000))
                    << "sway never made the window full screen";
                break;
            case SwayAnswer::Configure:
                ASSERT_TRUE(QTest::qWaitFor([&] { return configures.Count() > 0; }, 5000))
                    << "sway sent the window no configure";
                break;
            case SwayAnswer::None: ASSERT_EQ(Node()["rect"], place) << "sway moved or resized the window"; break;
        }
        // Where Qt takes the size sway gives (6.8 does), the window is of
        // that size for a moment and then takes its own again: the slower
        // the build, the longer that moment.
        EXPECT_TRUE(QTest::qWaitFor([&] { return IsBackToNormal(); }, 5000)) << Describe();
        EXPECT_EQ(form_->minimumSize(), kOneSize);
        EXPECT_EQ(form_->maximumSize(), kOneSize);
        EXPECT_EQ(Node()["fullscreen_mode"].toInt(), 0) << "the window is still full screen";
        EXPECT_EQ(text1_->text(), "12,5");
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SwayWindowTest,
                         testing::Values(SwaySteps{"FullScreen", {{"fullscreen enable", SwayAnswer::FullScreen}}},
                                         SwaySteps{"TiledThenFullScreen",
                                                   {{"floating disable", SwayAnswer::Configure},
                                                    {"fullscreen enable", SwayAnswer::FullScreen},
                                                    {"fullscreen enable", SwayAnswer::FullScreen}}},
                                         SwaySteps{"TiledResizedThenFullScreen",
                                                   {{"floating disable", SwayAnswer::Configure},
                                                    {"resize set 700 600", SwayAnswer::None},
                                                    {"fullscreen enable", SwayAnswer::FullScreen}}},
                                         SwaySteps{"ResizedThenFullScreen",
                                                   {{"resize set 700 600", SwayAnswer::Configure},
                                                    {"fullscreen enable", SwayAnswer::FullScreen}}}),
                         [](const testing::TestParamInfo<SwaySteps>& info) { return std::string(info.param.name); });

// weston's kiosk shell: every window full screen from the start, and no way
// out of it. The window, of its one size, is shown whole in the middle of the
// screen; the keyboard of the kiosk's seat (a virtual X display's, through
// xdotool) types into it and closes it.
class KioskWindowTest : public CompositorTest {
protected:
    // Where weston shows the screen and the window: the corners of each, as
    // its scene graph has them; empty until the window is shown.
    std::vector<QRect> ScreenAndWindow() {
        const QString graph = QString::fromUtf8(RunTool("timeout", {"5", "weston-debug", "scene-graph"}));
        static const QRegularExpression corners(R"(position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
        const auto rect = [&](qsizetype from) {
            const QRegularExpressionMatch match = corners.match(graph, from);
            if (!match.hasMatch()) return QRect();
            return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                         QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
        };
        const qsizetype window = graph.indexOf("top-level window 'Kalkuron'");
        if (window < 0) return {};
        return {rect(graph.indexOf("Output 0")), rect(window)};
    }
};

TEST_F(KioskWindowTest, ShowsTheWindowWholeAndCentredTypesIntoItAndClosesIt) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return States() == Qt::WindowFullScreen; }, 5000)) << Describe();
    std::vector<QRect> shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(shown = ScreenAndWindow()).empty(); }, 5000))
        << "weston shows no window of this program";

    const QPoint middle = shown[0].center();
    RunTool("xdotool", {"mousemove", QString::number(middle.x()), QString::number(middle.y()), "type", "12,5"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return text1_->text() == "12,5"; }, 5000)) << text1_->text().toStdString();

    // Typing activates the window, and the kiosk configures it anew with the
    // screen's size, which the window declines within a turn of its event
    // loop (with Qt 6.8; Qt 6.4 declines it at once). Back at its size and
    // drawn anew, it is on the screen as it stands.
    EXPECT_EQ(States(), Qt::WindowFullScreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsOfItsOneSize(); }, 5000)) << Describe();
    form_->repaint();
    QTest::qWait(200);
    shown = ScreenAndWindow();
    ASSERT_EQ(shown.size(), 2u);
    const QRect screen = shown[0];
    const QRect window = shown[1];
    EXPECT_EQ(window.size(), kOneSize) << window.width() << "x" << window.height();
    EXPECT_TRUE(screen.contains(window));
    EXPECT_LE(std::abs((window.left() - screen.left()) - (screen.right() - window.right())), 1) << window.x();
    EXPECT_LE(std::abs((window.top() - screen.top()) - (screen.bottom() - window.bottom())), 1) << window.y();

    RunTool("xdotool", {"key", "alt+F4"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }, 5000)) << "Alt+F4 left the window open";
}

}  // namespace
}  // namespace kalkuron
