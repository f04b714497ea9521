#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "locus/plot_scene.h"

struct LocusCurve;

// The legend text of a curve: "Sentence <n>: <kind>", n 1-based, followed by where its sampling
// stopped early, if it did.
std::string LegendText(const LocusCurve& curve, int32_t precision);

// Adds the legend of a page of several curves in the top-right corner of the plot rectangle: one
// line per curve, a short line in the curve's ink before its text.
void AppendLegend(PlotScene& scene, const std::vector<const LocusCurve*>& curves, int32_t precision,
                  const PlotTextMeasure& measure);
