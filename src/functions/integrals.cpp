#include "functions/integrals.h"

#include <algorithm>
#include <cmath>

#include "functions/variable_binding.h"
#include "functions/variable_call.h"

namespace {

// y_0 + w_1 y_1 + ... + w_{2n-1} y_{2n-1} + y_2n, summed in that order; the inner weights are
// 4 on odd and 2 on even points (Simpson) or all 2 (trapezoid). Polar areas sum the squares.
class WeightedSum {
public:
    WeightedSum(bool simpson, bool squared) : simpson_(simpson), squared_(squared) {}

    void Add(int64_t i, int64_t last, double v) {
        if (squared_)
            v = v * v;
        if (i == 0) {
            sum_ = v;
        } else if (i == last) {
            sum_ += v;
        } else {
            sum_ += (simpson_ && (i & 1) != 0 ? 4 : 2) * v;
        }
    }
    double Sum() const { return sum_; }

private:
    bool simpson_;
    bool squared_;
    double sum_ = 0;
};

// Sums a term over every pair of neighbouring samples, from 0.
template <typename Term> class PairSum {
public:
    explicit PairSum(Term term) : term_(term) {}

    void Add(int64_t i, double x, double y) {
        if (i != 0)
            sum_ += term_(xPrev_, yPrev_, x, y);
        xPrev_ = x;
        yPrev_ = y;
    }
    double Sum() const { return sum_; }

private:
    Term term_;
    double xPrev_ = 0;
    double yPrev_ = 0;
    double sum_ = 0;
};

// Rounding can take a quantity that is never negative just below 0, and a cosine just beyond 1;
// the root and the arc cosine would turn such a term, and so the whole result, into not-a-number.
double NotBelowZero(double v) {
    return std::fmax(v, 0.0);
}
double AsCosine(double v) {
    return std::clamp(v, -1.0, 1.0);
}

// One formula sampled at the 2n + 1 points; every sample goes to add(i, last, value).
template <typename Add> bool SampleOne(const VariableCall& call, double s, Add add) {
    FormulaSampler formula(call, call.Formula());
    const int64_t last = 2 * int64_t{call.steps};
    for (int64_t i = 0; i <= last; ++i) {
        double v = 0;
        if (!EvaluateAtStep(call, formula, call.left, s, i, last + 1, v, true))
            return false;
        add(i, last, v);
    }
    return true;
}

// X and Y sampled at the 2n + 1 points, X first; every pair goes to add(i, x, y).
template <typename Add> bool SampleTwo(const VariableCall& call, double s, Add add) {
    FormulaSampler xFormula(call, call.Formula());
    FormulaSampler yFormula(call, call.SecondFormula());
    const int64_t last = 2 * int64_t{call.steps};
    for (int64_t i = 0; i <= last; ++i) {
        if (!StepProgress(call, i))
            return false;
        double x = 0;
        double y = 0;
        if (!xFormula.EvaluateStepAt(call.left, s, i, last + 1, x, true) ||
            !yFormula.EvaluateStepAt(call.left, s, i, last + 1, y, true))
            return false;
        add(i, x, y);
    }
    return true;
}

bool AreaXy(const VariableCall& call, bool simpson, double s, double& result) {
    WeightedSum sum(simpson, false);
    if (!SampleOne(call, s, [&](int64_t i, int64_t last, double y) { sum.Add(i, last, y); }))
        return false;
    result = simpson ? (s / 3) * sum.Sum() : (s * 0.5) * sum.Sum();
    return true;
}

bool AreaPolar(const VariableCall& call, bool simpson, double s, double& result) {
    WeightedSum sum(simpson, true);
    if (!SampleOne(call, s, [&](int64_t i, int64_t last, double r) { sum.Add(i, last, r); }))
        return false;
    result = simpson ? (s / 6) * sum.Sum() : (s * 0.25) * sum.Sum();
    return true;
}

// the chord lengths of the graph, with s as the step in x
bool CurveXy(const VariableCall& call, double s, double& result) {
    PairSum sum([s](double, double yPrev, double, double y) {
        const double dy = y - yPrev;
        return std::sqrt(dy * dy + s * s);
    });
    if (!SampleOne(call, s, [&](int64_t i, int64_t, double y) { sum.Add(i, 0, y); }))
        return false;
    result = sum.Sum();
    return true;
}

// chords by the law of cosines
bool CurvePolar(const VariableCall& call, double s, double& result) {
    const double cosS = std::cos(s);
    PairSum sum([cosS](double, double rPrev, double, double r) {
        return std::sqrt(NotBelowZero(rPrev * rPrev + r * r - 2 * rPrev * r * cosS));
    });
    if (!SampleOne(call, s, [&](int64_t i, int64_t, double r) { sum.Add(i, 0, r); }))
        return false;
    result = sum.Sum();
    return true;
}

bool AreaParametricXy(const VariableCall& call, double s, double& result) {
    PairSum sum([](double xPrev, double yPrev, double x, double y) {
        return (y + yPrev) * std::fabs(x - xPrev);
    });
    if (!SampleTwo(call, s, [&](int64_t i, double x, double y) { sum.Add(i, x, y); }))
        return false;
    result = 0.5 * sum.Sum();
    return true;
}

// triangles (straight) or sectors with the mean squared radius (curved) seen from the origin
bool AreaParametricPolar(const VariableCall& call, bool curved, double s, double& result) {
    PairSum sum([curved](double xPrev, double yPrev, double x, double y) {
        const double rho = x * x + y * y;
        const double rhoPrev = xPrev * xPrev + yPrev * yPrev;
        const double d = x * xPrev + y * yPrev;
        if (!curved)
            return std::sqrt(NotBelowZero(rho * rhoPrev - d * d));
        if (rho == 0 || rhoPrev == 0)
            return 0.0;
        return (rho + rhoPrev) * std::acos(AsCosine(d / std::sqrt(rho * rhoPrev)));
    });
    if (!SampleTwo(call, s, [&](int64_t i, double x, double y) { sum.Add(i, x, y); }))
        return false;
    result = (curved ? 0.25 : 0.5) * sum.Sum();
    return true;
}

bool CurveParametric(const VariableCall& call, double s, double& result) {
    PairSum sum([](double xPrev, double yPrev, double x, double y) {
        const double dx = x - xPrev;
        const double dy = y - yPrev;
        return std::sqrt(dx * dx + dy * dy);
    });
    if (!SampleTwo(call, s, [&](int64_t i, double x, double y) { sum.Add(i, x, y); }))
        return false;
    result = sum.Sum();
    return true;
}

bool Integrate(const VariableCall& call, double& result) {
    const double s = call.step / 2;
    const bool curved = call.option != 0;
    switch (call.member) {
    case VariableMember::IntegralAreaXy:
        return AreaXy(call, curved, s, result);
    case VariableMember::IntegralAreaPolar:
        return AreaPolar(call, curved, s, result);
    case VariableMember::IntegralAreaParametricXy:
        return AreaParametricXy(call, s, result);
    case VariableMember::IntegralAreaParametricPolar:
        return AreaParametricPolar(call, curved, s, result);
    case VariableMember::IntegralCurveXy:
        return CurveXy(call, s, result);
    case VariableMember::IntegralCurvePolar:
        return CurvePolar(call, s, result);
    default:
        return CurveParametric(call, s, result);
    }
}

} // namespace

void EvaluateIntegral(const VariableCall& call) {
    double result = 0;
    if (!Integrate(call, result))
        return;
    call.node.value.Clear();
    call.node.value.AppendNumberRow(result);
}
