/*
 * Picks one child by the sign of child 0, evaluates it and copies its value into the node; a
 * non-empty error text leaves the node's value as it was.
 */
#include "engine/condition_function.h"

#include "engine/evaluate.h"
#include "engine/func_node.h"

int32_t SelectConditionBranch(const CFuncNode& node) {
    const CCalcValue& condition = node.Child(0).value;
    if (!condition.IsSingleNumber())
        return 1;
    const double c = condition.At(0, 0);
    // NaN compares unequal to 0, so it takes child 1 here too.
    if (node.ChildCount() == 3)
        return c != 0 ? 1 : 2;
    if (c == 0)
        return 2;
    if (c > 0)
        return 3;
    return 1; // negative, or not a number
}

void EvaluateConditionFunction(CFuncNode& node, const KeywordEntry*, int32_t sentenceIndex,
                               const CalcSettings& settings, std::string& error) {
    CFuncNode& branch = node.Child(SelectConditionBranch(node));
    Evaluate(branch, sentenceIndex, settings, error);
    if (error.empty())
        node.value.CopyFrom(branch.value);
}
