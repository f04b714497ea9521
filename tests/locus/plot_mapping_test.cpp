#include "locus/plot_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "locus/locus_curve.h"
#include "locus/plot_labels.h"
#include "locus/plot_scene.h"

namespace {

// A page of 345 x 245 pixels has the plot rectangle [15, 315] x [30, 230]: W = 300, H = 200.
constexpr int32_t kWidth = 345;
constexpr int32_t kHeight = 245;

LocusCurve CurveWithBox(double xMin, double xMax, double yMin, double yMax) {
    LocusCurve curve;
    curve.xMin = xMin;
    curve.xMax = xMax;
    curve.yMin = yMin;
    curve.yMax = yMax;
    return curve;
}

// Every character is 6 pixels wide and 10 high.
PlotTextSize FixedMeasure(std::string_view text) {
    return {static_cast<int32_t>(text.size()) * 6, 10};
}

const PlotText* FindText(const PlotScene& scene, const std::string& text) {
    for (const PlotText& item : scene.texts) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

bool HasLine(const PlotScene& scene, PlotPixel from, PlotPixel to) {
    return std::any_of(scene.axes.begin(), scene.axes.end(), [&](const PlotPolyline& line) {
        return line.points.size() == 2 && line.points[0] == from && line.points[1] == to;
    });
}

TEST(PlotMappingTest, FirstQuadrantPutsTheOriginBottomLeft) {
    const PlotMapping m = ComputePlotMapping(CurveWithBox(0, 10, 0, 5), kWidth, kHeight);
    ASSERT_TRUE(m.sound);
    EXPECT_DOUBLE_EQ(m.sx, 10.0 / 300);
    EXPECT_DOUBLE_EQ(m.sy, 5.0 / 200);
    EXPECT_EQ(m.L, 15);
    EXPECT_EQ(m.R, 315);
    EXPECT_EQ(m.T, 30);
    EXPECT_EQ(m.B, 230);
    EXPECT_EQ(m.ox, m.L);
    EXPECT_EQ(m.oy, m.B);
    EXPECT_EQ(m.ToPixel(0, 0), (PlotPixel{15, 230}));
    EXPECT_EQ(m.ToPixel(10, 5), (PlotPixel{315, 30}));
    EXPECT_EQ(m.ToPixel(5, 2.5), (PlotPixel{165, 130}));
}

struct AxisCase {
    double lowest;
    double highest;
    double scaleX, scaleY;
    int32_t ox, oy;
};

// Each axis on its own: all at or above zero, all at or below zero, and zero between the extremes;
// the same extremes on both axes.
TEST(PlotMappingTest, ThreeCasesPerAxis) {
    const AxisCase cases[] = {
        {0, 6, 6.0 / 300, 6.0 / 200, 15, 230},
        {-6, 0, 6.0 / 300, 6.0 / 200, 315, 30},
        {-6, -2, 6.0 / 300, 6.0 / 200, 315, 30},
        {-2, 4, 6.0 / 300, 6.0 / 200, 115, 163}, // 30 + round(4 / 0.03) = 30 + 133
        {-1.5, 4.5, 6.0 / 300, 6.0 / 200, 90, 180},
        {0, 0, 300, 200, 15, 230}, // nothing above 0: the scale is the span itself
        {3, 3, 3.0 / 300, 3.0 / 200, 15, 230},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lowest) + " .. " + std::to_string(c.highest));
        const PlotMapping m = ComputePlotMapping(
            CurveWithBox(c.lowest, c.highest, c.lowest, c.highest), kWidth, kHeight);
        ASSERT_TRUE(m.sound);
        EXPECT_DOUBLE_EQ(m.sx, c.scaleX);
        EXPECT_DOUBLE_EQ(m.sy, c.scaleY);
        EXPECT_EQ(m.ox, c.ox);
        EXPECT_EQ(m.oy, c.oy);
        // the origin always lies in the plot rectangle, and the extremes on its edges
        EXPECT_TRUE(m.ox >= m.L && m.ox <= m.R && m.oy >= m.T && m.oy <= m.B);
        if (c.lowest <= 0 && c.highest >= 0 && c.highest > c.lowest) {
            EXPECT_EQ(m.ToPixel(c.lowest, c.lowest), (PlotPixel{m.L, m.B}));
            EXPECT_EQ(m.ToPixel(c.highest, c.highest), (PlotPixel{m.R, m.T}));
        }
    }
}

