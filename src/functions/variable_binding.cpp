#include "functions/variable_binding.h"

#include <cmath>
#include <memory>

#include "engine/diagnostics.h"
#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "functions/variable_call.h"
#include "lang/calc_settings.h"

namespace {

constexpr ErrorCode kFormulaNotANumber{ErrorOrigin::Variable, 4};
constexpr ErrorCode kSampleNotFinite{ErrorOrigin::Variable, 5};
constexpr ErrorCode kStopped{ErrorOrigin::Variable, 14};

constexpr int64_t kSamplesPerProgressStep = 500;

}  // namespace

// The nodes of a formula that binding touches, and the walk's own stack.
struct FormulaBinding {
    std::vector<CFuncNode*> resets; // calls and lists: cleared and unevaluated
    std::vector<CFuncNode*> names;  // free names of the variable: receive the value
    std::vector<CFuncNode*> pending;

    void Collect(CFuncNode& subtree, std::string_view name) {
        resets.clear();
        names.clear();
        pending.assign(1, &subtree);
        while (!pending.empty()) {
            CFuncNode* node = pending.back();
            pending.pop_back();
            switch (node->kind) {
            case NodeNumber:
            case NodeFormulaRef:
                break;
            case NodeFreeName:
                if (node->freeName == name) names.push_back(node);
                break;
            default:
                resets.push_back(node);
                for (auto& child : node->children) pending.push_back(child.get());
                break;
            }
        }
    }

    void Bind(double x) const {
        for (CFuncNode* node : resets) {
            node->value.Clear();
            node->args.Clear();
            node->evaluated = false;
        }
        for (CFuncNode* node : names) {
            node->value.Clear();
            node->args.Clear();
            node->value.AppendNumberRow(x);
            node->evaluated = true;
        }
    }
};

namespace {

// Binding stores are lent out in nesting order (a variable function inside a formula samples
// while the outer one is still sampling) and keep their room for the next call.
thread_local std::vector<std::unique_ptr<FormulaBinding>> t_bindings;
thread_local size_t t_bindingsLent = 0;

}  // namespace

void BindVariable(CFuncNode& subtree, std::string_view name, double x) {
    FormulaBinding binding;
    binding.Collect(subtree, name);
    binding.Bind(x);
}

FormulaSampler::FormulaSampler(const VariableCall& call, CFuncNode& formula)
    : call_(call), formula_(formula), binding_([]() -> FormulaBinding& {
          if (t_bindingsLent == t_bindings.size()) t_bindings.push_back(std::make_unique<FormulaBinding>());
          return *t_bindings[t_bindingsLent++];
      }()) {
    binding_.Collect(formula_, call_.variable);
}

FormulaSampler::~FormulaSampler() { --t_bindingsLent; }

bool FormulaSampler::EvaluateFormulaAt(double x, double& y, bool testFinite) {
    binding_.Bind(x);
    Evaluate(formula_, call_.sentenceIndex, call_.settings, call_.error);
    if (!call_.error.empty()) return false;
    if (!formula_.value.IsSingleNumber()) {
        return ReportFunctionError(kFormulaNotANumber, call_.sentenceIndex, call_.node.name,
                                   DiagMessage::Parameter5Incorrect, call_.error);
    }
    y = formula_.value.At(0, 0);
    if (testFinite && !std::isfinite(y))
        return ReportNonFinite(kSampleNotFinite, call_.sentenceIndex, call_.node, call_.error);
    return true;
}

bool StepProgress(const VariableCall& call, int64_t i) {
    CalcProgress* progress = call.settings.progress;
    if (progress == nullptr || i % kSamplesPerProgressStep != 0) return true;
    progress->Step();
    if (!progress->StopRequested()) return true;
    return ReportFunctionError(kStopped, call.sentenceIndex, call.node.name,
                               DiagMessage::CalculationStopped, call.error);
}

bool EvaluateAtStep(const VariableCall& call, FormulaSampler& formula, double left, double step,
                    int64_t i, double& y, bool testFinite) {
    if (!StepProgress(call, i)) return false;
    return formula.EvaluateFormulaAt(static_cast<double>(i) * step + left, y, testFinite);
}
