#include "locus/nearest_point.h"

#include <cmath>

#include "locus/locus_curve.h"

std::optional<NearestPoint> FindNearestPoint(const std::vector<const LocusCurve*>& curves,
                                             const PlotMapping& m, double column, double row,
                                             double radius) {
    if (!m.sound || !(radius >= 0))
        return std::nullopt;
    // compared in formula units scaled to pixels, so that no far sample is turned into a pixel
    double best = radius * radius;
    std::optional<NearestPoint> found;
    const double x0 = m.ValueX(column);
    const double y0 = m.ValueY(row);
    // the square around the pointer, in formula units, passes over most samples cheaply
    const double reachX = radius * m.sx;
    const double reachY = radius * m.sy;
    for (size_t c = 0; c < curves.size(); ++c) {
        const std::vector<LocusPoint>& samples = curves[c]->Samples();
        for (size_t i = 0; i < samples.size(); ++i) {
            const double ux = samples[i].x - x0;
            const double uy = samples[i].y - y0;
            if (!(std::fabs(ux) <= reachX && std::fabs(uy) <= reachY))
                continue;
            const double dx = ux / m.sx;
            const double dy = uy / m.sy;
            const double d2 = dx * dx + dy * dy;
            // the first of equally near samples wins; a distance that is no number never does
            if (!(d2 < best || (!found && d2 == best)))
                continue;
            best = d2;
            found = NearestPoint{
                static_cast<int32_t>(c), i, samples[i].x, samples[i].y, 0, std::sqrt(d2)};
        }
    }
    if (found) {
        const LocusCurve& curve = *curves[static_cast<size_t>(found->curve)];
        const LocusPoint& point = curve.Samples()[found->index];
        found->parameter = curve.kind == kLocusXy ? point.x : curve.ParameterOf(point);
    }
    return found;
}
