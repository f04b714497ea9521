#include "locus/plot_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "locus/locus_curve.h"
#include "locus/locus_view_settings.h"
#include "locus/plot_legend.h"
#include "locus/plot_scene.h"
#include "store/settings_file.h"
#include "store/store_test_files.h"

namespace {

constexpr int32_t kWidth = 345;
constexpr int32_t kHeight = 245;

PlotTextSize FixedMeasure(std::string_view text) {
    return {static_cast<int32_t>(text.size()) * 6, 10};
}

TEST(PlotGridTest, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double span;
        double step;
    } cases[] = {
        {10, 1},
        {16, 2},
        {30, 5},
        {70, 10},
        {0.7, 0.1},
        {3.4, 0.5},
        {1e-9, 1e-10},
        {2e12, 2e11},
        {0, 0},
        {-5, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GridStep(c.span), c.step) << c.span;
}

TEST(PlotGridTest, LinesAreTheMultiplesInsideWithLabelsOfTheStep) {
    std::vector<std::string> labels;
    for (const GridLine& line : GridLines(-1.05, 0.99)) // step 0.2 (2.04 / 8 = 0.255)
        labels.push_back(line.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"-1", "-0.8", "-0.6", "-0.4", "-0.2", "+0", "+0.2",
                                                "+0.4", "+0.6", "+0.8"}));
    EXPECT_EQ(GridLines(1e6, 1e6 + 40).front().label, "+1000000");
    // far from zero with a step the values cannot hold: no grid rather than a wrong one
    EXPECT_TRUE(GridLines(1e20, 1e20 + 1000).empty());
    EXPECT_TRUE(GridLines(3, 3).empty());
}

LocusCurve Diagonal() {
    LocusCurve curve;
    curve.xMin = -2;
    curve.xMax = 4;
    curve.yMin = -1.5;
    curve.yMax = 4.5;
    curve.points = {{-2, -1.5, true}, {4, 4.5, false}};
    return curve;
}

