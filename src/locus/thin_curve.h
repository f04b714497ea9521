#pragma once

#include <cstdint>

struct LocusCurve;

// Curves of fewer samples are never thinned.
inline constexpr int32_t kThinMinimumPoints = 100;

// Sets the curve's bounding box from all its points and, for curves of kThinMinimumPoints points
// or more, removes every point that lies less than `fineness` pixels (at least 1) of a plot as
// large as width x height from the last kept point in both directions. A removed point that
// started a stroke passes its pen-up to the point after it. When any point was removed, the
// curve keeps all of them, as sampled, in `unthinned`.
void ThinCurve(LocusCurve& curve, int32_t width, int32_t height, int32_t fineness);
