/*
 * Builds the pointer's text lines from a plot mapping and an optional nearest sample. The scale of
 * each axis sets how many decimals its pointer value gets, and those counts also feed the
 * precision of the sample's line. An unsound mapping yields no lines.
 */
#include "locus/plot_readout.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric_text.h"
#include "locus/locus_curve.h"

namespace {

constexpr int32_t kMaxReadoutDecimals = 17;

std::string Pair(double x, double y, int32_t decimals) {
    return "x = " + FormatSigned(x, decimals) + ", y = " + FormatSigned(y, decimals);
}

} // namespace

int32_t PixelDecimals(double unitsPerPixel) {
    if (!std::isfinite(unitsPerPixel) || !(unitsPerPixel > 0))
        return 0;
    // A scale of 0.03 gives 1.52, rounded up to 2 decimals. The small subtraction keeps rounding
    // noise at exact powers of ten from adding one.
    const double decimals = std::ceil(-std::log10(unitsPerPixel) - 1e-9);
    // Scales above one unit per pixel can come out negative, such as -1 for 50, and are raised to
    // 0.
    return static_cast<int32_t>(std::clamp(decimals, 0.0, double{kMaxReadoutDecimals}));
}

std::vector<std::string> PointerReadout(const PlotMapping& m, double column, double row,
                                        const std::vector<const LocusCurve*>& curves,
                                        const std::optional<NearestPoint>& nearest,
                                        int32_t precision) {
    std::vector<std::string> lines;
    if (!m.sound)
        return lines;
    const int32_t xDecimals = PixelDecimals(m.sx);
    const int32_t yDecimals = PixelDecimals(m.sy);
    lines.push_back("x = " + FormatSigned(m.ValueX(column), xDecimals) +
                    ", y = " + FormatSigned(m.ValueY(row), yDecimals));
    if (!nearest || nearest->curve < 0 || static_cast<size_t>(nearest->curve) >= curves.size())
        return lines;
    // One count serves the whole line, the finest of the three: precision 2 with 3 and 1 axis
    // decimals gives 3.
    const int32_t decimals =
        std::clamp(std::max({precision, xDecimals, yDecimals}), 0, kMaxReadoutDecimals);
    std::string text = "Curve: " + Pair(nearest->x, nearest->y, decimals);
    switch (curves[static_cast<size_t>(nearest->curve)]->kind) {
    case kLocusPolar:
        text += ", angle = " + FormatSigned(nearest->parameter, decimals);
        break;
    case kLocusParametric:
        text += ", t = " + FormatSigned(nearest->parameter, decimals);
        break;
    default:
        break;
    }
    lines.push_back(std::move(text));
    return lines;
}
