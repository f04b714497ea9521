/*
 * Picks the family that computes a node by the group of its keyword row, and passes it the node,
 * the row, the sentence index, the settings and the shared error text. That text is the one sign
 * of success used here: if it is still empty after the family's call, the node counts as
 * evaluated. The arguments must already have their values, except for families that evaluate their
 * own.
 */
#include "engine/dispatch.h"

#include "engine/complex_function.h"
#include "engine/condition_function.h"
#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "engine/operator_functions.h"
#include "functions/bits_functions.h"
#include "functions/matrix_functions.h"
#include "functions/normal_functions.h"
#include "functions/point_functions.h"
#include "functions/variable_functions.h"
#include "functions/vector_functions.h"

namespace {

// Reads the group without testing the row, so the node must have a keyword; Apply makes sure of
// that before it calls.
void ApplyCall(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
               std::string& error) {
    const KeywordEntry* keyword = node.Keyword();
    switch (keyword->group) {
    case kGroupBits:
        EvaluateBitsFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupNormal:
        EvaluateNormalFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupPoint:
        EvaluatePointFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupVector:
        EvaluateVectorFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupMatrix:
        EvaluateMatrixFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupVariable:
        EvaluateVariableFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupCondition:
        EvaluateConditionFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupOperator:
        EvaluateOperatorFunction(node, keyword, sentenceIndex, settings, error);
        break;
    case kGroupComplex:
        EvaluateComplexFunction(node, keyword, sentenceIndex, settings, error);
        break;
    default: // a string function left in the text
        ReportFunctionError({ErrorOrigin::Evaluation, 5}, sentenceIndex, node.Name(),
                            DiagMessage::UnknownFunctionType, error);
        break;
    }
}

} // namespace

void Apply(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
           std::string& error) {
    // Lists are taken out first because they carry no keyword row and would otherwise end as an
    // unknown function.
    if (node.kind == NodeList) {
        EvaluateVectorFunction(node, nullptr, sentenceIndex, settings, error);
    } else if (node.Keyword() != nullptr) {
        ApplyCall(node, sentenceIndex, settings, error);
    } else {
        ReportFunctionError({ErrorOrigin::Evaluation, 1}, sentenceIndex, node.Name(),
                            DiagMessage::UnknownFunction, error);
    }
    // The text must be empty on entry as well: an older error would leave a correctly computed
    // node unmarked. After a failure the node stays unevaluated, so NeedsEvaluation still holds
    // for it.
    if (error.empty())
        node.evaluated = true;
}
