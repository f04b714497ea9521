#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "locus/locus_curve.h"
#include "locus/nearest_point.h"
#include "locus/plot_view.h"
#include "locus/thin_curve.h"

namespace {

// The look-up of the sample nearest to the pointer that every pointer move over a locus page
// runs, on a sine of n samples in a screen-sized page zoomed ten times.
void BM_NearestPointOfSine(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    LocusCurve curve;
    curve.parameterStep = 20 * std::numbers::pi / count;
    for (int32_t i = 0; i <= count; ++i) {
        const double x = curve.parameterStep * i;
        curve.points.push_back({x, std::sin(x), i == 0, i});
    }
    ThinCurve(curve, 1920, 1040, 1);
    const PlotMapping fitted = MapPlotView(CurveBox(curve), PlotView{}, false, 1920, 1040);
    const PlotView view = ZoomView(fitted, 960, 520, 0.1);
    const PlotMapping zoomed = MapPlotView(CurveBox(curve), view, false, 1920, 1040);
    const std::vector<const LocusCurve*> curves = {&curve};
    for (auto _ : state) {
        auto near = FindNearestPoint(curves, zoomed, 961, zoomed.PixelY(0));
        benchmark::DoNotOptimize(near);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NearestPointOfSine)->Arg(1000)->Arg(1000000);

} // namespace
