#pragma once

#include <cstdint>
#include <optional>

struct LocusCurve;

// A pixel of a plot page, in client coordinates.
struct PlotPixel {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PlotPixel&) const = default;
};

// Space left free around the plot rectangle for the arrowheads and the labels.
inline constexpr int32_t kPlotMarginLeft = 15;
inline constexpr int32_t kPlotMarginTop = 30;
inline constexpr int32_t kPlotMarginRight = 30;
inline constexpr int32_t kPlotMarginBottom = 15;

// An offset from the origin beyond this many pixels is no sound pixel: such a value is never
// turned into a coordinate (the page skips what it would draw there).
inline constexpr int32_t kMaxPixelOffset = 1 << 20;

// How formula units become pixels of one page: sx and sy are the formula units per pixel of each
// axis (scaled on its own), (ox, oy) the pixel of the point (0, 0), and [L, R] x [T, B] the plot
// rectangle. The origin always lies inside the rectangle or on its edge.
struct PlotMapping {
    double sx = 1;
    double sy = 1;
    int32_t ox = 0;
    int32_t oy = 0;
    int32_t L = 0;
    int32_t R = 0;
    int32_t T = 0;
    int32_t B = 0;
    // False when the page is too small for a plot rectangle or the curve's extent gives no usable
    // scale (for example an extent that underflows to a scale of 0); nothing is mapped then.
    bool sound = false;

    // The pixel offsets of a value from the origin (downwards negative for y), or nothing when the
    // value is not finite or would land further than kMaxPixelOffset from the origin.
    std::optional<int32_t> OffsetX(double x) const;
    std::optional<int32_t> OffsetY(double y) const;
    // (ox + offset of x, oy - offset of y), or nothing when either offset is not sound.
    std::optional<PlotPixel> ToPixel(double x, double y) const;
};

// The mapping of a curve's bounding box onto a page of the given client size. A curve without a
// bounding box (no points) maps with the origin at the bottom-left corner.
PlotMapping ComputePlotMapping(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight);
