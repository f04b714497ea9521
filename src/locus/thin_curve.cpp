#include "locus/thin_curve.h"

#include <algorithm>
#include <cmath>

#include "locus/locus_curve.h"

namespace {

void SetBoundingBox(LocusCurve& curve) {
    curve.xMin = curve.yMin = kLocusNoExtent;
    curve.xMax = curve.yMax = -kLocusNoExtent;
    for (const LocusPoint& p : curve.points) {
        if (p.x > curve.xMax)
            curve.xMax = p.x;
        if (p.x < curve.xMin)
            curve.xMin = p.x;
        if (p.y > curve.yMax)
            curve.yMax = p.y;
        if (p.y < curve.yMin)
            curve.yMin = p.y;
    }
}

} // namespace

void ThinCurve(LocusCurve& curve, int32_t width, int32_t height, int32_t fineness) {
    const int32_t k = std::max(fineness, 1);
    SetBoundingBox(curve);
    std::vector<LocusPoint>& points = curve.points;
    if (points.size() < static_cast<size_t>(kThinMinimumPoints))
        return;
    // a work area without pixels is taken as one pixel
    const double dx = (curve.xMax - curve.xMin) * k / std::max(width, 1);
    const double dy = (curve.yMax - curve.yMin) * k / std::max(height, 1);
    std::vector<LocusPoint> original = points;
    size_t kept = 0; // points[0 .. kept] are kept, points[kept] the last kept one
    for (size_t i = 1; i < points.size(); ++i) {
        const LocusPoint& point = points[i];
        const LocusPoint& last = points[kept];
        if (std::fabs(point.x - last.x) < dx && std::fabs(point.y - last.y) < dy) {
            ++curve.removed;
            if (point.penUp && i + 1 < points.size())
                points[i + 1].penUp = true;
        } else {
            points[++kept] = point;
        }
    }
    if (kept + 1 < points.size()) {
        // the samples stay for closer views; the points become the kept ones
        curve.unthinned = std::move(original);
        points.resize(kept + 1);
        points.shrink_to_fit();
    }
}
