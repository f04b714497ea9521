#pragma once

struct VariableCall;

// A locus function: samples its formula (X and Y for locus_parametric) at the n + 1 points
// left + i * h into a new curve of the settings' curve list, thins the curve for the work area
// and gives the call the value 1. Samples beyond the magnitude limit (the option when above 0,
// else one million) or not finite are not plotted and lift the pen before the next one. The
// formula's nested calls keep non-finite results, so that a curve may pass where they are
// undefined. An error inside a formula ends the call; the curve keeps the points taken so far,
// unthinned and without a bounding box.
void BuildLocusCurve(const VariableCall& call);
