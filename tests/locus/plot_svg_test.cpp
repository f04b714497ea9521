/*
 * Checks the SVG text of a plot scene by searching it for exact fragments. One test sends a curve
 * through BuildPlotScene and then PlotSceneSvg, so its numbers depend on the plot layout too; the
 * other fills a scene by hand to look at text alone.
 */
#include "locus/plot_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "locus/locus_curve.h"

namespace {

PlotTextSize FixedMeasure(std::string_view text) {
    return {static_cast<int32_t>(text.size()) * 6, 10};
}

TEST(PlotSvgTest, WritesTheSceneThroughPixelCentres) {
    LocusCurve curve;
    curve.xMin = 0;
    curve.xMax = 10;
    curve.yMin = 0;
    curve.yMax = 5;
    curve.points = {{0, 0, true}, {10, 5, false}};
    const PlotScene scene = BuildPlotScene(curve, 345, 245, 2, FixedMeasure);
    const PlotPalette palette = MakePlotPalette(0xF0F0F0, 0xA0A0A0, 0xE3E3E3);
    const std::string svg = PlotSceneSvg(scene, 345, 245, palette, {"Sans & <Serif>", 12, 9});

    // rfind with position 0 can match only at the very start, so nothing may precede the XML
    // declaration.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find("width=\"345\" height=\"245\" viewBox=\"0 0 345 245\""), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"Sans &amp; &lt;Serif&gt;\" font-size=\"12px\""),
              std::string::npos);
    EXPECT_NE(svg.find("<rect width=\"345\" height=\"245\" fill=\"#E0E0D0\"/>"), std::string::npos);
    // the curve stroke from (15, 230) stops one pixel before (315, 30)
    EXPECT_NE(
        svg.find("<polyline fill=\"none\" stroke=\"#800000\" points=\"15.5,230.5 314.5,31.5\"/>"),
        std::string::npos);
    // the X axis, and the label of xMax in the row above it (no room below), on its baseline
    EXPECT_NE(svg.find("stroke=\"#000000\" points=\"10.5,230.5 329.5,230.5\""), std::string::npos);
    // Three characters are 18 wide and end at the tick: 315 - 18 = 297. The top is 230 - 10 - 5 -
    // 2 = 213, and the 9 passed with the font makes 222.
    EXPECT_NE(svg.find("<text x=\"297\" y=\"222\" fill=\"#000000\">+10</text>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(PlotSvgTest, TextBytesBecomeUtf8) {
    PlotScene scene;
    // A lone 0xB0 is not valid UTF-8, so it must come out as the two bytes C2 B0.
    scene.texts.push_back({PlotInk::StoppedText, "a\xB0<b", 1, 2});
    const std::string svg = PlotSceneSvg(scene, 10, 10, MakePlotPalette(0, 0, 0), {"Sans", 12, 9});
    EXPECT_NE(svg.find("<text x=\"1\" y=\"11\" fill=\"#008000\">a\xC2\xB0&lt;b</text>"),
              std::string::npos);
}

} // namespace
