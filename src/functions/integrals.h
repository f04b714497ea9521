#pragma once

struct VariableCall;

// The definite integrals: areas and curve lengths in Cartesian, polar and parametric form. The
// formula (X and Y for the parametric members) is sampled at the 2n + 1 points
// left + i * h / 2, every sample finite; the option 0 selects the straight-line rule of the areas
// that have two rules, any other option the curved one.
void EvaluateIntegral(const VariableCall& call);
