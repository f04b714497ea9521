#include "functions/variable_binding.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/condition_function.h"
#include "engine/diagnostics.h"
#include "engine/dispatch.h"
#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "engine/operator_functions.h"
#include "functions/normal_functions.h"
#include "functions/scalar_formula.h"
#include "functions/variable_call.h"
#include "functions/vector_functions.h"
#include "lang/calc_settings.h"

namespace {

constexpr ErrorCode kFormulaNotANumber{ErrorOrigin::Variable, 4};
constexpr ErrorCode kSampleNotFinite{ErrorOrigin::Variable, 5};
constexpr ErrorCode kStopped{ErrorOrigin::Variable, 14};

} // namespace

namespace {

// A call that computes one number from one or two numbers without checks of its own (an operator,
// a plain normal function) or hands one number on (a bracket, a point of one number). Its
// number is the one its family would store; a result that is not finite is left to the family,
// which reports it or stores it as it always does.
struct NumberKernel {
    double (*unary)(double) = nullptr;
    double (*binary)(double, double) = nullptr;

    bool IsSet() const { return unary != nullptr || binary != nullptr; }
};

double Unchanged(double x) {
    return x;
}

NumberKernel FindNumberKernel(const CFuncNode& node) {
    NumberKernel kernel;
    if (node.kind == NodeList || (node.kind == NodeCall && node.Keyword() != nullptr &&
                                  node.Keyword()->group == kGroupVector)) {
        if (node.ChildCount() == 1 && (node.kind == NodeList || IsVectorBuilder(node.Keyword())))
            kernel.unary = Unchanged;
        return kernel;
    }
    if (node.kind != NodeCall || node.Keyword() == nullptr)
        return kernel;
    if (node.Keyword()->group == kGroupOperator) {
        ScalarOperatorFunction function;
        if (FindScalarOperator(node, function))
            kernel = {function.unary, function.binary};
    } else if (node.Keyword()->group == kGroupNormal) {
        NormalScalarFunction function;
        if (FindNormalScalarFunction(*node.Keyword(), node.ChildCount(), function))
            kernel = {function.unary, function.binary};
    }
    return kernel;
}

// An evaluated argument that holds one real number.
bool NumberOf(const CFuncNode& child, double& x) {
    if (!child.evaluated || !child.value.IsSingleNumber() || child.value.isComplex)
        return false;
    x = child.value.At(0, 0);
    return true;
}

} // namespace

// The nodes of a formula that binding touches, the order in which a sample evaluates them, and
// the walks' own stacks.
struct FormulaBinding {
    // One step of a sample. Apply: a call or list whose arguments are ready is applied. Unit: a
    // variable function or an unknown name (or an `if` that the plan does not take apart) is
    // evaluated as a whole, since it decides itself which of its arguments to evaluate, or fails
    // before any of them. Branch: an `if` whose arguments follow as ranges of steps, bounds[b]
    // .. bounds[b + k] for its k arguments; only the condition and the selected branch run.
    enum class StepKind { Apply, Unit, Branch };
    struct Step {
        CFuncNode* node;
        StepKind kind;
        NumberKernel kernel;
        int32_t bounds = 0;
    };
    struct Frame {
        CFuncNode* node;
        int32_t next;
    };
    struct Pending {
        CFuncNode* node;
        bool reset;
    };

    // `if` inside `if` is taken apart up to this depth; deeper ones are units.
    static constexpr int32_t kMaxBranchDepth = 32;

    std::vector<CFuncNode*> resets; // calls and lists: cleared and unevaluated
    std::vector<CFuncNode*> names;  // free names of the variable: receive the value
    std::vector<Step> steps;        // arguments before their call, left to right
    std::vector<int32_t> bounds;    // the argument ranges of the Branch steps
    std::vector<Pending> pending;
    ScalarFormula scalar; // the formula straight from numbers, where it can be
    std::vector<double> blockValues;
    std::vector<double> blockChecks;

    void Collect(CFuncNode& subtree, std::string_view name) {
        CollectBinding(subtree, name, false);
        steps.clear();
        bounds.clear();
        CollectSteps(subtree, 0);
        CollectUnitResets();
        scalar.Compile(subtree, name);
    }

