#include "functions/variable_binding.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/diagnostics.h"
#include "engine/dispatch.h"
#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "functions/scalar_formula.h"
#include "functions/variable_call.h"
#include "lang/calc_settings.h"

namespace {

constexpr ErrorCode kFormulaNotANumber{ErrorOrigin::Variable, 4};
constexpr ErrorCode kSampleNotFinite{ErrorOrigin::Variable, 5};
constexpr ErrorCode kStopped{ErrorOrigin::Variable, 14};

} // namespace

// The nodes of a formula that binding touches, the order in which a sample evaluates them, and
// the walks' own stacks.
struct FormulaBinding {
    // One step of a sample: a call or list whose arguments are ready is applied; a unit (an `if`,
    // a variable function or an unknown name) is evaluated as a whole, since it decides itself
    // which of its arguments to evaluate, or fails before any of them.
    struct Step {
        CFuncNode* node;
        bool unit;
    };
    struct Frame {
        CFuncNode* node;
        int32_t next;
    };

    std::vector<CFuncNode*> resets; // calls and lists: cleared and unevaluated
    std::vector<CFuncNode*> names;  // free names of the variable: receive the value
    std::vector<Step> steps;        // arguments before their call, left to right
    std::vector<CFuncNode*> pending;
    std::vector<Frame> frames;
    ScalarFormula scalar; // the formula straight from numbers, where it can be
    std::vector<double> blockValues;
    std::vector<double> blockChecks;

    void Collect(CFuncNode& subtree, std::string_view name) {
        CollectBinding(subtree, name);
        CollectSteps(subtree);
        scalar.Compile(subtree, name);
    }

    void CollectBinding(CFuncNode& subtree, std::string_view name) {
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
                if (node->freeName == name)
                    names.push_back(node);
                break;
            default:
                resets.push_back(node);
                for (auto& child : node->children)
                    pending.push_back(child.get());
                break;
            }
        }
    }

    // The order of the evaluator's own walk: depth first, arguments left to right before their
    // call, numbers, references and free names having nothing to evaluate.
    void CollectSteps(CFuncNode& subtree) {
        steps.clear();
        frames.clear();
        if (IsEvaluable(subtree))
            frames.push_back({&subtree, 0});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            CFuncNode* node = frame.node;
            if (IsUnit(*node)) {
                steps.push_back({node, true});
                frames.pop_back();
            } else if (frame.next < node->ChildCount()) {
                CFuncNode& child = node->Child(frame.next++);
                if (IsEvaluable(child))
                    frames.push_back({&child, 0});
            } else {
                steps.push_back({node, false});
                frames.pop_back();
            }
        }
    }

    static bool IsEvaluable(const CFuncNode& node) {
        return node.kind == NodeCall || node.kind == NodeList;
    }

    static bool IsUnit(const CFuncNode& node) {
        if (node.kind != NodeCall)
            return false;
        return node.keyword == nullptr || node.keyword->group == kGroupVariable ||
               node.keyword->group == kGroupCondition;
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

    // What Evaluate does with the bound subtree, without searching the tree again.
    void Run(int32_t sentenceIndex, const CalcSettings& settings, std::string& error) const {
        for (const Step& step : steps) {
            if (step.unit) {
                Evaluate(*step.node, sentenceIndex, settings, error);
            } else {
                Apply(*step.node, sentenceIndex, settings, error);
            }
            if (!error.empty())
                return;
        }
    }
};

namespace {

// Binding stores are lent out in nesting order (a variable function inside a formula samples
// while the outer one is still sampling) and keep their room for the next call.
thread_local std::vector<std::unique_ptr<FormulaBinding>> t_bindings;
thread_local size_t t_bindingsLent = 0;

} // namespace

void BindVariable(CFuncNode& subtree, std::string_view name, double x) {
    FormulaBinding binding;
    binding.CollectBinding(subtree, name);
    binding.Bind(x);
}

FormulaSampler::FormulaSampler(const VariableCall& call, CFuncNode& formula)
    : call_(call), formula_(formula), binding_([]() -> FormulaBinding& {
          if (t_bindingsLent == t_bindings.size())
              t_bindings.push_back(std::make_unique<FormulaBinding>());
          return *t_bindings[t_bindingsLent++];
      }()) {
    binding_.Collect(formula_, call_.variable);
    scalar_ = binding_.scalar.IsCompiled() ? &binding_.scalar : nullptr;
    if (scalar_ != nullptr) {
        binding_.blockValues.resize(ScalarFormula::kBlockSize);
        binding_.blockChecks.resize(ScalarFormula::kBlockSize);
        blockValues_ = binding_.blockValues.data();
        blockChecks_ = binding_.blockChecks.data();
    }
}

void FormulaSampler::FillBlock(double left, double step, int64_t i, int64_t end) {
    const int64_t count = std::clamp<int64_t>(end - i, 1, ScalarFormula::kBlockSize);
    scalar_->EvaluateBlock(left, step, i, static_cast<int32_t>(count), blockValues_,
                           blockChecks_);
    blockLeft_ = left;
    blockStep_ = step;
    blockFirst_ = i;
    blockCount_ = count;
}

FormulaSampler::~FormulaSampler() {
    --t_bindingsLent;
}

bool FormulaSampler::EvaluateTreeAt(double x, double& y, bool testFinite) {
    binding_.Bind(x);
    binding_.Run(call_.sentenceIndex, call_.settings, call_.error);
    if (!call_.error.empty())
        return false;
    if (!formula_.value.IsSingleNumber()) {
        return ReportFunctionError(kFormulaNotANumber, call_.sentenceIndex, call_.node.name,
                                   DiagMessage::Parameter5Incorrect, call_.error);
    }
    y = formula_.value.At(0, 0);
    if (testFinite && !std::isfinite(y))
        return ReportNonFinite(kSampleNotFinite, call_.sentenceIndex, call_.node, call_.error);
    return true;
}

bool StepProgressNow(const VariableCall& call) {
    CalcProgress* progress = call.settings.progress;
    if (progress == nullptr)
        return true;
    progress->Step();
    if (!progress->StopRequested())
        return true;
    return ReportFunctionError(kStopped, call.sentenceIndex, call.node.name,
                               DiagMessage::CalculationStopped, call.error);
}
