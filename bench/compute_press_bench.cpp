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
// Besides Google Benchmark's mean per press, each run reports the fastest,
// the median, the 99th percentile and the slowest single press (min_us,
// median_us, p99_us, max_us).
// Run with QT_QPA_PLATFORM=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "window/form1.h"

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
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["min_us"] = samples.front();
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    state.counters["max_us"] = samples.back();
}

const Figure kSquare{"Option1", {{"Text1", "2"}}, "4", "8"};
const Figure kRectangle{"Option2", {{"Text1", "3"}, {"Text2", "4"}}, "12", "14"};
const Figure kCircle{"Option4", {{"Text4", "2"}}, "12.57", "12.57"};

BENCHMARK_CAPTURE(PressCompute, click_kwadrat, Press::Click, kSquare)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, click_prostokat, Press::Click, kRectangle)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, click_kolo, Press::Click, kCircle)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, mouse_kwadrat, Press::Mouse, kSquare)->UseManualTime();
BENCHMARK_CAPTURE(PressCompute, mouse_and_paint_kwadrat, Press::MouseAndPaint, kSquare)->UseManualTime();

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
