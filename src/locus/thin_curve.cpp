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
    // The kept points go into a list of their own, so that the samples stay as they were for
    // closer views. A removed point's pen-up passes on to the point after it, and on through every
    // removed point, to the next kept one.
    std::vector<LocusPoint> kept{points.front()};
    bool penUpPending = false;
    for (size_t i = 1; i < points.size(); ++i) {
        const LocusPoint& point = points[i];
        const LocusPoint& last = kept.back();
        if (std::fabs(point.x - last.x) < dx && std::fabs(point.y - last.y) < dy) {
            ++curve.removed;
            penUpPending = penUpPending || point.penUp;
        } else {
            kept.push_back(point);
            kept.back().penUp = point.penUp || penUpPending;
            penUpPending = false;
        }
    }
    if (kept.size() < points.size()) {
        kept.shrink_to_fit();
        curve.unthinned = std::move(points);
        points = std::move(kept);
    }
}