const PlotText* FindText(const PlotScene& scene, const std::string& text) {
    for (const PlotText& item : scene.texts) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

// The grid of the fitted view: lines at steps of 1 across (6 / 8 = 0.75) and 1 down, labelled in
// the label row and beside the Y axis; the extreme labels stay, and grid labels that would
// overlap them are left out.
TEST(PlotGridTest, GridOfTheFittedViewKeepsTheExtremeLabels) {
    const LocusCurve curve = Diagonal();
    PlotPageOptions options;
    options.grid = true;
    options.precision = 2;
    const PlotScene scene = BuildPageScene({&curve}, options, kWidth, kHeight, FixedMeasure);
    EXPECT_EQ(scene.grid.size(), 7u + 6u); // x = -2 ... 4, y = -1 ... 4
    for (const PlotPolyline& line : scene.grid)
        EXPECT_EQ(line.ink, PlotInk::Grid);
    ASSERT_NE(FindText(scene, "+4"), nullptr);
    EXPECT_EQ(FindText(scene, "+4")->ink, PlotInk::Label);   // xMax, right-aligned at its tick
    EXPECT_EQ(FindText(scene, "+4.5")->ink, PlotInk::Label); // yMax
    ASSERT_NE(FindText(scene, "+1"), nullptr);
    EXPECT_EQ(FindText(scene, "+1")->ink, PlotInk::GridLabel);
    EXPECT_EQ(FindText(scene, "+0"), nullptr); // nothing at the crossing of the axes
    // -2 is both xMin (left-aligned at 15) and a grid line: only the extreme's label is there
    int minus2 = 0;
    for (const PlotText& text : scene.texts)
        minus2 += text.text == "-2";
    EXPECT_EQ(minus2, 1);
    // the grid line x = 1 runs across the whole plot rectangle
    EXPECT_TRUE(std::any_of(scene.grid.begin(), scene.grid.end(), [](const PlotPolyline& line) {
        return line.points == std::vector<PlotPixel>{{165, 30}, {165, 231}};
    }));
}

// A page of several curves: each in its own ink, with ticks of the extent of all of them and a
// legend naming their sentences; without the grid option there is no grid.
TEST(PlotGridTest, PageOfSeveralCurvesHasALegend) {
    const LocusCurve first = Diagonal();
    LocusCurve second;
    second.sentence = 4;
    second.kind = kLocusPolar;
    second.stoppedEarly = true;
    second.lastParameter = 0;
    second.xMin = 0;
    second.xMax = 8;
    second.yMin = 0;
    second.yMax = 1;
    second.points = {{0, 0, true}, {8, 1, false}};
    PlotPageOptions options;
    const PlotScene scene =
        BuildPageScene({&first, &second}, options, kWidth, kHeight, FixedMeasure);
    EXPECT_TRUE(scene.grid.empty());
    ASSERT_EQ(scene.curve.size(), 2u);
    EXPECT_EQ(scene.curve[0].ink, PlotInk::Curve);
    EXPECT_EQ(scene.curve[1].ink, PlotInk::Curve2);
    EXPECT_NE(FindText(scene, "+8"), nullptr); // xMax of both together
    const PlotText* legend = FindText(scene, "Sentence 5: polar (Last angle: +0 or +0*pi)");
    ASSERT_NE(legend, nullptr);
    EXPECT_NE(FindText(scene, "Sentence 1: xy"), nullptr);
    EXPECT_EQ(legend->left + static_cast<int32_t>(legend->text.size()) * 6, 315 - 6);
    // the legend stands on a panel of the background that hides the curves under it
    ASSERT_EQ(scene.panels.size(), 1u);
    EXPECT_LT(scene.panels[0].left, legend->left);
    EXPECT_GE(scene.panels[0].bottom, legend->top + 10);
    EXPECT_EQ(CurveInk(8), PlotInk::Curve);
    EXPECT_EQ(CurveInk(9), PlotInk::Curve2);
}

// A zoomed view leaves out the extreme ticks it does not show and draws from the samples.
TEST(PlotGridTest, ZoomedPageLeavesOutTicksBeyondTheView) {
    LocusCurve curve = Diagonal();
    curve.unthinned = {{-2, -1.5, true}, {1, 0, false}, {4, 4.5, false}};
    PlotPageOptions options;
    options.view = {false, 0.5, 1.5, -0.5, 0.5};
    options.precision = 2;
    const PlotScene scene = BuildPageScene({&curve}, options, kWidth, kHeight, FixedMeasure);
    EXPECT_EQ(FindText(scene, "+4"), nullptr);
    EXPECT_EQ(FindText(scene, "-2"), nullptr);
    ASSERT_EQ(scene.curve.size(), 1u);
    // the kink at (1, 0) in the middle of the view is drawn: it is only among the samples
    EXPECT_NE(
        std::find(scene.curve[0].points.begin(), scene.curve[0].points.end(), PlotPixel{165, 130}),
        scene.curve[0].points.end());
}

TEST(LocusViewSettingsTest, BothOptionsRoundTripAndBadValuesAreOff) {
    TempFolder folder;
    const std::string path = folder.File("Quantora.set");
    WriteBytes(path, "{SECT_MAIN}\r\n<KEY>\r\n[KEY_LOCUSGRID]7\r\n<LIST>\r\n");
    CSettingsFile file;
    ASSERT_TRUE(file.Open(path));
    LocusViewSettings read = ReadLocusViewSettings(file);
    EXPECT_FALSE(read.equalScale); // missing
    EXPECT_FALSE(read.grid);       // 7 is no switch
    ASSERT_TRUE(WriteLocusViewSettings(file, {true, false}));
    EXPECT_EQ(ReadBytes(path),
              "{SECT_MAIN}\r\n<KEY>\r\n[KEY_LOCUSGRID]0\r\n[KEY_LOCUSEQUAL]1\r\n<LIST>\r\n");
    read = ReadLocusViewSettings(file);
    EXPECT_TRUE(read.equalScale);
    EXPECT_FALSE(read.grid);
}

} // namespace
