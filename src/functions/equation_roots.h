#pragma once

struct VariableCall;

// The roots of the formula over [left, right] on a grid of n steps: a grid point where the
// formula is exactly 0 is a root; a sign change between neighbouring grid points is refined by
// scanning the interval at a thousandth of the step for the smallest |f|. The call's value gets
// one row (root, formula value there) per root in the order found, no rows without roots.
void FindEquationRoots(const VariableCall& call);
