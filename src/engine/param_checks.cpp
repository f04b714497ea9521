#include "engine/param_checks.h"

#include "engine/numeric_text.h"

namespace {

bool Fail(ErrorCode code, int sentenceIndex, std::string_view functionName,
          std::string_view message, std::string& error) {
    return ReportFunctionError(code, sentenceIndex, functionName, message, error);
}

bool IsWholeNotNegative(double x) {
    return IsWhole(x) && x >= 0;
}

} // namespace

bool CheckBitCount(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                   std::string& error) {
    if (IsWhole(x) && x >= 2 && x <= kMaxBitCount)
        return true;
    return Fail(code, sentenceIndex, functionName,
                MessageWithNumber(DiagMessage::ParameterMustBeBitCount, kMaxBitCount), error);
}

bool CheckWholeNumber(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                      bool atLeastOne, std::string& error) {
    if (IsWholeNotNegative(x) && (!atLeastOne || x >= 1))
        return true;
    return Fail(code, sentenceIndex, functionName,
                MessageText(DiagMessage::ParameterMustBePositiveInteger), error);
}

bool CheckWholeNumbers(ErrorCode code, int sentenceIndex, std::string_view functionName,
                       std::span<const double> values, bool positive, std::string& error) {
    for (double x : values) {
        if (!IsWholeNotNegative(x) || (positive && x == 0)) {
            return Fail(code, sentenceIndex, functionName,
                        MessageText(DiagMessage::ParametersMustBePositiveIntegers), error);
        }
    }
    return true;
}

bool CheckNotAbove53(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                     std::string& error) {
    if (x <= kMaxBitCount)
        return true;
    return Fail(code, sentenceIndex, functionName,
                MessageWithNumber(DiagMessage::ParameterMustBeAtMost, kMaxBitCount), error);
}

bool CheckSameSign(ErrorCode code, int sentenceIndex, std::string_view functionName, double a,
                   double b, std::string& error) {
    if ((a < 0) == (b < 0))
        return true;
    return Fail(code, sentenceIndex, functionName,
                MessageText(DiagMessage::ParametersMustBeSameSign), error);
}

bool CheckTwoWholeAndBits(ErrorCode code, int sentenceIndex, std::string_view functionName,
                          double a, double b, double c, std::string& error) {
    if (!IsWholeNotNegative(a)) {
        return Fail(code, sentenceIndex, functionName,
                    MessageText(DiagMessage::FirstParamMustBeWhole), error);
    }
    if (!IsWholeNotNegative(b)) {
        return Fail(code, sentenceIndex, functionName,
                    MessageText(DiagMessage::SecondParamMustBeWhole), error);
    }
    if (!IsWhole(c) || c > kMaxBitCount) {
        return Fail(code, sentenceIndex, functionName,
                    MessageWithNumber(DiagMessage::ThirdParamMustBeBitCount, kMaxBitCount), error);
    }
    return true;
}