    // With allCalls every call and list is reset; otherwise none, since every call outside a
    // unit is a step that a sample applies anew (CollectUnitResets adds the units).
    void CollectBinding(CFuncNode& subtree, std::string_view name, bool allCalls) {
        resets.clear();
        names.clear();
        pending.assign(1, {&subtree, allCalls});
        while (!pending.empty()) {
            const Pending current = pending.back();
            CFuncNode* node = current.node;
            pending.pop_back();
            switch (node->kind) {
            case NodeNumber:
            case NodeFormulaRef:
                break;
            case NodeFreeName:
                if (node->FreeName() == name)
                    names.push_back(node);
                break;
            default:
                if (current.reset)
                    resets.push_back(node);
                for (CFuncNode& child : node->Children())
                    pending.push_back({&child, current.reset});
                break;
            }
        }
    }

    // The calls and lists of every unit, which the evaluator walks and so skips where they are
    // marked evaluated.
    void CollectUnitResets() {
        for (const Step& step : steps) {
            if (step.kind != StepKind::Unit)
                continue;
            pending.assign(1, {step.node, true});
            while (!pending.empty()) {
                CFuncNode* node = pending.back().node;
                pending.pop_back();
                if (!IsEvaluable(*node))
                    continue;
                resets.push_back(node);
                for (CFuncNode& child : node->Children())
                    pending.push_back({&child, true});
            }
        }
    }

