/*
 * Finds roots by walking a grid and comparing each formula value with the one before it. Exact
 * zeros are recorded directly, and sign changes are handed to a finer scan. The rows build up in a
 * local value that replaces the node's value only after the whole walk succeeds.
 */
#include "functions/equation_roots.h"

#include <cmath>

#include "functions/variable_binding.h"
#include "functions/variable_call.h"

namespace {

// One more than the 1000 parts, so that both ends of the interval are sampled.
constexpr int32_t kRefinementPoints = 1001;

void RecordRoot(CCalcValue& roots, double x, double y) {
    CValueRow& row = roots.AppendRow();
    row.Add(x);
    row.Add(y);
}

// scan [xi - h, xi] at h / 1000 for the sample nearest to 0, the first of equals winning
bool RefineRoot(const VariableCall& call, FormulaSampler& formula, double xi, double prev, double y,
                CCalcValue& roots) {
    const double h = call.step;
    double best = std::fmax(std::fabs(prev), std::fabs(y)) + 1;
    double candidate = xi - h;
    for (int32_t k = 0; k < kRefinementPoints; ++k) {
        const double x = k * (h * 0.001) + (xi - h);
        double f = 0;
        if (!formula.EvaluateFormulaAt(x, f, false))
            return false;
        if (std::fabs(f) < std::fabs(best)) {
            best = f;
            candidate = x;
        }
    }
    RecordRoot(roots, candidate, best);
    return true;
}

} // namespace

void FindEquationRoots(const VariableCall& call) {
    FormulaSampler formula(call, call.Formula());
    CCalcValue roots;
    // Any non-zero start lets a zero at the first grid point count as a root.
    double prev = -1;
    for (int64_t i = 0; i <= call.steps; ++i) {
        double y = 0;
        if (!EvaluateAtStep(call, formula, call.left, call.step, i, call.steps + 1, y, true))
            return;
        const double xi = static_cast<double>(i) * call.step + call.left;
        // A run of zeros yields only its first point. Below, i != 0 keeps the made-up start value
        // from posing as a sign change.
        if (y == 0 && y != prev) {
            RecordRoot(roots, xi, 0);
        } else if (i != 0 && prev != 0 && ((prev > 0 && y < 0) || (prev < 0 && y > 0))) {
            if (!RefineRoot(call, formula, xi, prev, y, roots))
                return;
        }
        prev = y;
    }
    call.node.value = std::move(roots);
}
