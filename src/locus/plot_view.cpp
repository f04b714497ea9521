/*
 * Turns a view, either fitted or an explicit window, into a pixel mapping, and derives new windows
 * from a mapping for zoom, pan and rectangle selection. The three gestures read the window edges
 * back through ValueX and ValueY and pass the result to Checked, which keeps the shown window when
 * the new one is unusable. Nothing is stored here: a caller maps a view, derives the next view
 * from that mapping and maps again.
 */
#include "locus/plot_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A window edge pair stays usable while doubles tell its edges apart by many steps and its span
// stays far from overflow.
constexpr double kMinRelativeSpan = 1e-12;
constexpr double kMaxSpan = 1e300;

// Edges near 1e6 need a span of at least 1e-6. The absolute floor matters close to zero, where the
// relative limit shrinks along with the edges. Infinite or NaN edges fail, as do reversed or equal
// ones.
bool UsableSpan(double low, double high) {
    const double span = high - low;
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(span))
        return false;
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    return span > 0 && span <= kMaxSpan && span >= magnitude * kMinRelativeSpan && span >= 1e-300;
}

bool UsableView(const PlotView& view) {
    return UsableSpan(view.xLow, view.xHigh) && UsableSpan(view.yLow, view.yHigh);
}

// The window as it was unless the new one is usable.
PlotView Checked(const PlotMapping& mapping, const PlotView& wanted) {
    return UsableView(wanted) ? wanted : VisibleView(mapping);
}

PlotMapping MapWindow(const PlotView& view, bool equalScale, int32_t clientWidth,
                      int32_t clientHeight) {
    PlotMapping m;
    m.fitted = false;
    m.L = kPlotMarginLeft;
    m.T = kPlotMarginTop;
    m.R = clientWidth - kPlotMarginRight;
    m.B = clientHeight - kPlotMarginBottom;
    // Leaves before the divisions when the margins use up the client area or the window is
    // unusable; the scales and anchor are then not computed.
    if (m.R - m.L <= 0 || m.B - m.T <= 0 || !UsableView(view))
        return m;
    // Scales are formula units per pixel, so the larger one shows more. With 0.5 and 0.2 an equal
    // scale takes 0.5, and both requested ranges still fit.
    m.sx = (view.xHigh - view.xLow) / (m.R - m.L);
    m.sy = (view.yHigh - view.yLow) / (m.B - m.T);
    if (equalScale)
        m.sx = m.sy = std::max(m.sx, m.sy);
    // the anchor is the rectangle's middle pixel, so that every shown value is a short offset
    // from it whatever the magnitude of the values
    m.ox = (m.L + m.R) / 2;
    m.oy = (m.T + m.B) / 2;
    // Halving each edge before adding avoids overflow. The last term makes up for the integer
    // division: edges 10 and 21 give anchor 15, half a pixel before the true middle 15.5, so cx
    // moves back by half of sx. The sign is reversed for cy because rows grow downwards while
    // values grow upwards.
    m.cx = view.xLow / 2 + view.xHigh / 2 + (m.ox - (m.L + m.R) / 2.0) * m.sx;
    m.cy = view.yLow / 2 + view.yHigh / 2 - (m.oy - (m.T + m.B) / 2.0) * m.sy;
    m.sound = std::isfinite(m.sx) && m.sx > 0 && std::isfinite(m.sy) && m.sy > 0 &&
              std::isfinite(m.cx) && std::isfinite(m.cy);
    return m;
}

} // namespace

PlotMapping MapPlotView(const PlotBox& extent, const PlotView& view, bool equalScale,
                        int32_t clientWidth, int32_t clientHeight) {
    if (!view.fitted)
        return MapWindow(view, equalScale, clientWidth, clientHeight);
    const PlotMapping fitted = ComputePlotMapping(extent, clientWidth, clientHeight);
    if (!equalScale || !fitted.sound)
        return fitted;
    // The fitted window is mapped a second time to even out the scales, so this result carries
    // fitted as false.
    return MapWindow(VisibleView(fitted), true, clientWidth, clientHeight);
}

PlotView VisibleView(const PlotMapping& m) {
    return {false, m.ValueX(m.L), m.ValueX(m.R), m.ValueY(m.B), m.ValueY(m.T)};
}

// Each edge keeps its pixel distance from the pointer under the new scale. With 100 columns, scale
// 1, the pointer 25 columns in and factor 0.8, the window runs from x - 20 to x + 60, and the
// pointer is still a quarter of the way across.
PlotView ZoomView(const PlotMapping& m, double column, double row, double factor) {
    const double x = m.ValueX(column);
    const double y = m.ValueY(row);
    const double sx = m.sx * factor;
    const double sy = m.sy * factor;
    return Checked(m, {false, x - (column - m.L) * sx, x + (m.R - column) * sx,
                       y - (m.B - row) * sy, y + (row - m.T) * sy});
}

// Dragging right moves the window towards lower x, hence the subtraction.
PlotView PanView(const PlotMapping& m, double dx, double dy) {
    return Checked(
        m, {false, m.ValueX(m.L - dx), m.ValueX(m.R - dx), m.ValueY(m.B - dy), m.ValueY(m.T - dy)});
}

PlotView ZoomToRectangle(const PlotMapping& m, PlotPixel from, PlotPixel to) {
    if (std::abs(from.x - to.x) < kMinZoomRectangle || std::abs(from.y - to.y) < kMinZoomRectangle)
        return VisibleView(m);
    // Sorting the corners lets the rectangle be drawn in any direction; the bottom row supplies
    // the low y value.
    const int32_t left = std::min(from.x, to.x);
    const int32_t right = std::max(from.x, to.x);
    const int32_t top = std::min(from.y, to.y);
    const int32_t bottom = std::max(from.y, to.y);
    return Checked(m, {false, m.ValueX(left), m.ValueX(right), m.ValueY(bottom), m.ValueY(top)});
}