TEST(PlotMappingTest, UnsoundValuesGetNoPixel) {
    // a curve without points keeps the initial box: scale W and H, origin bottom-left
    const LocusCurve empty;
    const PlotMapping m = ComputePlotMapping(empty, kWidth, kHeight);
    ASSERT_TRUE(m.sound);
    EXPECT_DOUBLE_EQ(m.sx, 300);
    EXPECT_DOUBLE_EQ(m.sy, 200);
    EXPECT_EQ(m.ToPixel(0, 0), (PlotPixel{15, 230}));
    EXPECT_FALSE(m.ToPixel(empty.xMax, 0));
    EXPECT_FALSE(m.ToPixel(0, empty.yMin));
    EXPECT_FALSE(m.ToPixel(300.0 * kMaxPixelOffset * 2, 0));
    EXPECT_FALSE(m.ToPixel(0, std::numeric_limits<double>::quiet_NaN()));

    // no room for a plot rectangle, and extents that give no usable scale
    EXPECT_FALSE(ComputePlotMapping(CurveWithBox(0, 1, 0, 1), 45, 100).sound);
    EXPECT_FALSE(ComputePlotMapping(CurveWithBox(0, 1, 0, 1), 100, 45).sound);
    EXPECT_FALSE(ComputePlotMapping(CurveWithBox(-5e-324, 5e-324, 0, 1), kWidth, kHeight).sound);
    EXPECT_FALSE(ComputePlotMapping(CurveWithBox(0, 1, std::numeric_limits<double>::quiet_NaN(), 1),
                                    kWidth, kHeight)
                     .sound);
    EXPECT_FALSE(ComputePlotMapping(CurveWithBox(0, 1, 0, 1), 100, 45).ToPixel(0, 0));
}

TEST(PlotLabelsTest, SignedFixedPointWithoutTrailingZeros) {
    EXPECT_EQ(PlotLabel(2.5, 3), "+2.5");
    EXPECT_EQ(PlotLabel(-0.125, 3), "-0.125");
    EXPECT_EQ(PlotLabel(0, 3), "+0");
    EXPECT_EQ(PlotLabel(2.7, 0), "+3");
    EXPECT_EQ(PlotLabel(-0.001, 2), "-0");
    // any precision gives a label without overrunning anything
    EXPECT_EQ(PlotLabel(1.5, INT_MAX), "+1.5");
    EXPECT_EQ(PlotLabel(1.5, -4), "+2");
}

TEST(PlotLabelsTest, StoppedTextOfPolarAndParametricCurves) {
    LocusCurve curve;
    curve.kind = kLocusPolar;
    curve.lastParameter = 1.5707963;
    EXPECT_EQ(StoppedText(curve, 2), ""); // not stopped early
    curve.stoppedEarly = true;
    EXPECT_EQ(StoppedText(curve, 2), "Last angle: +1.57 or +0.5*pi");
    curve.kind = kLocusParametric;
    curve.lastParameter = -2;
    EXPECT_EQ(StoppedText(curve, 2), "Last parameter: -2");
    curve.kind = kLocusXy;
    EXPECT_EQ(StoppedText(curve, 2), "");
}

TEST(PlotLabelsTest, PrecisionFromTheEditText) {
    const std::pair<const char*, int32_t> cases[] = {
        {"3", 3},
        {"12", 12},
        {"", 0},
        {"abc", 0},
        {"7abc", 7},
        {" 4", 4},
        {"+5", 5},
        {"-2", -2},
        {"0", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, precision] : cases)
        EXPECT_EQ(PrecisionFromText(text), precision) << text;
}

TEST(PlotSceneTest, AxesWithArrowheadsThroughTheOrigin) {
    const PlotScene scene =
        BuildPlotScene(CurveWithBox(-2, 4, -1.5, 4.5), kWidth, kHeight, 2, FixedMeasure);
    const PlotMapping& m = scene.mapping;
    ASSERT_TRUE(m.sound);
    EXPECT_TRUE(HasLine(scene, {10, m.oy}, {330, m.oy}));
    EXPECT_TRUE(HasLine(scene, {m.ox, 15}, {m.ox, 235}));
    const std::vector<PlotPixel> xArrow{{326, m.oy - 4}, {330, m.oy}, {325, m.oy + 5}};
    const std::vector<PlotPixel> yArrow{{m.ox - 4, 19}, {m.ox, 15}, {m.ox + 5, 20}};
    int32_t arrows = 0;
    for (const PlotPolyline& line : scene.axes)
        arrows += line.points == xArrow || line.points == yArrow;
    EXPECT_EQ(arrows, 2);
}

