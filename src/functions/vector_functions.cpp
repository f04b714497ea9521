#include "functions/vector_functions.h"

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "functions/collect_args.h"

namespace {

constexpr ErrorCode kEmptyOrRagged{ErrorOrigin::Vector, 1};
constexpr ErrorCode kNotOneRowOrColumn{ErrorOrigin::Vector, 2};

// One argument is taken whole, several must be numbers and form a column.
bool CollectVectorArgument(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                           std::string& error) {
    if (node.ChildCount() == 1) {
        node.args.CopyFrom(node.Child(0).value);
        return true;
    }
    return CollectNumberArgs(node, sentenceIndex, settings, error);
}

bool CheckOneRowOrColumn(const CFuncNode& node, int32_t sentenceIndex, std::string& error) {
    const ValueShape shape = node.args.GetShape();
    if (shape.rows <= 0 || shape.cols <= 0) {
        return ReportFunctionError(kEmptyOrRagged, sentenceIndex, node.name,
                                   DiagMessage::ParametersIncorrect, error);
    }
    if (shape.rows != 1 && shape.cols != 1) {
        return ReportFunctionError(kNotOneRowOrColumn, sentenceIndex, node.name,
                                   DiagMessage::ParametersIncorrect, error);
    }
    return true;
}

} // namespace

void EvaluateVectorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error) {
    if (keyword != nullptr) {
        // The named vector functions are not built yet.
        ReportError({ErrorOrigin::Evaluation, 5}, sentenceIndex, node,
                    DiagMessage::UnknownFunctionType, error);
        return;
    }
    if (!CollectVectorArgument(node, sentenceIndex, settings, error))
        return;
    if (!CheckOneRowOrColumn(node, sentenceIndex, error))
        return;
    node.value.CopyFrom(node.args);
}
