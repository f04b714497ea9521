/*
 * Runs locus formulas through a calculation and inspects both the result text and the curves left
 * in a list. A range cut into n steps gives n + 1 samples, and most expected point counts follow
 * from that number minus the samples that were refused. Refused samples split a curve into
 * strokes, while some failures end the sentence and leave a partial curve behind. Thinning and the
 * bounds of the list are checked last, with work areas and limits chosen to make them take effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "functions/variable_calc.h"
#include "locus/locus_curve.h"

namespace {

using variable_calc::Calc;

// Each test owns its curve list, so curves of different calculations do not mix.
struct Locus {
    std::string result;
    LocusCurveList curves;
};

// Calculates text; the curves it makes stay in the returned list.
void Sample(Locus& locus, const std::string& text, CalcSettings settings = CalcSettings()) {
    locus.result = Calc(text, 10, locus.curves, settings);
}

// A point with the pen up begins a new stroke, so this is the number of connected strokes.
int PenUps(const LocusCurve& curve) {
    int count = 0;
    for (const LocusPoint& p : curve.points)
        count += p.penUp ? 1 : 0;
    return count;
}

// The minimum starts above the maximum, so the first point taken in would replace both. Finding
// these values unchanged means that no extent was worked out.
void ExpectNoExtent(const LocusCurve& curve) {
    EXPECT_EQ(curve.xMin, 1.7e308);
    EXPECT_EQ(curve.yMin, 1.7e308);
    EXPECT_EQ(curve.xMax, -1.7e308);
    EXPECT_EQ(curve.yMax, -1.7e308);
}

TEST(LocusBuild, ParabolaPointsOneStrokeAndValueOne) {
    Locus locus;
    Sample(locus, "define: f = x^2; a = locus_xy(x, -1, 1, 200, f);");
    EXPECT_EQ(locus.result, "a = +1");
    ASSERT_EQ(locus.curves.Count(), 1);
    const LocusCurve& curve = locus.curves.At(0);
    // Counted from 0 with the define included: the define is 0 and the locus sentence is 1. Error
    // texts count the same sentences from 1.
    EXPECT_EQ(curve.sentence, 1);
    EXPECT_EQ(curve.kind, kLocusXy);
    ASSERT_EQ(curve.points.size(), 201u); // below the work area's resolution nothing is thinned
    EXPECT_EQ(curve.removed, 0);
    EXPECT_EQ(curve.points.front().x, -1);
    EXPECT_EQ(curve.points.front().y, 1);
    EXPECT_EQ(curve.points.back().x, 1);
    EXPECT_EQ(curve.points.back().y, 1);
    EXPECT_TRUE(curve.points.front().penUp);
    EXPECT_EQ(PenUps(curve), 1);
    EXPECT_EQ(curve.xMin, -1);
    EXPECT_EQ(curve.xMax, 1);
    EXPECT_EQ(curve.yMin, 0);
    EXPECT_EQ(curve.yMax, 1);
    EXPECT_FALSE(curve.stoppedEarly);
}

// A locus formula takes a not-a-number that a nested operator makes (0 * inf at x = 0) as a gap.
TEST(LocusBuild, ANotANumberOfANestedOperatorIsAGap) {
    Locus locus;
    Sample(locus, "define: f = x*inv(x) + 1; locus_xy(x, -1, 1, 200, f);");
    EXPECT_EQ(locus.result, "+1");
    const LocusCurve& curve = locus.curves.At(0);
    // Of 201 samples only the one at x = 0 is lost, which leaves two strokes.
    EXPECT_EQ(curve.points.size(), 200u);
    EXPECT_EQ(PenUps(curve), 2);
}

// The nested inv may be undefined at x = 0; that sample is a break in the curve.
TEST(LocusBuild, TolerantNestedCallBreaksTheCurve) {
    Locus locus;
    Sample(locus, "define: f = 2*inv(x); locus_xy(x, -1, 1, 200, f);");
    EXPECT_EQ(locus.result, "+1");
    const LocusCurve& curve = locus.curves.At(0);
    ASSERT_EQ(curve.points.size(), 200u);
    EXPECT_EQ(PenUps(curve), 2);
    // Samples 0 to 99 lie left of 0 and sample 100 is dropped, so index 100 holds sample 101, at x
    // = 0.01, where 2/x is 200.
    EXPECT_TRUE(curve.points[100].penUp); // the sample after x = 0
    EXPECT_NEAR(curve.points[100].x, 0.01, 1e-12);
    EXPECT_NEAR(curve.yMax, 200, 1e-9);
    EXPECT_NEAR(curve.yMin, -200, 1e-9);

    Locus limited;
    // With the limit 10, samples 80 to 120 drop out, x = 0 among them; that makes 41 samples, but
    // still a single gap.
    Sample(limited, "define: f = 2*inv(x); locus_xy(x, -1, 1, 200, f, 10);");
    const LocusCurve& cut = limited.curves.At(0);
    for (const LocusPoint& p : cut.points)
        EXPECT_LE(std::fabs(p.y), 10) << p.x;
    // |x| <= 0.2 is beyond the limit (the samples next to +-0.2 fall just inside it)
    EXPECT_EQ(cut.points.size(), 201u - 41u);
    EXPECT_EQ(PenUps(cut), 2);
}

// Here the undefined operation is the outermost one of the formula, so it is an error instead of a
// gap. In 2*inv(x) the outermost operation is the multiplication, and the nested call is
// tolerated.
TEST(LocusBuild, IntolerantOutermostCallEndsTheSentence) {
    const char* expected[][2] = {
        {"define: f = inv(x); locus_xy(x, -1, 1, 200, f);",
         "E006-10 sentence  2: function \"inv\": generates an infinite or unaccepted number."},
        {"define: f = 2/x; locus_xy(x, -1, 1, 200, f);",
         "E009-41 sentence  2: function \"divide\": generates an infinite or unaccepted number."},
    };
    for (const auto& c : expected) {
        Locus locus;
        Sample(locus, c[0]);
        EXPECT_EQ(locus.result, c[1]);
        // the curve keeps the samples before x = 0, unthinned and without extent
        ASSERT_EQ(locus.curves.Count(), 1);
        const LocusCurve& curve = locus.curves.At(0);
        // Samples 0 to 99, from x = -1 to -0.01; sample 100 is the one that fails.
        EXPECT_EQ(curve.points.size(), 100u);
        ExpectNoExtent(curve);
    }
}

// Samples that are not a number are refused like samples beyond the limit, so the extent and the
// points stay finite.
TEST(LocusBuild, NotANumberSamplesAreBreaks) {
    // Each row takes 21 samples, with sample 10 at 0. The square root keeps 0 and the ten above
    // it, 11 in all; the logarithm loses 0 as well and keeps 10. The factor 2 makes the function a
    // nested call, which may be undefined without ending the sentence.
    const struct {
        const char* text;
        size_t points;
    } cases[] = {
        {"locus_xy(x, -1, 1, 20, 2*sqrt(x));", 11},
        {"locus_polar(t, -1, 1, 20, 2*sqrt(t));", 11},
        {"locus_polar(t, -1, 1, 20, -2*inv(t));", 20}, // -infinity passes the limit, no point
        {"locus_parametric(t, -1, 1, 20, t, 2*ln(t));", 10},
        {"locus_parametric(t, -1, 1, 20, 2*ln(t), t);", 10},
    };
    for (const auto& c : cases) {
        const char* text = c.text;
        Locus locus;
        Sample(locus, text);
        EXPECT_EQ(locus.result, "+1") << text;
        const LocusCurve& curve = locus.curves.At(0);
        // Stops here on an empty curve, since front() below needs at least one point.
        ASSERT_FALSE(curve.points.empty()) << text;
        EXPECT_EQ(curve.points.size(), c.points) << text;
        for (const LocusPoint& p : curve.points) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << text;
        }
        EXPECT_TRUE(std::isfinite(curve.xMin) && std::isfinite(curve.yMax)) << text;
        EXPECT_TRUE(curve.points.front().penUp) << text;
    }
}

TEST(LocusBuild, PolarCircleIsComplete) {
    Locus locus;
    Sample(locus, "define: r = 1; locus_polar(t, 0, 2*pi, 100, r);");
    const LocusCurve& curve = locus.curves.At(0);
    EXPECT_EQ(curve.kind, kLocusPolar);
    // The samples at 0 and 2*pi are both kept, so the circle closes on its starting point.
    ASSERT_EQ(curve.points.size(), 101u);
    for (const LocusPoint& p : curve.points)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-15);
    EXPECT_EQ(curve.points[0].x, 1);
    EXPECT_FALSE(curve.stoppedEarly);
    EXPECT_EQ(PenUps(curve), 1);
}

TEST(LocusBuild, StoppedEarlyRemembersTheLastPlottedParameter) {
    Locus locus;
    // r = t passes the limit 5 up to the sample t = 5
    Sample(locus, "locus_polar(t, 0, 2*pi, 100, t, 5);");
    const LocusCurve& curve = locus.curves.At(0);
    EXPECT_TRUE(curve.stoppedEarly);
    const double h = 2 * 3.141592653589793 / 100;
    // 5 / h is about 79.58, so sample 79 is the last within the limit, and samples 0 to 79 make 80
    // points.
    const int last = static_cast<int>(5 / h);
    // Compared exactly, so it is formed as sample number times step plus the left end, here 0;
    // another order of arithmetic could differ in the last bit.
    EXPECT_EQ(curve.lastParameter, last * h + 0);
    EXPECT_EQ(curve.points.size(), static_cast<size_t>(last + 1));

    Locus parametric;
    // At t = 0.5 y equals the limit and is still plotted, so sample 5 is the last one.
    Sample(parametric, "locus_parametric(t, 0, 1, 10, t, 10*t, 5);"); // y > 5 beyond t = 0.5
    EXPECT_TRUE(parametric.curves.At(0).stoppedEarly);
    EXPECT_EQ(parametric.curves.At(0).lastParameter, 5 * 0.1);

    Locus plain;
    Sample(plain, "locus_parametric(t, 0, 1, 10, t, 10*t, 0);"); // a limit not above 0: none
    EXPECT_FALSE(plain.curves.At(0).stoppedEarly);
    EXPECT_EQ(plain.curves.At(0).points.size(), 11u);
}

TEST(LocusBuild, NothingWithinTheLimit) {
    Locus locus;
    // No limit is passed, yet the constant is refused at every sample, so a limit applies by
    // default. The sentences still give 1.
    Sample(locus,
           "define: f = 10000000; a = locus_xy(x, 0, 1, 10, f); p = locus_polar(t, 0, 1, 4, f);");
    EXPECT_EQ(locus.result, "a = +1\np = +1");
    ASSERT_EQ(locus.curves.Count(), 2);
    EXPECT_TRUE(locus.curves.At(0).points.empty());
    ExpectNoExtent(locus.curves.At(0));
    EXPECT_FALSE(locus.curves.At(0).stoppedEarly); // only polar and parametric curves stop early
    EXPECT_TRUE(locus.curves.At(1).stoppedEarly);
    EXPECT_EQ(locus.curves.At(1).lastParameter, -0.25); // left - h when nothing was plotted
}

TEST(LocusBuild, OneCurvePerEvaluationInListOrder) {
    Locus locus;
    // The series evaluates its locus for y = 1, 2 and 3, adding a curve and the value 1 each time;
    // with the polar curve that makes four curves and b = 3.
    Sample(locus,
           "a = locus_polar(t, 0, 1, 2, 1); b = series(y, 1, 1, 3, locus_xy(x, 0, y, 2, x));");
    EXPECT_EQ(locus.result, "a = +1\nb = +3");
    ASSERT_EQ(locus.curves.Count(), 4);
    EXPECT_EQ(locus.curves.At(0).kind, kLocusPolar);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(locus.curves.At(i).sentence, 1);
        EXPECT_EQ(locus.curves.At(i).xMax, i); // the right end grew with y
    }
}

TEST(LocusBuild, ThinningUsesTheWorkAreaAndTheFineness) {
    const std::string text = "locus_xy(x, 0, 1, 9999, x);";
    Locus wide;
    Sample(wide, text);
    const LocusCurve& curve = wide.curves.At(0);
    // No sample may vanish uncounted: the removed and the kept ones add up to all 10000.
    EXPECT_EQ(curve.removed + static_cast<int>(curve.points.size()), 10000);
    EXPECT_LT(curve.points.size(), 2000u); // about one point per pixel of 1920
    EXPECT_GT(curve.points.size(), 1000u);
    EXPECT_EQ(curve.xMax, 1);

    CalcSettings small;
    small.workAreaWidth = 10;
    small.workAreaHeight = 10;
    Locus tiny;
    Sample(tiny, text, small);
    EXPECT_LE(tiny.curves.At(0).points.size(), 11u);

    CalcSettings coarse;
    coarse.locusFineness = 5; // thins at 6 pixels
    Locus fine5;
    Sample(fine5, text, coarse);
    // Thinning at 6 pixels instead of one should keep about a sixth of the points, so below a
    // fifth leaves some margin.
    EXPECT_LT(fine5.curves.At(0).points.size(), curve.points.size() / 5);
}

TEST(LocusBuild, BoundsOfTheListEndTheSentence) {
    // The arguments bound the number of curves and the points of all curves together. Going over
    // either ends the sentence at fault, while the results before it stay.
    LocusCurveList few(2, 1000);
    EXPECT_EQ(Calc("a = locus_xy(x, 0, 1, 5, x); b = locus_xy(x, 0, 1, 5, x); "
                   "c = locus_xy(x, 0, 1, 5, x);",
                   10, few),
              "a = +1\nb = +1\nc = E008-16 sentence  3: function \"locus_xy\": more than 2 "
              "curves.");
    LocusCurveList small(10, 1000);
    EXPECT_EQ(Calc("a = locus_xy(x, 0, 1, 600, x); b = locus_xy(x, 0, 1, 600, x);", 10, small),
              "a = +1\nb = E008-15 sentence  2: function \"locus_xy\": curves hold more than "
              "1000 points.");
    // The first curve takes 601 points, so the second gets the remaining 399 and stays in the list
    // unfinished.
    EXPECT_EQ(small.At(1).points.size(), 1000u - 601u);
}

} // namespace
