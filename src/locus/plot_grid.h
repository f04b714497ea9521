#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "locus/plot_scene.h"

// A grid line of one axis: its value and the label written at it.
struct GridLine {
    double value = 0;
    std::string label;
};

// About this many grid steps span an axis.
inline constexpr int32_t kGridStepsPerAxis = 8;

// The 1-2-5 step (1, 2 or 5 times a power of ten) nearest to span / kGridStepsPerAxis; 0 when
// the span is not a positive finite number.
double GridStep(double span);

// The multiples of the grid step of [low, high] that lie inside it, in rising order, each
// labelled with a forced sign and the decimals the step needs. Empty when the span gives no step
// or the values are too large for the step to tell them apart.
std::vector<GridLine> GridLines(double low, double high);

// Adds the grid of the scene's mapping: light lines across the plot rectangle at every grid
// value of the shown window, a tick on the axis at each, and their labels where the axes carry
// their labels. A label that would overlap one already in the scene (the extreme values come
// first) or stand at the crossing of the axes is left out; its line stays.
void AppendGrid(PlotScene& scene, const PlotTextMeasure& measure);