TEST(PlotSceneTest, TicksAndLabelsOfTheExtremes) {
    // x from -2 to 4: ox = 115; y from -1.5 to 4.5: oy = 180, 50 pixels above the bottom edge
    const PlotScene scene =
        BuildPlotScene(CurveWithBox(-2, 4, -1.5, 4.5), kWidth, kHeight, 3, FixedMeasure);
    const PlotMapping& m = scene.mapping;
    ASSERT_EQ(m.ox, 115);
    ASSERT_EQ(m.oy, 180);
    EXPECT_TRUE(HasLine(scene, {315, 176}, {315, 185}));
    EXPECT_TRUE(HasLine(scene, {15, 176}, {15, 185}));
    EXPECT_TRUE(HasLine(scene, {110, 230}, {120, 230}));
    EXPECT_TRUE(HasLine(scene, {110, 30}, {120, 30}));
    ASSERT_EQ(scene.texts.size(), 4u);
    const PlotText* xMax = FindText(scene, "+4");
    const PlotText* xMin = FindText(scene, "-2");
    const PlotText* yMin = FindText(scene, "-1.5");
    const PlotText* yMax = FindText(scene, "+4.5");
    ASSERT_TRUE(xMax && xMin && yMin && yMax);
    // the row below the axis, the maximum ending at its tick, the minimum starting at its tick
    EXPECT_EQ(xMax->left, 315 - 12);
    EXPECT_EQ(xMax->top, 180 + 5 + 2);
    EXPECT_EQ(xMin->left, 15);
    // the Y axis lies left of the middle: labels right of it, centred on their ticks
    EXPECT_EQ(yMin->left, 115 + 5 + 4);
    EXPECT_EQ(yMin->top, 230 - 5);
    EXPECT_EQ(yMax->top, 30 - 5);
}

TEST(PlotSceneTest, LabelRowAndSideFollowTheRoomLeft) {
    // all values negative: the origin is the top-right corner, so the X labels still fit below it
    // and the Y labels go left of the axis; all positive: the row moves above the axis
    const PlotScene negative =
        BuildPlotScene(CurveWithBox(-6, -1, -4, -1), kWidth, kHeight, 0, FixedMeasure);
    const PlotText* yMin = FindText(negative, "-4");
    ASSERT_TRUE(yMin);
    EXPECT_EQ(yMin->left, 315 - 12 - 5 - 4);
    EXPECT_EQ(FindText(negative, "-6")->top, 30 + 5 + 2);

    const PlotScene positive =
        BuildPlotScene(CurveWithBox(1, 6, 1, 4), kWidth, kHeight, 0, FixedMeasure);
    EXPECT_EQ(FindText(positive, "+6")->top, 230 - 10 - 5 - 2);
    EXPECT_EQ(FindText(positive, "+1")->left, 15 + 50); // xMin = 1 lies 50 pixels right
}

TEST(PlotSceneTest, NoTickWithinFivePercentOfZero) {
    // the range is 10.4: 0.4 lies within 0.52 of zero and gets neither tick nor label
    const PlotScene scene =
        BuildPlotScene(CurveWithBox(-10, 0.4, 0, 2), kWidth, kHeight, 2, FixedMeasure);
    EXPECT_EQ(FindText(scene, "+0.4"), nullptr);
    EXPECT_NE(FindText(scene, "-10"), nullptr);
    EXPECT_NE(FindText(scene, "+2"), nullptr);
    EXPECT_EQ(FindText(scene, "+0"), nullptr); // yMin = 0 is no tick either
    EXPECT_EQ(scene.texts.size(), 2u);
}

TEST(PlotSceneTest, CurveStrokesBreakAtPenUp) {
    LocusCurve curve = CurveWithBox(0, 10, 0, 5);
    curve.points = {{0, 0, true},  {5, 2.5, false}, {10, 5, false},
                    {10, 0, true}, {0, 5, true},    {5, 5, false}};
    const PlotScene scene = BuildPlotScene(curve, kWidth, kHeight, 2, FixedMeasure);
    ASSERT_EQ(scene.curve.size(), 2u); // the lone point (10, 0) draws nothing
    EXPECT_EQ(scene.curve[0].points, (std::vector<PlotPixel>{{15, 230}, {165, 130}, {315, 30}}));
    EXPECT_EQ(scene.curve[1].points, (std::vector<PlotPixel>{{15, 30}, {165, 30}}));
    EXPECT_EQ(scene.curve[0].ink, PlotInk::Curve);
}

