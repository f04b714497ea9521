#include "locus/plot_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "locus/locus_curve.h"
#include "locus/nearest_point.h"
#include "locus/plot_readout.h"
#include "locus/view_strokes.h"

namespace {

// A page of 345 x 245 pixels has the plot rectangle [15, 315] x [30, 230]: W = 300, H = 200.
constexpr int32_t kWidth = 345;
constexpr int32_t kHeight = 245;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const PlotBox kBox{-2, 4, -1.5, 4.5}; // 0.02 units per pixel across, 0.03 down

PlotMapping Fitted(bool equal = false) {
    return MapPlotView(kBox, PlotView{}, equal, kWidth, kHeight);
}

PlotMapping Shown(const PlotView& view, bool equal = false) {
    return MapPlotView(kBox, view, equal, kWidth, kHeight);
}

TEST(PlotViewTest, FittedViewIsThePlainMapping) {
    const PlotMapping fitted = Fitted();
    const PlotMapping plain = ComputePlotMapping(kBox, kWidth, kHeight);
    EXPECT_TRUE(fitted.fitted);
    EXPECT_EQ(fitted.ox, plain.ox);
    EXPECT_EQ(fitted.oy, plain.oy);
    EXPECT_EQ(fitted.sx, plain.sx);
    EXPECT_EQ(fitted.sy, plain.sy);
    EXPECT_EQ(fitted.ZeroColumn(), 115);
    EXPECT_EQ(fitted.ZeroRow(), 180);
}

// The value under the pointer stays under it; everything else moves towards or away from it.
TEST(PlotViewTest, ZoomKeepsThePointerValue) {
    const PlotMapping before = Fitted();
    const double x = before.ValueX(200);
    const double y = before.ValueY(60);
    const PlotMapping closer = Shown(ZoomView(before, 200, 60, 0.5));
    EXPECT_FALSE(closer.fitted);
    EXPECT_DOUBLE_EQ(closer.sx, before.sx * 0.5);
    EXPECT_DOUBLE_EQ(closer.sy, before.sy * 0.5);
    EXPECT_NEAR(closer.PixelX(x), 200, 1e-9);
    EXPECT_NEAR(closer.PixelY(y), 60, 1e-9);

    // zooming back out at the same pixel returns to the same window
    const PlotView back = VisibleView(Shown(ZoomView(closer, 200, 60, 2)));
    const PlotView start = VisibleView(before);
    EXPECT_NEAR(back.xLow, start.xLow, 1e-12);
    EXPECT_NEAR(back.xHigh, start.xHigh, 1e-12);
    EXPECT_NEAR(back.yLow, start.yLow, 1e-12);
    EXPECT_NEAR(back.yHigh, start.yHigh, 1e-12);
}

// Far away from zero, the window stays exact to the pixel, and zooming stops where doubles could
// no longer tell the window's edges apart (instead of collapsing the view).
TEST(PlotViewTest, ZoomStopsAtTheResolutionOfDoubles) {
    PlotMapping m = Shown({false, 1e6, 1e6 + 3, 5, 7});
    const double x = m.ValueX(165);
    for (int i = 0; i < 200; ++i)
        m = Shown(ZoomView(m, 165, 130, 0.5));
    ASSERT_TRUE(m.sound);
    EXPECT_GT(m.sx, 0);
    EXPECT_GE((m.ValueX(m.R) - m.ValueX(m.L)) / 1e6, 1e-12 * 0.99);
    EXPECT_NEAR(m.ValueX(165), x, 1e-3);
    EXPECT_EQ(m.ToPixel(m.ValueX(100), m.ValueY(100)), (PlotPixel{100, 100}));
    // zooming out without end stops before the span overflows
    for (int i = 0; i < 4000; ++i)
        m = Shown(ZoomView(m, 165, 130, 2));
    EXPECT_TRUE(m.sound);
    EXPECT_TRUE(std::isfinite(m.ValueX(m.R) - m.ValueX(m.L)));
}

TEST(PlotViewTest, PanMovesTheContentWithTheDrag) {
    const PlotMapping before = Fitted();
    const PlotMapping after = Shown(PanView(before, 30, -20));
    // the point that was at (100, 100) is now 30 pixels right and 20 up
    EXPECT_NEAR(after.PixelX(before.ValueX(100)), 130, 1e-9);
    EXPECT_NEAR(after.PixelY(before.ValueY(100)), 80, 1e-9);
    EXPECT_DOUBLE_EQ(after.sx, before.sx);
    EXPECT_DOUBLE_EQ(after.sy, before.sy);
}

TEST(PlotViewTest, RectangleZoomFillsThePlotWithTheRectangle) {
    const PlotMapping before = Fitted();
    const PlotView view = ZoomToRectangle(before, {215, 80}, {65, 155}); // corners in any order
    EXPECT_DOUBLE_EQ(view.xLow, before.ValueX(65));
    EXPECT_DOUBLE_EQ(view.xHigh, before.ValueX(215));
    EXPECT_DOUBLE_EQ(view.yLow, before.ValueY(155));
    EXPECT_DOUBLE_EQ(view.yHigh, before.ValueY(80));
    const PlotMapping after = Shown(view);
    EXPECT_NEAR(after.PixelX(view.xLow), after.L, 1e-9);
    EXPECT_NEAR(after.PixelY(view.yHigh), after.T, 1e-9);

    // a rectangle of a few pixels is a click, not a zoom
    const PlotView same = ZoomToRectangle(before, {100, 100}, {102, 160});
    EXPECT_DOUBLE_EQ(same.xLow, VisibleView(before).xLow);
    EXPECT_DOUBLE_EQ(same.xHigh, VisibleView(before).xHigh);
}

// Equal scale takes the larger of the two scales for both axes and keeps each axis centred, so a
// circle of radius 1 is as many pixels wide as high.
TEST(PlotViewTest, EqualScaleMakesCirclesRound) {
    const PlotMapping m = Fitted(true);
    EXPECT_FALSE(m.fitted);
    EXPECT_DOUBLE_EQ(m.sx, 0.03);
    EXPECT_DOUBLE_EQ(m.sy, 0.03);
    // y still fills the height; x keeps its middle (+1) in the middle of the width
    EXPECT_NEAR(m.ValueY(m.T), 4.5, 1e-12);
    EXPECT_NEAR(m.ValueY(m.B), -1.5, 1e-12);
    EXPECT_NEAR(m.ValueX((m.L + m.R) / 2.0), 1, 1e-12);
    const double across = m.PixelX(2) - m.PixelX(0);
    const double down = m.PixelY(-1) - m.PixelY(1);
    EXPECT_DOUBLE_EQ(across, down);

    // a zoomed window is widened the same way
    const PlotMapping zoomed = Shown({false, 0, 1, 0, 10}, true);
    EXPECT_DOUBLE_EQ(zoomed.sx, zoomed.sy);
    EXPECT_DOUBLE_EQ(zoomed.sy, 10.0 / 200);
    EXPECT_NEAR(zoomed.ValueX((zoomed.L + zoomed.R) / 2.0), 0.5, 1e-12);
}

// With zero outside the window, the axes keep to the edge of the plot rectangle it lies beyond.
TEST(PlotViewTest, AxesKeepToTheEdgeWhenZeroIsOutOfView) {
    const PlotMapping right = Shown({false, 10, 20, 5, 8});
    EXPECT_EQ(right.ZeroColumn(), right.L);
    EXPECT_EQ(right.ZeroRow(), right.B);
    const PlotMapping left = Shown({false, -20, -10, -8, -5});
    EXPECT_EQ(left.ZeroColumn(), left.R);
    EXPECT_EQ(left.ZeroRow(), left.T);
}

LocusCurve CurveOf(std::vector<LocusPoint> points, LocusKind kind = kLocusXy) {
    LocusCurve curve;
    curve.kind = kind;
    curve.points = std::move(points);
    return curve;
}

// Pen-up breaks and samples that are no number both split a stroke; lines to samples far outside
// the window are cut at the plot rectangle's edge instead of vanishing.
TEST(ViewStrokesTest, BreaksGapsAndCutLines) {
    const PlotMapping m = Shown({false, 0, 3, 0, 2}); // 0.01 units per pixel both ways
    const std::vector<LocusPoint> samples = {
        {-1e12, 1, true},   {1e12, 1, false},  // far beyond both sides: cut to L..R
        {0.5, 0.5, true},   {1, 0.5, false},   // a stroke of its own
        {kNaN, 0.5, false}, {1.5, 0.5, false}, // a gap: the next sample starts again
        {2, 0.5, false},    {2.5, 1.5, true},  // a pen-up: 2.5 starts a stroke alone
        {5, 5, false},      {6, 6, false},     // wholly outside: nothing
        {0.5, 2.004, true}, {1, 2.004, false}, // rounding just above the top edge: kept
    };
    const std::vector<PlotPolyline> strokes = ViewStrokes(samples, m, PlotInk::Curve2);
    ASSERT_EQ(strokes.size(), 5u);
    EXPECT_EQ(strokes[0].ink, PlotInk::Curve2);
    // cut a pixel beyond the plot rectangle's edges
    EXPECT_EQ(strokes[0].points, (std::vector<PlotPixel>{{14, 130}, {316, 130}}));
    EXPECT_EQ(strokes[1].points, (std::vector<PlotPixel>{{65, 180}, {115, 180}}));
    EXPECT_EQ(strokes[2].points, (std::vector<PlotPixel>{{165, 180}, {215, 180}}));
    // from (2.5, 1.5) at pixel (265, 80) towards (5, 5), cut a pixel above the top edge y = 30
    ASSERT_EQ(strokes[3].points.size(), 2u);
    EXPECT_EQ(strokes[3].points[0], (PlotPixel{265, 80}));
    EXPECT_EQ(strokes[3].points[1].y, 29);
    EXPECT_EQ(strokes[4].points, (std::vector<PlotPixel>{{65, 30}, {115, 30}}));
}

// A dense curve keeps at most the first, lowest, highest and last pixel of each column it passes,
// which still reach every row the dense curve reached.
TEST(ViewStrokesTest, DenseSamplesShrinkToFourPerColumn) {
    std::vector<LocusPoint> samples;
    for (int i = 0; i <= 300000; ++i) {
        const double x = i * 1e-5; // a hundred samples per pixel column
        samples.push_back({x, std::sin(x * 40), i == 0});
    }
    const PlotMapping m = Shown({false, 0, 3, -1.2, 1.2});
    const std::vector<PlotPolyline> strokes = ViewStrokes(samples, m, PlotInk::Curve);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_LE(strokes[0].points.size(), 4u * 301u);
    EXPECT_GT(strokes[0].points.size(), 300u);
    int32_t top = m.B;
    int32_t bottom = m.T;
    for (const PlotPixel& p : strokes[0].points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_EQ(top, static_cast<int32_t>(std::floor(m.PixelY(1) + 0.5)));
    EXPECT_EQ(bottom, static_cast<int32_t>(std::floor(m.PixelY(-1) + 0.5)));
}

// The nearest sample within the radius, in pixels of the view; samples that are no number and
// pen-up breaks change nothing, and polar and parametric samples give their parameter.
TEST(NearestPointTest, FindsTheNearestSampleWithItsParameter) {
    LocusCurve line = CurveOf({{0, 0, true, 0},
                               {1, 1, false, 1},
                               {kNaN, 2, false, 2},
                               {2, 1, true, 3},
                               {3, kNaN, false, 4}});
    LocusCurve polar = CurveOf({{0, 2, true, 0}, {-2, 0, false, 1}}, kLocusPolar);
    polar.parameterLeft = std::acos(-1.0) / 2;
    polar.parameterStep = std::acos(-1.0) / 2;
    const std::vector<const LocusCurve*> curves = {&line, &polar};
    const PlotMapping m = Shown({false, -3, 3, -2, 2}); // 0.02 units per pixel both ways

    std::optional<NearestPoint> near = FindNearestPoint(curves, m, m.PixelX(2.05), m.PixelY(1.04));
    ASSERT_TRUE(near);
    EXPECT_EQ(near->curve, 0);
    EXPECT_EQ(near->index, 3u);
    EXPECT_EQ(near->x, 2);
    EXPECT_EQ(near->parameter, 2); // x itself for an xy curve
    EXPECT_NEAR(near->distance, std::hypot(2.5, 2), 1e-9);

    near = FindNearestPoint(curves, m, m.PixelX(-2), m.PixelY(0.1));
    ASSERT_TRUE(near);
    EXPECT_EQ(near->curve, 1);
    EXPECT_DOUBLE_EQ(near->parameter, std::acos(-1.0)); // the angle of the second polar sample

    // nine pixels from every sample: nothing near
    EXPECT_FALSE(FindNearestPoint(curves, m, m.PixelX(1) + 9, m.PixelY(1)));
    PlotMapping unsound = m;
    unsound.sound = false;
    EXPECT_FALSE(FindNearestPoint(curves, unsound, m.PixelX(1), m.PixelY(1)));
}

// The nearest point is looked for among all samples, not only those thinning kept.
TEST(NearestPointTest, LooksAtTheUnthinnedSamples) {
    LocusCurve curve = CurveOf({{0, 0, true, 0}, {2, 0, false, 2}});
    curve.unthinned = {{0, 0, true, 0}, {1, 0.5, false, 1}, {2, 0, false, 2}};
    const PlotMapping m = Shown({false, -3, 3, -2, 2});
    const std::optional<NearestPoint> near =
        FindNearestPoint({&curve}, m, m.PixelX(1), m.PixelY(0.5));
    ASSERT_TRUE(near);
    EXPECT_EQ(near->y, 0.5);
}

TEST(PlotReadoutTest, PointerAndNearestPointText) {
    LocusCurve polar = CurveOf({{0, 1, true, 1}}, kLocusPolar);
    polar.parameterStep = 0.5;
    const std::vector<const LocusCurve*> curves = {&polar};
    const PlotMapping m = Shown({false, -3, 3, -2, 2}); // 0.02 units per pixel: two decimals
    const double column = m.PixelX(0.25);
    const double row = m.PixelY(-1.5);
    EXPECT_EQ(PointerReadout(m, column, row, curves, std::nullopt, 0),
              (std::vector<std::string>{"x = +0.25, y = -1.5"}));
    const NearestPoint near{0, 0, 0, 1, 0.5, 1};
    EXPECT_EQ(
        PointerReadout(m, column, row, curves, near, 3),
        (std::vector<std::string>{"x = +0.25, y = -1.5", "Curve: x = +0, y = +1, angle = +0.5"}));
    polar.kind = kLocusParametric;
    EXPECT_EQ(PointerReadout(m, column, row, curves, near, 0)[1],
              "Curve: x = +0, y = +1, t = +0.5");
    EXPECT_EQ(PixelDecimals(0.02), 2);
    EXPECT_EQ(PixelDecimals(1), 0);
    EXPECT_EQ(PixelDecimals(250), 0);
    EXPECT_EQ(PixelDecimals(1e-30), 17);
}

} // namespace
