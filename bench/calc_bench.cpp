// Timings of the calculation: one figure from its input texts, and the two
// number conversions beside the C library calls they stand in for, over the
// same values and texts in the same run. Each conversion benchmark goes
// through the whole set once per iteration; compare the times per iteration
// (or items per second) of a conversion and its baseline.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/figure_calculation.h"
#include "calc/number_text.h"

namespace {

using namespace kalkuron;

// Results as the program shows them: areas and perimeters of everyday
// figures, the circle's rounded ones, and the large and small magnitudes.
const std::vector<double> kValues = {
    12.57,
    1.21,
    6.28318530717958,
    4,
    8,
    6.25,
    10,
    0.3,
    78.54,
    31.42,
    1e20,
    0.0001,
    1.5e-7,
    123456789012345,
    2.5,
    1963.5,
    157.08,
    0.01,
    3.14159265358979e300,
    1.69e308,
    12345.678,
    999999999999999.9,
    0.30000000000000004,
    7,
};

// Texts as typed into the boxes, and as the program writes results.
const std::vector<std::string> kTexts = {
    "2",       "1.1",
    "12.57",   "6.28318530717958",
    "1E+20",   "0.0001",
    "7",       "100",
    "2.5",     "3.14159265358979",
    "1E-05",   "123456789012345",
    "0.5",     "45",
    "12.5",    "0.001",
    "1.3e154", "-1",
    "250",     "33.333",
};

void NumberToTextSet(benchmark::State& state) {
    const NumberFormat format;
    for (auto _ : state) {
        for (const double value : kValues) {
            std::string text = NumberToText(value, format);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(NumberToTextSet);

void SnprintfSet(benchmark::State& state) {
    std::array<char, 32> buffer{};
    for (auto _ : state) {
        for (const double value : kValues) {
            std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues.size()));
}
BENCHMARK(SnprintfSet);

void ParseLeadingNumberSet(benchmark::State& state) {
    const NumberFormat format;
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            double value = ParseLeadingNumber(text, format);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts.size()));
}
BENCHMARK(ParseLeadingNumberSet);

void StrtodSet(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            double value = std::strtod(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts.size()));
}
BENCHMARK(StrtodSet);

void ComputeOneFigure(benchmark::State& state, FigureKind figure, FigureInputs inputs) {
    const NumberFormat format;
    for (auto _ : state) {
        FigureOutcome outcome = ComputeFigure(figure, inputs, format);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK_CAPTURE(ComputeOneFigure, kwadrat, FigureKind::Square, FigureInputs{{"2", "", "", ""}});
BENCHMARK_CAPTURE(ComputeOneFigure, prostokat, FigureKind::Rectangle, FigureInputs{{"2.5", "4", "", ""}});
BENCHMARK_CAPTURE(ComputeOneFigure, trojkat, FigureKind::Triangle, FigureInputs{{"3", "", "4.5", ""}});
BENCHMARK_CAPTURE(ComputeOneFigure, kolo, FigureKind::Circle, FigureInputs{{"", "", "", "2"}});

}  // namespace

BENCHMARK_MAIN();
