#pragma once

#include <cstdint>

#include "locus/plot_mapping.h"

// What part of the formula plane a page shows: the fitted view of the curves' extent, or a
// window that zoom and pan have chosen, in formula units.
struct PlotView {
    bool fitted = true;
    double xLow = 0;
    double xHigh = 0;
    double yLow = 0;
    double yHigh = 0;
};

// The mapping of a view onto a page of the given client size. The fitted view maps the extent as
// ComputePlotMapping does. With equal scale one unit is as long on both axes: the axis that
// would show less gets the other's scale, and its part of the view stays centred.
PlotMapping MapPlotView(const PlotBox& extent, const PlotView& view, bool equalScale,
                        int32_t clientWidth, int32_t clientHeight);

// The window a mapping shows in its plot rectangle.
PlotView VisibleView(const PlotMapping& mapping);

// The shown window zoomed by `factor` (below 1 closer, above 1 farther) around a pixel, which
// keeps its value. A zoom that would make the window too narrow for doubles to tell its edges
// apart, or too wide for them to hold, leaves the view as it was.
PlotView ZoomView(const PlotMapping& mapping, double column, double row, double factor);
// The shown window moved with the pointer: the content follows a drag of (dx, dy) pixels.
PlotView PanView(const PlotMapping& mapping, double dx, double dy);
// The window between two pixel corners of a rectangle drawn on the page; the view as it was when
// the rectangle is narrower than kMinZoomRectangle pixels either way.
PlotView ZoomToRectangle(const PlotMapping& mapping, PlotPixel from, PlotPixel to);

// Zoom steps of the wheel (one notch) and of the + and - keys.
inline constexpr double kZoomStep = 0.8;
inline constexpr int32_t kMinZoomRectangle = 4;
