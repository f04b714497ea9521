/*
 * Builds a complex value in the node from its two evaluated children. The checks run in order,
 * argument count, evaluation state, then value kind; the first that fails writes its error and
 * returns with node.value untouched.
 */
#include "engine/complex_function.h"

#include "engine/diagnostics.h"
#include "engine/func_node.h"

void EvaluateComplexFunction(CFuncNode& node, const KeywordEntry*, int32_t sentenceIndex,
                             const CalcSettings&, std::string& error) {
    if (node.ChildCount() != 2) {
        ReportFunctionError({ErrorOrigin::Complex, 1}, sentenceIndex, node.Name(),
                            DiagMessage::ParameterCountIncorrect, error);
        return;
    }
    const CFuncNode& re = node.Child(0);
    const CFuncNode& im = node.Child(1);
    if (!re.evaluated || !im.evaluated) {
        ReportFunctionError({ErrorOrigin::Complex, 2}, sentenceIndex, node.Name(),
                            DiagMessage::UnknownError, error);
        return;
    }
    // At(0, 0) below stands for the whole argument only when it is a single number, so anything
    // else stops here.
    if (!re.value.IsSingleNumber() || !im.value.IsSingleNumber()) {
        ReportFunctionError({ErrorOrigin::Complex, 3}, sentenceIndex, node.Name(),
                            DiagMessage::ParametersIncompatible, error);
        return;
    }
    node.value.SetComplex(re.value.At(0, 0), im.value.At(0, 0));
}
