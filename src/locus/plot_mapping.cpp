#include "locus/plot_mapping.h"

#include <cmath>

#include "engine/numeric_text.h"
#include "locus/locus_curve.h"

namespace {

// One axis of the mapping: units per pixel and the origin's pixel.
struct AxisMapping {
    double scale = 1;
    int32_t origin = 0;
    bool sound = false;
};

bool IsUsableScale(double scale) {
    return std::isfinite(scale) && scale > 0;
}

// value / scale rounded to a pixel count, when that is a sound offset.
std::optional<int32_t> PixelOffset(double value, double scale) {
    const double pixels = value / scale;
    if (!std::isfinite(pixels) || std::fabs(pixels) > kMaxPixelOffset)
        return std::nullopt;
    return RoundToInt(pixels);
}

// The three cases of an axis whose pixels grow with the value (x): all values at or above zero
// put the origin at the low edge, all at or below zero at the high edge, otherwise the origin
// lies where zero falls between the extremes.
AxisMapping MapRising(double lowest, double highest, int32_t lowEdge, int32_t highEdge) {
    const int32_t span = highEdge - lowEdge;
    AxisMapping axis;
    if (lowest >= 0) {
        axis.scale = highest > 0 ? highest / span : span;
        axis.origin = lowEdge;
    } else if (highest <= 0) {
        axis.scale = -lowest / span;
        axis.origin = highEdge;
    } else {
        axis.scale = (highest - lowest) / span;
        if (!IsUsableScale(axis.scale))
            return axis;
        const std::optional<int32_t> below = PixelOffset(lowest, axis.scale);
        if (!below)
            return axis;
        axis.origin = lowEdge - *below;
    }
    axis.sound = IsUsableScale(axis.scale);
    return axis;
}

// The same for y, whose pixels grow downwards: the origin sits at the bottom edge when all values
// are at or above zero, at the top edge when all are at or below zero.
AxisMapping MapFalling(double lowest, double highest, int32_t topEdge, int32_t bottomEdge) {
    const int32_t span = bottomEdge - topEdge;
    AxisMapping axis;
    if (lowest >= 0) {
        axis.scale = highest > 0 ? highest / span : span;
        axis.origin = bottomEdge;
    } else if (highest <= 0) {
        axis.scale = -lowest / span;
        axis.origin = topEdge;
    } else {
        axis.scale = (highest - lowest) / span;
        if (!IsUsableScale(axis.scale))
            return axis;
        const std::optional<int32_t> above = PixelOffset(highest, axis.scale);
        if (!above)
            return axis;
        axis.origin = topEdge + *above;
    }
    axis.sound = IsUsableScale(axis.scale);
    return axis;
}

// A pixel position held inside [low, high]; the low edge for a position that is no number.
int32_t HeldInside(double position, int32_t low, int32_t high) {
    if (!(position >= low))
        return low;
    if (position > high)
        return high;
    return RoundToInt(position);
}

} // namespace

PlotBox CurveBox(const LocusCurve& curve) {
    return {curve.xMin, curve.xMax, curve.yMin, curve.yMax};
}

std::optional<int32_t> PlotMapping::OffsetX(double x) const {
    if (!sound)
        return std::nullopt;
    return PixelOffset(x - cx, sx);
}

std::optional<int32_t> PlotMapping::OffsetY(double y) const {
    if (!sound)
        return std::nullopt;
    return PixelOffset(y - cy, sy);
}

int32_t PlotMapping::ZeroColumn() const {
    return sound ? HeldInside(PixelX(0), L, R) : ox;
}

int32_t PlotMapping::ZeroRow() const {
    return sound ? HeldInside(PixelY(0), T, B) : oy;
}

std::optional<PlotPixel> PlotMapping::ToPixel(double x, double y) const {
    const std::optional<int32_t> right = OffsetX(x);
    const std::optional<int32_t> up = OffsetY(y);
    if (!right || !up)
        return std::nullopt;
    return PlotPixel{ox + *right, oy - *up};
}

PlotMapping ComputePlotMapping(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight) {
    return ComputePlotMapping(CurveBox(curve), clientWidth, clientHeight);
}

PlotMapping ComputePlotMapping(const PlotBox& curve, int32_t clientWidth, int32_t clientHeight) {
    PlotMapping mapping;
    mapping.L = kPlotMarginLeft;
    mapping.T = kPlotMarginTop;
    mapping.R = clientWidth - kPlotMarginRight;
    mapping.B = clientHeight - kPlotMarginBottom;
    if (mapping.R - mapping.L <= 0 || mapping.B - mapping.T <= 0)
        return mapping;
    const AxisMapping x = MapRising(curve.xMin, curve.xMax, mapping.L, mapping.R);
    const AxisMapping y = MapFalling(curve.yMin, curve.yMax, mapping.T, mapping.B);
    mapping.sx = x.scale;
    mapping.ox = x.origin;
    mapping.sy = y.scale;
    mapping.oy = y.origin;
    mapping.sound = x.sound && y.sound;
    return mapping;
}
