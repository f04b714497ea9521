#include "locus/thin_curve.h"

#include <gtest/gtest.h>

#include "locus/locus_curve.h"

namespace {

LocusCurve Line(int count, double step) {
    LocusCurve curve;
    for (int i = 0; i < count; ++i)
        curve.points.push_back({i * step, i * step, i == 0});
    return curve;
}

TEST(ThinCurve, FewerThanAHundredPointsAreOnlyMeasured) {
    LocusCurve curve = Line(99, 0.001);
    ThinCurve(curve, 1920, 1040, 1);
    EXPECT_EQ(curve.points.size(), 99u);
    EXPECT_EQ(curve.removed, 0);
    EXPECT_EQ(curve.xMin, 0);
    EXPECT_DOUBLE_EQ(curve.xMax, 0.098);

    LocusCurve hundred = Line(100, 0.001);
    ThinCurve(hundred, 10, 10, 1);
    EXPECT_LT(hundred.points.size(), 100u);
}

TEST(ThinCurve, KeepsAboutOnePointPerFinenessInPixels) {
    LocusCurve curve = Line(10000, 1e-6); // a short straight segment
    ThinCurve(curve, 100, 100, 0);        // a fineness below 1 counts as 1
    EXPECT_EQ(curve.removed + static_cast<int>(curve.points.size()), 10000);
    EXPECT_LE(curve.points.size(), 101u);
    EXPECT_GE(curve.points.size(), 99u);
    EXPECT_EQ(curve.points.front().x, 0);
    EXPECT_TRUE(curve.points.front().penUp);
    // the extent counts every sample, also the removed last one
    EXPECT_DOUBLE_EQ(curve.xMax, 9999e-6);

    LocusCurve coarse = Line(10000, 1e-6);
    ThinCurve(coarse, 100, 100, 10);
    EXPECT_LE(coarse.points.size(), 11u);
}

// A removed point that started a stroke hands its pen-up to the point after it.
TEST(ThinCurve, StrokeBreaksSurviveRemoval) {
    LocusCurve curve = Line(200, 1.0);
    curve.points.push_back({199.2, 199.2, true}); // close to the last kept point: removed
    curve.points.push_back({250, 250, false});
    curve.points.push_back({250.1, 250.1, true}); // the last point: nothing to hand on
    ThinCurve(curve, 100, 100, 1);
    ASSERT_GE(curve.points.size(), 2u);
    const LocusPoint& last = curve.points.back();
    EXPECT_EQ(last.x, 250);
    EXPECT_TRUE(last.penUp);
    int penUps = 0;
    for (const LocusPoint& p : curve.points)
        penUps += p.penUp ? 1 : 0;
    EXPECT_EQ(penUps, 2);
    // the samples as they were stay beside the thinned points, their pen-ups untouched
    ASSERT_EQ(curve.unthinned.size(), 203u);
    EXPECT_TRUE(curve.unthinned[200].penUp);
    EXPECT_FALSE(curve.unthinned[201].penUp);
    EXPECT_EQ(&curve.Samples(), &curve.unthinned);
}

TEST(ThinCurve, AFlatLineIsNeverThinned) {
    LocusCurve curve;
    for (int i = 0; i < 500; ++i)
        curve.points.push_back({i * 0.001, 3, i == 0});
    ThinCurve(curve, 1920, 1040, 1); // no height: no point lies within 0 of another
    EXPECT_EQ(curve.points.size(), 500u);
    EXPECT_TRUE(curve.unthinned.empty()); // nothing removed: the points are the samples
    EXPECT_EQ(curve.yMin, 3);
    EXPECT_EQ(curve.yMax, 3);
}

TEST(ThinCurve, AWorkAreaWithoutPixelsIsOnePixel) {
    LocusCurve curve = Line(300, 1.0);
    ThinCurve(curve, 0, -5, 1);
    EXPECT_EQ(curve.points.size(), 1u + 1u); // only points a whole extent apart are kept
}

} // namespace
