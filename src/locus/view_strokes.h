#pragma once

#include <vector>

#include "locus/plot_scene.h"

struct LocusPoint;

// The strokes of a curve's samples in a zoomed or panned view, as fine as the screen: each line
// between two samples is cut to the plot rectangle grown by a pixel (so far-away samples never
// become pixel coordinates, and samples on its edge stay), and of the samples that fall into one
// pixel column in a row only the first, the highest, the lowest and the last are kept, which draws
// the same pixels. A sample with its pen up, or one that is no finite number, starts a new stroke.
std::vector<PlotPolyline> ViewStrokes(const std::vector<LocusPoint>& samples,
                                      const PlotMapping& mapping, PlotInk ink);
