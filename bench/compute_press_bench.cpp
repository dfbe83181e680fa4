// A press of OBLICZ in the real window, timed from the press until both
// results stand in Text5 and Text6. Each figure is chosen and its dimensions
// typed in once, untimed; every iteration then empties the two result boxes
// (untimed), presses the button, and checks that the results are back.
//
// Two ways to press: QPushButton::click(), and a mouse click sent through
// the application's event delivery as a user's would be (QTest::mouseClick).
// "press_and_paint" also lets the window repaint what changed, on the
// offscreen platform's raster backing store.
//
// "paste_1MB_number" and "paste_1MB_not_number" paste a megabyte into the
// square's box before each press (untimed, but its time is reported as
// paste_ms): a number whose last digit counts, read whole and computed, and a
// text whose last character makes it no number, rejected with the error box
// (answered at once; the press is timed until the box has closed and the
// window has emptied the input).
//
// Besides Google Benchmark's mean per press, each run reports the fastest,
// the median, the 99th percentile and the slowest single press (min_us,
// median_us, p99_us, max_us).
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/qt/desktop_setup.h"
#include "window/qt/form1.h"

namespace {

using Clock = std::chrono::steady_clock;

kalkuron::Form1* window = nullptr;

template <typename T>
T* Child(const char* name) {
    T* child = window->findChild<T*>(name);
    if (child == nullptr) {
        std::fprintf(stderr, "compute_press_bench: no %s in the window\n", name);
        std::abort();
    }
    return child;
}

enum class Press { Click, Mouse, MouseAndPaint };

struct Figure {
    const char* option;
    std::vector<std::pair<const char*, const char*>> inputs;  // box, text
    const char* area;
    const char* perimeter;
};

void Summarize(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["min_us"] = samples.front();
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    state.counters["max_us"] = samples.back();
}

void PressCompute(benchmark::State& state, Press press, const Figure& figure) {
    QTest::mouseClick(Child<QRadioButton>(figure.option), Qt::LeftButton);
    for (const auto& [box, text] : figure.inputs) {
        QLineEdit* edit = Child<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QPushButton* command4 = Child<QPushButton>("Command4");
    QLineEdit* text5 = Child<QLineEdit>("Text5");
    QLineEdit* text6 = Child<QLineEdit>("Text6");
    // The results are written with the user's decimal point.
    const QString point = QLocale::system().decimalPoint();
    const QString area = QString::fromUtf8(figure.area).replace('.', point);
    const QString perimeter = QString::fromUtf8(figure.perimeter).replace('.', point);
    QApplication::processEvents();

    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        text5->clear();
        text6->clear();
        QApplication::processEvents();

        const Clock::time_point begin = Clock::now();
        if (press == Press::Click) {
            command4->click();
        } else {
            QTest::mouseClick(command4, Qt::LeftButton);
        }
        if (press == Press::MouseAndPaint) QApplication::processEvents();
        const bool done = text5->text() == area && text6->text() == perimeter;
        const Clock::time_point end = Clock::now();

        if (!done) {
            state.SkipWithError("the results did not come");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        if (samples.size() < samples.capacity()) samples.push_back(seconds * 1e6);
    }
    Summarize(state, samples);
}

// A megabyte pasted into the square's box, then OBLICZ.
void PressAfterPaste(benchmark::State& state, bool numeric) {
    QTest::mouseClick(Child<QRadioButton>("Option1"), Qt::LeftButton);
    QLineEdit* text1 = Child<QLineEdit>("Text1");
    QLineEdit* text5 = Child<QLineEdit>("Text5");
    QLineEdit* text6 = Child<QLineEdit>("Text6");
    QPushButton* command4 = Child<QPushButton>("Command4");
    // 2.000...001 or 2.000...00x: only the last character tells them apart.
    const QString pasted = "2." + QString((1 << 20) - 3, u'0') + (numeric ? u'1' : u'x');

    // Closes the error box as soon as it is up.
    long answered = 0;
    QTimer answerer;
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [&answered] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && box->isVisible()) {
            box->accept();
            ++answered;
        }
    });
    answerer.start();

    std::vector<double> samples;
    std::vector<double> pastes;
    for (auto _ : state) {
        text5->clear();
        text6->clear();
        text1->setFocus();
        QApplication::clipboard()->setText(pasted);
        const Clock::time_point pasteBegin = Clock::now();
        QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        pastes.push_back(std::chrono::duration<double>(Clock::now() - pasteBegin).count() * 1e3);
        if (text1->text().size() != pasted.size()) {
            state.SkipWithError("the box did not keep the whole text");
            break;
        }

        const long answeredBefore = answered;
        const Clock::time_point begin = Clock::now();
        QTest::mouseClick(command4, Qt::LeftButton);
        QApplication::processEvents();
        const bool done = numeric ? text5->text() == "4" && text6->text() == "8"
                                  : answered == answeredBefore + 1 && text1->text().isEmpty();
        const Clock::time_point end = Clock::now();

        if (!done) {
            state.SkipWithError(numeric ? "the results did not come" : "the error box did not come");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    Summarize(state, samples);
    if (!pastes.empty()) {
        std::sort(pastes.begin(), pastes.end());
        state.counters["paste_ms"] = pastes[pastes.size() / 2];
    }
}

const Figure kSquare{"Option1", {{"Text1", "2"}}, "4", "8"};
const Figure kRectangle{"Option2", {{"Text1", "3"}, {"Text2", "4"}}, "12", "14"};
const Figure kCircle{"Option4", {{"Text4", "2"}}, "12.57", "12.57"};

BENCHMARK_CAPTURE(PressCompute, click_kwadrat, Press::Click, kSquare)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, click_prostokat, Press::Click, kRectangle)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, click_kolo, Press::Click, kCircle)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, mouse_kwadrat, Press::Mouse, kSquare)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, mouse_and_paint_kwadrat, Press::MouseAndPaint, kSquare)->UseManualTime();
BENCHMARK_CAPTURE(PressAfterPaste, paste_1MB_number, true)->UseManualTime()->Iterations(20);
BENCHMARK_CAPTURE(PressAfterPaste, paste_1MB_not_number, false)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    auto form = std::make_unique<kalkuron::Form1>(kalkuron::UserNumberFormat());
    window = form.get();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "compute_press_bench: the window was not shown\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
