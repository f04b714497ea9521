/*
 * Samples a locus function into a new curve, thins it and gives the call its value.
 * BuildLocusCurve appends the curve, then a CurveSampler evaluates the formulas step by step and
 * hands each result to Plot, which appends a point or lifts the pen. A false from an evaluation or
 * from Plot ends the sampling, and BuildLocusCurve then returns before thinning and before setting
 * the value.
 */
#include "locus/locus_build.h"

#include <algorithm>
#include <cmath>

#include "engine/diagnostics.h"
#include "functions/variable_binding.h"
#include "functions/variable_call.h"
#include "lang/calc_settings.h"
#include "locus/locus_curve.h"
#include "locus/thin_curve.h"

namespace {

constexpr ErrorCode kTooManyPoints{ErrorOrigin::Variable, 15};
constexpr ErrorCode kTooManyCurves{ErrorOrigin::Variable, 16};

constexpr double kDefaultLimit = 1e6;

LocusKind KindOf(VariableMember member) {
    switch (member) {
    case VariableMember::LocusPolar:
        return kLocusPolar;
    case VariableMember::LocusParametric:
        return kLocusParametric;
    default:
        return kLocusXy;
    }
}

// Samples one curve into its list; the member's rule decides which samples are plotted.
class CurveSampler {
public:
    CurveSampler(const VariableCall& call, LocusCurveList& list, LocusCurve& curve)
        : call_(call), list_(list), curve_(curve),
          limit_(call.option > 0 ? call.option : kDefaultLimit) {}

    bool Run() {
        switch (curve_.kind) {
        case kLocusPolar:
            return SamplePolar();
        case kLocusParametric:
            return SampleParametric();
        default:
            return SampleXy();
        }
    }

    // The sample index of the last plotted point, -1 before any.
    int64_t LastPlotted() const { return last_; }

private:
    // Computed from the index instead of by repeated adding, so rounding errors do not build up.
    // It matches LocusCurve::ParameterOf: left -1, step 0.5 and i 3 give 0.5 in both.
    double ParameterAt(int64_t i) const { return static_cast<double>(i) * call_.step + call_.left; }

    // A NaN fails this comparison and so counts as outside the limit.
    bool Within(double v) const { return std::fabs(v) <= limit_; }

    // Plots (x, y) when keep holds and both are finite, else lifts the pen.
    bool Plot(int64_t i, bool keep, double x, double y) {
        // A skipped sample is no failure, hence the true. If samples 0 and 1 are plotted, 2 is
        // skipped and 3 is plotted, the curve holds 0, 1 and 3, and 3 starts a new stroke.
        if (!keep || !std::isfinite(x) || !std::isfinite(y)) {
            penUp_ = true;
            return true;
        }
        if (!list_.AppendPoint(curve_, {x, y, penUp_, static_cast<int32_t>(i)})) {
            return ReportFunctionError(
                kTooManyPoints, call_.sentenceIndex, call_.node.Name(),
                MessageWithNumber(DiagMessage::TooManyCurvePoints, list_.MaxPoints()), call_.error);
        }
        penUp_ = false;
        last_ = i;
        return true;
    }

    bool SampleXy() {
        FormulaSampler formula(call_, call_.Formula());
        for (int64_t i = 0; i <= call_.steps; ++i) {
            double y = 0;
            if (!EvaluateAtStep(call_, formula, call_.left, call_.step, i, y, false))
                return false;
            // Only y is held to the limit; x may lie beyond it.
            if (!Plot(i, Within(y), ParameterAt(i), y))
                return false;
        }
        return true;
    }

    // the radius itself is compared with the limit, so a negative radius always passes
    bool SamplePolar() {
        FormulaSampler formula(call_, call_.Formula());
        for (int64_t i = 0; i <= call_.steps; ++i) {
            double r = 0;
            if (!EvaluateAtStep(call_, formula, call_.left, call_.step, i, r, false))
                return false;
            const double t = ParameterAt(i);
            // With a limit of 10, a radius of 50 is skipped while -50 at t = 0 is plotted at (-50,
            // 0). A radius of minus infinity passes the comparison too, but Plot rejects the
            // coordinates it gives.
            if (!Plot(i, r <= limit_, r * std::cos(t), r * std::sin(t)))
                return false;
        }
        return true;
    }

    bool SampleParametric() {
        FormulaSampler xFormula(call_, call_.Formula());
        FormulaSampler yFormula(call_, call_.SecondFormula());
        for (int64_t i = 0; i <= call_.steps; ++i) {
            // Both formulas are evaluated directly at the same t, so progress is stepped here,
            // once for the pair.
            if (!StepProgress(call_, i))
                return false;
            const double t = ParameterAt(i);
            double x = 0;
            double y = 0;
            if (!xFormula.EvaluateFormulaAt(t, x, false) ||
                !yFormula.EvaluateFormulaAt(t, y, false))
                return false;
            if (!Plot(i, Within(x) && Within(y), x, y))
                return false;
        }
        return true;
    }

    const VariableCall& call_;
    LocusCurveList& list_;
    LocusCurve& curve_;
    double limit_;
    // Starts true so that the first plotted point begins a stroke.
    bool penUp_ = true;
    int64_t last_ = -1;
};

} // namespace

void BuildLocusCurve(const VariableCall& call) {
    LocusCurveList& list =
        call.settings.locusCurves != nullptr ? *call.settings.locusCurves : g_locusCurveList;
    // Checked first because Append itself does not enforce the bound.
    if (!list.CanAppendCurve()) {
        ReportFunctionError(kTooManyCurves, call.sentenceIndex, call.node.Name(),
                            MessageWithNumber(DiagMessage::TooManyCurves, list.MaxCurves()),
                            call.error);
        return;
    }
    LocusCurve& curve = list.Append(call.sentenceIndex, KindOf(call.member));
    curve.parameterLeft = call.left;
    curve.parameterStep = call.step;
    // The marks must be in place before the sampler evaluates the formulas.
    MarkAcceptNonFinite(call.Formula());
    if (curve.kind == kLocusParametric)
        MarkAcceptNonFinite(call.SecondFormula());

    CurveSampler sampler(call, list, curve);
    if (!sampler.Run())
        return;
    // Only the end of the range counts, not gaps before it. With left 0, step 0.1 and 100 steps, a
    // last plotted sample of 97 gives lastParameter 9.7.
    if (curve.kind != kLocusXy && sampler.LastPlotted() != call.steps) {
        curve.stoppedEarly = true;
        curve.lastParameter = static_cast<double>(sampler.LastPlotted()) * call.step + call.left;
    }
    // The stored index k thins at k + 1 pixels, so 4 gives 5; a negative index counts as 0 and
    // gives 1.
    ThinCurve(curve, call.settings.workAreaWidth, call.settings.workAreaHeight,
              std::max(call.settings.locusFineness, 0) + 1);
    call.node.value.Clear();
    call.node.value.AppendNumberRow(1);
}
