/*
 * Turns the call of a variable function into a checked VariableCall and hands it to the algorithm
 * of its member. EvaluateVariableFunction resolves the keyword, lets ArgumentChecks evaluate the
 * range, step count and option arguments, derives the step and dispatches through RunMember. The
 * formula arguments are not evaluated here; they reach the algorithms through the node. Failures
 * are passed along in the shared error string, and a failed check ends the call before an
 * algorithm starts.
 */
#include "functions/variable_functions.h"

#include "engine/diagnostics.h"
#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/numeric_text.h"
#include "functions/equation_roots.h"
#include "functions/integrals.h"
#include "functions/series_product.h"
#include "functions/variable_call.h"
#include "locus/locus_build.h"

namespace {

constexpr ErrorCode VariableCode(int site) {
    return {ErrorOrigin::Variable, site};
}

// Doubles as an ordinary value: for members outside the locus group a given option of -1 cannot be
// told from a missing one.
constexpr double kNoOption = -1;

// The arguments as the checks leave them, in the order the checks read them.
struct CheckedArguments {
    double left = 0;
    double third = 0;
    double stepCount = 0;
    double option = kNoOption;
    int32_t steps = 0;
};

class ArgumentChecks {
public:
    ArgumentChecks(CFuncNode& node, VariableMember member, int32_t sentenceIndex,
                   const CalcSettings& settings, std::string& error)
        : node_(node), member_(member), sentenceIndex_(sentenceIndex), settings_(settings),
          error_(error) {}

    // Every check in order; the first failure is reported and ends them.
    bool Run(CheckedArguments& out) {
        // The order matters. CheckCount runs first because the later checks index the children
        // without testing bounds, and the step count is tested as a double before it is rounded to
        // an integer.
        return CheckCount() && CheckVariable() && NumberArgument(1, out.left) &&
               NumberArgument(2, out.third) && NumberArgument(3, out.stepCount) &&
               CheckStepCount(out.stepCount) && CheckOption(out.option) &&
               CheckRepresentable(out.stepCount, out.steps);
    }

private:
    // Hands on the result of the report, so a check can be written as `condition || Fail(...)`;
    // the chain in Run stops only on false.
    bool Fail(int site, DiagMessage message) {
        return ReportFunctionError(VariableCode(site), sentenceIndex_, node_.Name(), message,
                                   error_);
    }

    // the parametric members take 6 or 7 arguments, the others 5 or 6, whatever the keyword row
    bool CheckCount() {
        const int32_t count = node_.ChildCount();
        if (IsParametricMember(member_)) {
            return (count == 6 || count == 7) || Fail(6, DiagMessage::Needs6Or7Parameters);
        }
        return (count == 5 || count == 6) || Fail(7, DiagMessage::Needs5Or6Parameters);
    }

    bool CheckVariable() {
        // Only the kind of node is tested. The name is not evaluated, since it stands for the
        // variable and not for a value.
        return node_.Child(0).kind == NodeFreeName || Fail(8, DiagMessage::VariableNameIncorrect);
    }

    // Evaluates argument `index` (zero-based), which must be a single number.
    bool Evaluated(int32_t index, double& x) {
        CFuncNode& argument = node_.Child(index);
        Evaluate(argument, sentenceIndex_, settings_, error_);
        // The error string is also the failure signal, so it has to be empty on entry; text left
        // from earlier would count as a failure of this argument.
        if (!error_.empty())
            return false;
        // Returns false with the error still empty, which tells the caller that the argument
        // evaluated but has the wrong shape and still needs a report.
        if (!argument.value.IsSingleNumber())
            return false;
        x = argument.value.At(0, 0);
        return true;
    }

    bool NumberArgument(int32_t index, double& x) {
        // An error raised inside the argument is kept; the general message is used only when
        // nothing has been reported yet.
        return Evaluated(index, x) || (error_.empty() && Fail(9, DiagMessage::ParameterIncorrect));
    }

    bool CheckStepCount(double stepCount) {
        return IsWholeNonNegative(stepCount, true) || Fail(10, DiagMessage::StepCountParameter);
    }

    // a locus option not above 0 means no limit, as a missing one does
    bool CheckOption(double& option) {
        const bool parametric = IsParametricMember(member_);
        const int32_t optionCount = parametric ? 7 : 6;
        // The option is the last argument: child 5 of six, or child 6 of seven for a parametric
        // member. With one argument fewer, option keeps its default.
        if (node_.ChildCount() == optionCount) {
            if (!Evaluated(optionCount - 1, option)) {
                return error_.empty() &&
                       Fail(parametric ? 11 : 12, parametric ? DiagMessage::Parameter7Incorrect
                                                             : DiagMessage::Parameter6Incorrect);
            }
        }
        // Written as a negated comparison so that a NaN option also becomes kNoOption.
        if (IsLocusMember(member_) && !(option > 0))
            option = kNoOption;
        return true;
    }

    // counts beyond 32 bits round to no count at all
    bool CheckRepresentable(double stepCount, int32_t& steps) {
        steps = RoundToInt(stepCount);
        // At least one step is also what keeps the division by args.steps in
        // EvaluateVariableFunction from dividing by zero.
        return steps >= 1 || Fail(13, DiagMessage::StepCountAtLeastOne);
    }

    CFuncNode& node_;
    VariableMember member_;
    int32_t sentenceIndex_;
    const CalcSettings& settings_;
    std::string& error_;
};

void RunMember(const VariableCall& call) {
    switch (call.member) {
    case VariableMember::Series:
    case VariableMember::Product:
        EvaluateSeriesOrProduct(call);
        break;
    case VariableMember::EquationRoot:
        FindEquationRoots(call);
        break;
    case VariableMember::LocusXy:
    case VariableMember::LocusPolar:
    case VariableMember::LocusParametric:
        BuildLocusCurve(call);
        break;
    // Takes the seven integral members. Unknown would land here too, so the caller has to return
    // before dispatching it, and a new member that is no integral needs its own case.
    default:
        EvaluateIntegral(call);
        break;
    }
}

} // namespace

void EvaluateVariableFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error) {
    const VariableMember member = VariableMemberOf(keyword);
    if (member == VariableMember::Unknown) {
        ReportError({ErrorOrigin::Evaluation, 5}, sentenceIndex, node,
                    DiagMessage::UnknownFunctionType, error);
        return;
    }
    CheckedArguments args;
    if (!ArgumentChecks(node, member, sentenceIndex, settings, error).Run(args))
        return;
    const bool fixedStep = member == VariableMember::Series || member == VariableMember::Product;
    // The third argument is the step itself for series and product, and the right end of the range
    // for the others: left 0, right 10 and 4 steps give 2.5. A right end below left gives a
    // negative step.
    const double step = fixedStep ? args.third : (args.third - args.left) / args.steps;
    // Initialised by position, so the order must follow the fields of VariableCall. It holds
    // references and a view of the name, and must not be kept beyond this call.
    const VariableCall call{node,      member, sentenceIndex, settings,    node.Child(0).FreeName(),
                            args.left, step,   args.steps,    args.option, error};
    RunMember(call);
}
