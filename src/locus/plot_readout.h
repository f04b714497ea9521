#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "locus/nearest_point.h"

struct LocusCurve;

// Decimals that tell neighbouring pixels apart at a scale of `unitsPerPixel`: 0 from one unit
// per pixel up, one more for every tenth below, at most 17.
int32_t PixelDecimals(double unitsPerPixel);

// The read-out of a pointer on a page: "x = ..., y = ..." of the pointer's pixel in the plot's
// units, and, when a sample of the curves lies near, "Curve: x = ..., y = ..." of that sample with
// ", angle = ..." for a polar curve or ", t = ..." for a parametric one. The pointer's values have
// the decimals of a pixel; the sample's at least `precision` of them.
std::vector<std::string> PointerReadout(const PlotMapping& mapping, double column, double row,
                                        const std::vector<const LocusCurve*>& curves,
                                        const std::optional<NearestPoint>& nearest,
                                        int32_t precision);
