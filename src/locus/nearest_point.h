#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "locus/plot_mapping.h"

struct LocusCurve;

// The sample of a page's curves nearest to a pixel.
struct NearestPoint {
    int32_t curve = 0; // its curve's place among the page's curves
    size_t index = 0;  // its place among that curve's samples
    double x = 0;
    double y = 0;
    double parameter = 0; // the angle of a polar curve, the parameter of a parametric one, else x
    double distance = 0;  // from the pixel, in pixels
};

// Pointer positions further than this from every sample have no nearest point.
inline constexpr double kNearestPointRadius = 8;

// The sample of the curves (all their samples, from before thinning) whose position on the page
// lies nearest to the pixel (column, row), when it is within `radius` pixels. Samples that are no
// finite number are passed over; so is a mapping that is not sound.
std::optional<NearestPoint> FindNearestPoint(const std::vector<const LocusCurve*>& curves,
                                             const PlotMapping& mapping, double column, double row,
                                             double radius = kNearestPointRadius);
