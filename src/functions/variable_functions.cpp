#include "functions/variable_functions.h"

#include "engine/diagnostics.h"
#include "engine/func_node.h"

// Not built yet: the sentence ends with "unknown function type" rather than a made-up value.
void EvaluateVariableFunction(CFuncNode& node, const KeywordEntry*, int32_t sentenceIndex,
                              const CalcSettings&, std::string& error) {
    ReportError({ErrorOrigin::Evaluation, 5}, sentenceIndex, node, DiagMessage::UnknownFunctionType,
                error);
}
