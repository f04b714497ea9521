// The locus page painted into an image as a screen-sized dialog repaints it: the fitted view of a
// curve of n samples (drawn from its thinned points) and the same curve zoomed ten times (drawn
// from all its samples, thinned for the view). Needs a Qt application; runs on the offscreen
// platform unless another is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <numbers>

#include "locus/locus_curve.h"
#include "locus/locus_wnd.h"
#include "locus/plot_view.h"
#include "locus/thin_curve.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1040;

// A sine over ten periods, sampled and thinned as a calculation does it.
LocusCurve SineCurve(int32_t count) {
    LocusCurve curve;
    curve.parameterStep = 20 * std::numbers::pi / count;
    for (int32_t i = 0; i <= count; ++i) {
        const double x = curve.parameterStep * i;
        curve.points.push_back({x, std::sin(x), i == 0, i});
    }
    ThinCurve(curve, kWidth, kHeight, 1);
    return curve;
}

void PaintPage(benchmark::State& state, bool zoomed) {
    const LocusCurve curve = SineCurve(static_cast<int32_t>(state.range(0)));
    CLocusWnd page;
    page.resize(kWidth, kHeight);
    page.SetCurve(&curve, 1, 2);
    if (zoomed) {
        const PlotMapping fitted = page.CurrentMapping();
        page.SetView(
            ZoomView(fitted, (fitted.L + fitted.R) / 2.0, (fitted.T + fitted.B) / 2.0, 0.1));
    }
    for (auto _ : state) {
        QImage image = page.RenderImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LocusPageFitted(benchmark::State& state) {
    PaintPage(state, false);
}
BENCHMARK(BM_LocusPageFitted)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LocusPageZoomed10x(benchmark::State& state) {
    PaintPage(state, true);
}
BENCHMARK(BM_LocusPageZoomed10x)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
