// The hot loop of the variable functions: a whole calculation of a series and of a Simpson
// integral, beside the same computation written as a plain loop. Each calculation checks once
// that its result has exactly the bits of the plain loop. The power function computes a square as
// x * x, as the compiler does with std::pow(t, 2.0) in the plain loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "last_sentence_value.h"
#include "output/format_output.h"

namespace {

constexpr int64_t kSeriesSteps = 10000000;
constexpr int64_t kSimpsonSteps = 1000000;
constexpr int64_t kProductSteps = 10000000;

const char* const kSeriesText = "define: f = sin(x)*x + 1; s = series(x, 0, 1, 10000000, f);";
const char* const kSimpsonText = "s = integral_area_xy(x, 0, 10, 1000000, exp(-x^2));";
// The bracket (x+1) stays a one-element list in the tree.
const char* const kProductText = "s = product(x, 0, 1, 10000000, 1+1/(x+1)^2);";

double NativeSeries() {
    double sum = 0;
    for (int64_t i = 0; i < kSeriesSteps; ++i) {
        const double x = static_cast<double>(i) * 1.0 + 0.0;
        const double y = std::sin(x) * x + 1;
        if (!std::isfinite(y))
            return NAN;
        sum += y;
    }
    return sum;
}

double NativeProduct() {
    double product = 1;
    for (int64_t i = 0; i < kProductSteps; ++i) {
        const double x = static_cast<double>(i) * 1.0 + 0.0;
        const double y = 1 + 1 / ((x + 1) * (x + 1));
        if (!std::isfinite(y))
            return NAN;
        product *= y;
    }
    return product;
}

double NativeSimpson() {
    const double h = (10.0 - 0.0) / kSimpsonSteps;
    const double s = h / 2;
    const int64_t last = 2 * kSimpsonSteps;
    double sum = 0;
    for (int64_t i = 0; i <= last; ++i) {
        const double t = static_cast<double>(i) * s + 0.0;
        const double y = std::exp(-std::pow(t, 2.0));
        if (!std::isfinite(y))
            return NAN;
        if (i == 0) {
            sum = y;
        } else if (i == last) {
            sum += y;
        } else {
            sum += ((i & 1) != 0 ? 4 : 2) * y;
        }
    }
    return (s / 3) * sum;
}

void RunCalculation(benchmark::State& state, const char* formula, double (*native)()) {
    if (!SameBits(Calculate(formula), native())) {
        state.SkipWithError("the calculation and the plain loop differ");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(formula));
}

void RunNative(benchmark::State& state, double (*native)()) {
    for (auto _ : state)
        benchmark::DoNotOptimize(native());
}

void BM_SeriesCalculation(benchmark::State& state) {
    RunCalculation(state, kSeriesText, NativeSeries);
    state.SetItemsProcessed(state.iterations() * kSeriesSteps);
}
void BM_SeriesNativeLoop(benchmark::State& state) {
    RunNative(state, NativeSeries);
    state.SetItemsProcessed(state.iterations() * kSeriesSteps);
}
void BM_SimpsonCalculation(benchmark::State& state) {
    RunCalculation(state, kSimpsonText, NativeSimpson);
    state.SetItemsProcessed(state.iterations() * (2 * kSimpsonSteps + 1));
}
void BM_SimpsonNativeLoop(benchmark::State& state) {
    RunNative(state, NativeSimpson);
    state.SetItemsProcessed(state.iterations() * (2 * kSimpsonSteps + 1));
}

void BM_ProductCalculation(benchmark::State& state) {
    RunCalculation(state, kProductText, NativeProduct);
    state.SetItemsProcessed(state.iterations() * kProductSteps);
}
void BM_ProductNativeLoop(benchmark::State& state) {
    RunNative(state, NativeProduct);
    state.SetItemsProcessed(state.iterations() * kProductSteps);
}

// A series over a bits formula, which is evaluated as a tree at every step: the per-call cost of
// the families inside a variable function.
void BM_SeriesOfBitsCalculation(benchmark::State& state) {
    const char* formula =
        "s = series(x, 0, 1, 100000, bit_xor(bit_and(x, 255, 16), left_shift(x, 3, 16), 16));";
    if (std::isnan(Calculate(formula))) {
        state.SkipWithError("the series gives no number");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(formula));
    state.SetItemsProcessed(state.iterations() * 100000);
}

BENCHMARK(BM_SeriesCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimpsonCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimpsonNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductNativeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesOfBitsCalculation)->Unit(benchmark::kMillisecond);

} // namespace
