/*
 * Composes one text per curve and lays the texts out as a block that hangs from the top-right
 * corner of the plot rectangle. The scene's mapping must be set first, since its R and T place
 * everything. The panel, sample lines and texts go to separate lists of the scene, whose drawing
 * order stacks them.
 */
#include "locus/plot_legend.h"

#include <algorithm>

#include "locus/locus_curve.h"
#include "locus/plot_labels.h"

namespace {

constexpr int32_t kLegendInset = 6;
constexpr int32_t kSampleLength = 18;
constexpr int32_t kSampleGap = 5;

} // namespace

std::string LegendText(const LocusCurve& curve, int32_t precision) {
    std::string text = "Sentence " + std::to_string(int64_t{curve.sentence} + 1) + ": " +
                       LocusKindWord(curve.kind);
    const std::string stopped = StoppedText(curve, precision);
    if (!stopped.empty())
        text += " (" + stopped + ")";
    return text;
}

void AppendLegend(PlotScene& scene, const std::vector<const LocusCurve*>& curves, int32_t precision,
                  const PlotTextMeasure& measure) {
    const PlotMapping& m = scene.mapping;
    std::vector<std::string> texts;
    // Every text is measured before anything is placed, because the widest one fixes the common
    // left edge. With R = 400 and a widest text of 100, texts start at 294 and samples at 271.
    int32_t widest = 0;
    int32_t lineHeight = 0;
    for (const LocusCurve* curve : curves) {
        texts.push_back(LegendText(*curve, precision));
        const PlotTextSize size = measure(texts.back());
        widest = std::max(widest, size.width);
        lineHeight = std::max(lineHeight, size.height);
    }
    const int32_t textLeft = m.R - kLegendInset - widest;
    const int32_t sampleLeft = textLeft - kSampleGap - kSampleLength;
    const int32_t top = m.T + kLegendInset;
    scene.panels.push_back({sampleLeft - 3, top - 2, m.R - kLegendInset + 3,
                            top + lineHeight * static_cast<int32_t>(texts.size()) + 2});
    for (size_t i = 0; i < texts.size(); ++i) {
        const int32_t top = m.T + kLegendInset + static_cast<int32_t>(i) * lineHeight;
        const int32_t middle = top + lineHeight / 2;
        const PlotInk ink = CurveInk(static_cast<int32_t>(i));
        // Two adjacent rows make the sample two pixels thick. It joins the axes because these are
        // drawn after the panels; among the curve strokes the panel would cover it.
        for (int32_t row = middle - 1; row <= middle; ++row)
            scene.axes.push_back({ink, {{sampleLeft, row}, {sampleLeft + kSampleLength, row}}});
        scene.texts.push_back({PlotInk::Label, std::move(texts[i]), textLeft, top});
    }
}
