/*
 * Runs the front-end stages over one sentence list and evaluates it only if they all pass.
 */
#include "lang/run_calculation.h"

#include "lang/evaluate_sentences.h"
#include "lang/lexical_checks.h"
#include "lang/operator_rewrite.h"
#include "lang/sentence_checks.h"
#include "lang/string_functions.h"
#include "lang/symbol_checks.h"

bool RunFrontEnd(CSentenceList& list, char* begin, char* end, std::string& error) {
    // The && chain skips every stage after a failure, so none works on bodies left partly
    // rewritten or touches the diagnostic already reported.
    return RunSentenceChecks(list, begin, end, error) && ReplaceStringFunctions(list, error) &&
           RunLexicalChecks(list, error) && RewriteOperators(list, error) &&
           RunSymbolChecks(list, error);
}

void RunCalculation(CSentenceList& list, char* begin, char* end, const CalcSettings& settings,
                    std::string& error) {
    if (RunFrontEnd(list, begin, end, error))
        EvaluateSentences(list, settings, error);
}