TEST(PlotSceneTest, CurveWithoutPointsDrawsOnlyWhatIsSound) {
    const PlotScene scene = BuildPlotScene(LocusCurve{}, kWidth, kHeight, 2, FixedMeasure);
    EXPECT_TRUE(scene.curve.empty());
    EXPECT_TRUE(scene.texts.empty());
    EXPECT_EQ(scene.axes.size(), 4u); // the axes with their arrowheads, no ticks
    EXPECT_EQ(scene.frame.size(), 5u + 2 * 4u);

    const PlotScene tiny = BuildPlotScene(CurveWithBox(0, 1, 0, 1), 20, 20, 2, FixedMeasure);
    EXPECT_TRUE(tiny.curve.empty() && tiny.axes.empty() && tiny.texts.empty());
}

TEST(PlotSceneTest, StoppedTextInTheWiderAndTallerParts) {
    LocusCurve curve = CurveWithBox(-2, 4, -1.5, 4.5); // ox = 115, oy = 180
    curve.kind = kLocusPolar;
    curve.stoppedEarly = true;
    curve.lastParameter = 1.5707963;
    const PlotScene scene = BuildPlotScene(curve, kWidth, kHeight, 2, FixedMeasure);
    const PlotText* text = FindText(scene, "Last angle: +1.57 or +0.5*pi");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->ink, PlotInk::StoppedText);
    // right part (115 .. 315) and upper part (30 .. 180)
    EXPECT_EQ(text->left, 215 - static_cast<int32_t>(text->text.size()) * 6 / 2);
    EXPECT_EQ(text->top, 105 - 10);
}

TEST(PlotSceneTest, PageFrameRingsAlongTheClientEdge) {
    const PlotScene scene = BuildPlotScene(CurveWithBox(0, 1, 0, 1), 100, 80, 2, FixedMeasure);
    ASSERT_EQ(scene.frame.size(), 13u);
    EXPECT_EQ(scene.frame[0].ink, PlotInk::ButtonFace);
    EXPECT_EQ(scene.frame[0].points,
              (std::vector<PlotPixel>{{0, 0}, {99, 0}, {99, 79}, {0, 79}, {0, 0}}));
    EXPECT_EQ(scene.frame[4].points[0], (PlotPixel{4, 4}));
    // the 3D rings: top and left black, bottom and right white, drawn last
    EXPECT_EQ(scene.frame[5].ink, PlotInk::Black);
    EXPECT_EQ(scene.frame[5].points, (std::vector<PlotPixel>{{5, 5}, {94, 5}}));
    EXPECT_EQ(scene.frame[8].ink, PlotInk::White);
    EXPECT_EQ(scene.frame[8].points, (std::vector<PlotPixel>{{5, 74}, {95, 74}}));
    EXPECT_EQ(scene.frame[12].points, (std::vector<PlotPixel>{{6, 73}, {94, 73}}));
}

TEST(PlotSceneTest, DrawnVerticesStopBeforeTheLastPoint) {
    const auto drawn = [](std::vector<PlotPixel> points) {
        return DrawnVertices(PlotPolyline{PlotInk::Axis, std::move(points)});
    };
    EXPECT_EQ(drawn({{0, 0}, {3, 0}}), (std::vector<PlotPixel>{{0, 0}, {2, 0}}));
    EXPECT_EQ(drawn({{0, 0}, {0, 3}, {4, 7}}), (std::vector<PlotPixel>{{0, 0}, {0, 3}, {3, 6}}));
    EXPECT_EQ(drawn({{0, 0}, {1, 1}}), (std::vector<PlotPixel>{{0, 0}}));
    EXPECT_EQ(drawn({{2, 2}, {2, 2}, {5, 2}, {5, 2}}), (std::vector<PlotPixel>{{2, 2}, {4, 2}}));
    EXPECT_TRUE(drawn({{2, 2}, {2, 2}}).empty());
    EXPECT_TRUE(drawn({{2, 2}}).empty());
}

} // namespace
