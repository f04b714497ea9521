#include <benchmark/benchmark.h>

#include <cmath>

#include "locus/locus_curve.h"
#include "locus/plot_scene.h"

namespace {

// A page of a curve of `count` points along a sine, as a repaint of a full-screen dialog builds it.
void BM_PlotSceneOfSine(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    LocusCurve curve;
    curve.xMin = 0;
    curve.xMax = 10;
    curve.yMin = -1;
    curve.yMax = 1;
    for (int32_t i = 0; i < count; ++i) {
        const double x = 10.0 * i / count;
        curve.points.push_back({x, std::sin(x), i == 0});
    }
    const PlotTextMeasure measure = [](std::string_view text) {
        return PlotTextSize{static_cast<int32_t>(text.size()) * 7, 13};
    };
    for (auto _ : state) {
        PlotScene scene = BuildPlotScene(curve, 1900, 1000, 2, measure);
        benchmark::DoNotOptimize(scene.curve.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlotSceneOfSine)->Arg(1000)->Arg(100000)->Arg(1000000);

} // namespace
