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

// The extent of what a page shows, in formula units.
struct PlotBox {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};
// The bounding box of a curve.
PlotBox CurveBox(const LocusCurve& curve);

// How formula units become pixels of one page: sx and sy are the formula units per pixel of each
// axis, (ox, oy) the pixel of the anchor point (cx, cy), and [L, R] x [T, B] the plot rectangle.
// In the fitted view of a curve's extent the anchor is the point (0, 0), which then always lies
// inside the rectangle or on its edge, and each axis is scaled on its own.
struct PlotMapping {
    double sx = 1;
    double sy = 1;
    int32_t ox = 0;
    int32_t oy = 0;
    double cx = 0;
    double cy = 0;
    int32_t L = 0;
    int32_t R = 0;
    int32_t T = 0;
    int32_t B = 0;
    // False when the page is too small for a plot rectangle or the curve's extent gives no usable
    // scale (for example an extent that underflows to a scale of 0); nothing is mapped then.
    bool sound = false;
    // The fitted view of the extent, drawn from the thinned points; false for a view that was
    // zoomed, panned or given equal scales, which draws from every sample.
    bool fitted = true;

    // The pixel offsets of a value from the origin (downwards negative for y), or nothing when the
    // value is not finite or would land further than kMaxPixelOffset from the origin.
    std::optional<int32_t> OffsetX(double x) const;
    std::optional<int32_t> OffsetY(double y) const;
    // (ox + offset of x, oy - offset of y), or nothing when either offset is not sound.
    std::optional<PlotPixel> ToPixel(double x, double y) const;

    // Unrounded pixel positions of values, and the values at pixel positions.
    double PixelX(double x) const { return ox + (x - cx) / sx; }
    double PixelY(double y) const { return oy - (y - cy) / sy; }
    double ValueX(double column) const { return cx + (column - ox) * sx; }
    double ValueY(double row) const { return cy + (oy - row) * sy; }
    // Where the axes are drawn: the pixel column of x = 0 and the pixel row of y = 0, held
    // inside the plot rectangle when zero lies beyond it.
    int32_t ZeroColumn() const;
    int32_t ZeroRow() const;
};

// The mapping of a curve's bounding box onto a page of the given client size. A curve without a
// bounding box (no points) maps with the origin at the bottom-left corner.
PlotMapping ComputePlotMapping(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight);
PlotMapping ComputePlotMapping(const PlotBox& box, int32_t clientWidth, int32_t clientHeight);