    // The order of the evaluator's own walk: depth first, arguments left to right before their
    // call, numbers, references and free names having nothing to evaluate. An `if` becomes a
    // Branch step followed by the ranges of its arguments.
    void CollectSteps(CFuncNode& subtree, int32_t branchDepth) {
        std::vector<Frame> frames;
        if (IsEvaluable(subtree))
            frames.push_back({&subtree, 0});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            CFuncNode* node = frame.node;
            if (IsBranch(*node) && branchDepth < kMaxBranchDepth) {
                frames.pop_back();
                CollectBranch(*node, branchDepth + 1);
            } else if (IsUnit(*node)) {
                steps.push_back({node, StepKind::Unit, {}});
                frames.pop_back();
            } else if (frame.next < node->ChildCount()) {
                CFuncNode& child = node->Child(frame.next++);
                if (IsEvaluable(child))
                    frames.push_back({&child, 0});
            } else {
                steps.push_back({node, StepKind::Apply, FindNumberKernel(*node)});
                frames.pop_back();
            }
        }
    }

    void CollectBranch(CFuncNode& node, int32_t branchDepth) {
        const int32_t first = static_cast<int32_t>(bounds.size());
        steps.push_back({&node, StepKind::Branch, {}, first});
        bounds.resize(bounds.size() + static_cast<size_t>(node.ChildCount()) + 1);
        for (int32_t i = 0; i < node.ChildCount(); ++i) {
            bounds[static_cast<size_t>(first + i)] = static_cast<int32_t>(steps.size());
            CollectSteps(node.Child(i), branchDepth);
        }
        bounds[static_cast<size_t>(first + node.ChildCount())] = static_cast<int32_t>(steps.size());
    }

    static bool IsEvaluable(const CFuncNode& node) {
        return node.kind == NodeCall || node.kind == NodeList;
    }

    // An `if` with a count it takes; one with another count fails as a unit.
    static bool IsBranch(const CFuncNode& node) {
        return node.kind == NodeCall && node.Keyword() != nullptr &&
               node.Keyword()->group == kGroupCondition &&
               (node.ChildCount() == 3 || node.ChildCount() == 4);
    }

    static bool IsUnit(const CFuncNode& node) {
        if (node.kind != NodeCall)
            return false;
        return node.Keyword() == nullptr || node.Keyword()->group == kGroupVariable ||
               node.Keyword()->group == kGroupCondition;
    }

    void Bind(double x) const {
        if (!resets.empty())
            ArgumentScratch().Clear();
        for (CFuncNode* node : resets) {
            node->value.Clear();
            node->evaluated = false;
        }
        for (CFuncNode* node : names) {
            node->value.StoreNumber(x);
            node->evaluated = true;
        }
    }

    // What Evaluate does with the bound subtree, without searching the tree again. A step whose
    // arguments are numbers and whose kernel gives a finite number stores it in place; any other
    // step is applied by its family on an empty value, as the evaluator would.
    void Run(int32_t sentenceIndex, const CalcSettings& settings, std::string& error) const {
        const int32_t count = static_cast<int32_t>(steps.size());
        int32_t failed = RunRange(0, count, sentenceIndex, settings, error);
        if (failed < 0)
            return;
        // the failed call and everything after it stand unevaluated
        for (; failed < count; ++failed) {
            CFuncNode& node = *steps[static_cast<size_t>(failed)].node;
            node.value.Clear();
            ArgumentScratch().Clear();
            node.evaluated = false;
        }
    }

    // Runs the steps begin .. end - 1; -1 when all went well, else where the failure began.
    int32_t RunRange(int32_t begin, int32_t end, int32_t sentenceIndex,
                     const CalcSettings& settings, std::string& error) const {
        int32_t i = begin;
        while (i < end) {
            const Step& step = steps[static_cast<size_t>(i)];
            int32_t next = i + 1;
            switch (step.kind) {
            case StepKind::Unit:
                Evaluate(*step.node, sentenceIndex, settings, error);
                break;
            case StepKind::Apply:
                if (!ApplyKernel(step))
                    ApplyAnew(*step.node, sentenceIndex, settings, error);
                break;
            case StepKind::Branch:
                next = RunBranch(step, sentenceIndex, settings, error);
                break;
            }
            if (!error.empty())
                return i;
            i = next;
        }
        return -1;
    }

    // An `if`: its condition, then the selected branch only, then the `if` itself. Gives the
    // index after its argument ranges.
    int32_t RunBranch(const Step& step, int32_t sentenceIndex, const CalcSettings& settings,
                      std::string& error) const {
        CFuncNode& node = *step.node;
        const size_t b = static_cast<size_t>(step.bounds);
        const int32_t end = bounds[b + static_cast<size_t>(node.ChildCount())];
        if (RunRange(bounds[b], bounds[b + 1], sentenceIndex, settings, error) >= 0)
            return end;
        if (!node.Child(0).value.IsSingleNumber()) {
            // the evaluator reports the condition, which is evaluated now
            node.value.Clear();
            ArgumentScratch().Clear();
            node.evaluated = false;
            Evaluate(node, sentenceIndex, settings, error);
            return end;
        }
        const size_t selected = static_cast<size_t>(SelectConditionBranch(node));
        if (RunRange(bounds[b + selected], bounds[b + selected + 1], sentenceIndex, settings,
                     error) >= 0)
            return end;
        double y = 0;
        if (NumberOf(node.Child(static_cast<int32_t>(selected)), y)) {
            node.value.StoreNumber(y);
            node.evaluated = true;
        } else {
            ApplyAnew(node, sentenceIndex, settings, error);
        }
        return end;
    }

    static void ApplyAnew(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                          std::string& error) {
        node.value.Clear();
        ArgumentScratch().Clear();
        node.evaluated = false;
        Apply(node, sentenceIndex, settings, error);
    }

    static bool ApplyKernel(const Step& step) {
        const NumberKernel& kernel = step.kernel;
        if (!kernel.IsSet())
            return false;
        CFuncNode& node = *step.node;
        double a = 0;
        double y = 0;
        if (!NumberOf(node.Child(0), a))
            return false;
        if (kernel.unary != nullptr) {
            y = kernel.unary(a);
        } else {
            double b = 0;
            if (!NumberOf(node.Child(1), b))
                return false;
            y = kernel.binary(a, b);
        }
        if (!std::isfinite(y))
            return false;
        node.value.StoreNumber(y);
        node.evaluated = true;
        return true;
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
    binding.CollectBinding(subtree, name, true);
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
    scalar_->EvaluateBlock(left, step, i, static_cast<int32_t>(count), blockValues_, blockChecks_);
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
        return ReportFunctionError(kFormulaNotANumber, call_.sentenceIndex, call_.node.Name(),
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
    return ReportFunctionError(kStopped, call.sentenceIndex, call.node.Name(),
                               DiagMessage::CalculationStopped, call.error);
}
