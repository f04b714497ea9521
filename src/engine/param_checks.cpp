/*
 * Tests numeric arguments of functions before they are used, and turns a failed test into a
 * reported error. Each check tests its values first and returns true without touching the error
 * text. On failure it hands the code, sentence index and function name to ReportFunctionError,
 * whose result becomes its own. The checks share no state, so a caller may combine them in any
 * order.
 */
#include "engine/param_checks.h"

#include "engine/numeric_text.h"
#include "lang/calc_settings.h"

bool CheckBitCount(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                   std::string& error) {
    if (IsWholeInRange(x, kMinSystemBits, kMaxSystemBits))
        return true;
    // The number in the message comes from the same constant as the upper limit, so the two cannot
    // drift apart.
    return ReportFunctionError(
        code, sentenceIndex, functionName,
        MessageWithNumber(DiagMessage::ParameterMustBeBitCount, kMaxSystemBits), error);
}

bool CheckWholeNumber(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                      bool atLeastOne, std::string& error) {
    if (IsWholeNonNegative(x, atLeastOne))
        return true;
    return ReportFunctionError(code, sentenceIndex, functionName,
                               DiagMessage::ParameterMustBePositiveInteger, error);
}

// An empty span passes. The loop stops at the first failing value, so at most one error is
// reported.
bool CheckWholeNumbers(ErrorCode code, int sentenceIndex, std::string_view functionName,
                       std::span<const double> values, bool positive, std::string& error) {
    for (double x : values) {
        if (!IsWholeNonNegative(x, positive)) {
            return ReportFunctionError(code, sentenceIndex, functionName,
                                       DiagMessage::ParametersMustBePositiveIntegers, error);
        }
    }
    return true;
}

bool CheckNotAbove53(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                     std::string& error) {
    // Only the upper limit is tested: -2 and 0.5 pass, 53.5 fails.
    if (x <= kMaxSystemBits)
        return true;
    return ReportFunctionError(
        code, sentenceIndex, functionName,
        MessageWithNumber(DiagMessage::ParameterMustBeAtMost, kMaxSystemBits), error);
}

bool CheckSameSign(ErrorCode code, int sentenceIndex, std::string_view functionName, double a,
                   double b, std::string& error) {
    // Compares the signs without multiplying, so large values cannot overflow: -3 and 0 fail, 0
    // and 5 pass.
    if ((a < 0) == (b < 0))
        return true;
    return ReportFunctionError(code, sentenceIndex, functionName,
                               DiagMessage::ParametersMustBeSameSign, error);
}

bool CheckTwoWholeAndBits(ErrorCode code, int sentenceIndex, std::string_view functionName,
                          double a, double b, double c, std::string& error) {
    if (!IsWholeNonNegative(a, false)) {
        return ReportFunctionError(code, sentenceIndex, functionName,
                                   DiagMessage::FirstParamMustBeWhole, error);
    }
    if (!IsWholeNonNegative(b, false)) {
        return ReportFunctionError(code, sentenceIndex, functionName,
                                   DiagMessage::SecondParamMustBeWhole, error);
    }
    // No lower limit here, unlike CheckBitCount: 1 passes, 54 and 2.5 fail.
    if (!IsWhole(c) || c > kMaxSystemBits) {
        return ReportFunctionError(
            code, sentenceIndex, functionName,
            MessageWithNumber(DiagMessage::ThirdParamMustBeBitCount, kMaxSystemBits), error);
    }
    return true;
}
