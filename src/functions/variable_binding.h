#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "compat/std_compat.h"
#include "functions/scalar_formula.h"

class CFuncNode;
struct FormulaBinding;
struct VariableCall;

// Gives the free names `name` of subtree the value x and makes every call and list of it
// unevaluated again (value and args cleared), so that evaluating the subtree computes it for
// that x. Numbers and formula references are left alone and not descended into; free names of
// other names keep what they hold.
void BindVariable(CFuncNode& subtree, std::string_view name, double x);

// The formula of a variable function, evaluated again and again for values of its variable. What
// a sample needs is prepared once, so a sample does no tree search, no name comparison and no
// allocation: a formula of plain numbers is computed straight from doubles (ScalarFormula), a
// block of samples at a time where the caller takes them in order; otherwise, and for a sample
// where that meets a non-finite number, x is stored in the collected names and the calls are
// applied again in the evaluator's order, numbers in place, an `if` running only its condition
// and its selected branch (only what a variable function or an unknown name evaluates itself is
// reset).
class FormulaSampler {
public:
    FormulaSampler(const VariableCall& call, CFuncNode& formula);
    ~FormulaSampler();
    FormulaSampler(const FormulaSampler&) = delete;
    FormulaSampler& operator=(const FormulaSampler&) = delete;

    // Binds x and evaluates the formula into y. An error inside the formula stands; a formula
    // that is not a single number gives "parameter 5 is incorrect" (E008-04), and with
    // testFinite an infinite or not-a-number y gives E008-05. False after any report.
    bool EvaluateFormulaAt(double x, double& y, bool testFinite) {
        if (scalar_ != nullptr && scalar_->Evaluate(x, y))
            return true;
        return EvaluateTreeAt(x, y, testFinite);
    }

    // EvaluateFormulaAt at x = i * step + left, for samples i < end taken in rising order with
    // the same left and step: a formula of plain numbers is computed for a block of the coming
    // samples at once.
    bool EvaluateStepAt(double left, double step, int64_t i, int64_t end, double& y,
                        bool testFinite) {
        if (scalar_ == nullptr)
            return EvaluateTreeAt(static_cast<double>(i) * step + left, y, testFinite);
        if (!InBlock(left, step, i))
            FillBlock(left, step, i, end);
        const size_t k = static_cast<size_t>(i - blockFirst_);
        if (!std::isnan(blockChecks_[k])) {
            y = blockValues_[k];
            return true;
        }
        return EvaluateTreeAt(static_cast<double>(i) * step + left, y, testFinite);
    }

private:
    bool EvaluateTreeAt(double x, double& y, bool testFinite);
    bool InBlock(double left, double step, int64_t i) const {
        return i >= blockFirst_ && i < blockFirst_ + blockCount_ &&
               compat::bit_cast<uint64_t>(left) == compat::bit_cast<uint64_t>(blockLeft_) &&
               compat::bit_cast<uint64_t>(step) == compat::bit_cast<uint64_t>(blockStep_);
    }
    void FillBlock(double left, double step, int64_t i, int64_t end);

    const VariableCall& call_;
    CFuncNode& formula_;
    FormulaBinding& binding_;
    ScalarFormula* scalar_; // nullptr when the formula is not one of plain numbers
    // the samples blockFirst_ .. blockFirst_ + blockCount_ - 1 of the block last computed
    double blockLeft_ = 0;
    double blockStep_ = 0;
    int64_t blockFirst_ = 0;
    int64_t blockCount_ = 0;
    double* blockValues_ = nullptr;
    double* blockChecks_ = nullptr;
};

// Steps the progress receiver and asks it whether to stop; a stop ends the call with "calculation
// was stopped" (E008-14). False after that report.
bool StepProgressNow(const VariableCall& call);

inline constexpr int64_t kSamplesPerProgressStep = 500;

// The progress step when sample index i is a multiple of 500 (0 included).
inline bool StepProgress(const VariableCall& call, int64_t i) {
    return i % kSamplesPerProgressStep != 0 || StepProgressNow(call);
}

// The progress step of sample i, then the formula at x = i * step + left.
inline bool EvaluateAtStep(const VariableCall& call, FormulaSampler& formula, double left,
                           double step, int64_t i, double& y, bool testFinite) {
    return StepProgress(call, i) &&
           formula.EvaluateFormulaAt(static_cast<double>(i) * step + left, y, testFinite);
}

// The same for a loop that takes every sample i < end in rising order.
inline bool EvaluateAtStep(const VariableCall& call, FormulaSampler& formula, double left,
                           double step, int64_t i, int64_t end, double& y, bool testFinite) {
    return StepProgress(call, i) && formula.EvaluateStepAt(left, step, i, end, y, testFinite);
}
