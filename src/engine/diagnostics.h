#pragma once

#include <string>
#include <string_view>

class CFuncNode;

// Where a diagnostic comes from. Each origin owns one code prefix, "E001-" to "E012-".
enum class ErrorOrigin : int {
    Evaluation = 1,     // evaluation and dispatch
    Building = 2,       // tree building
    StringFunction = 3, // compile-time string functions
    Vector = 4,         // vector functions and list literals
    Matrix = 5,         // matrix functions
    Normal = 6,         // normal and statistics functions, parameter checks of the bits functions
    BitsCount = 7,      // argument counts of the bits functions
    Variable = 8,       // variable functions
    Operator = 9,       // operator functions
    Point = 10,         // point functions
    Collection = 11,    // argument collection shared by the families
    Complex = 12,       // complex
};

inline constexpr int kErrorOriginCount = 12;

// A full diagnostic code: the origin's prefix and a two-digit site number ("E009-21"), or the bare
// prefix ("E006-") when site is kBarePrefix.
struct ErrorCode {
    static constexpr int kBarePrefix = -1;
    ErrorOrigin origin;
    int site;
};

// The message texts of the engine and the families, written exactly as the user sees them.
// Messages whose text holds %d are filled with MessageWithNumber.
enum class DiagMessage : int {
    UnknownFunction,
    ParameterCountIncorrect,
    ParameterIncorrect,
    UnknownFunctionType,
    NumberFormatError,
    ParamFormatError,
    LeftBrace,
    RightBrace,
    ParameterComaIncorrect,
    ParametersIncorrect,
    PointParametersIncorrect,
    MatrixSizeTooSmall,
    ParameterMustBeSquareMatrix,
    DeterminantIsZero,
    MatrixParametersIncorrect,
    FirstParameterIncorrect,
    SecondParameterIncorrect,
    FirstParameterNotPositiveInteger,
    SecondParameterNotPositiveInteger,
    FirstParameterTooLarge,
    SecondParameterTooLarge,
    ParameterMustBeBitCount, // %d
    ParameterMustBePositiveInteger,
    ParametersMustBePositiveIntegers,
    ParameterMustBeAtMost, // %d
    ParametersMustBeSameSign,
    FirstParamMustBeWhole,
    SecondParamMustBeWhole,
    ThirdParamMustBeBitCount, // %d
    YearMustBePositive,
    MonthMustBeInRange,
    DayMustBeInRange, // %d
    ParameterCountIs1,
    ParameterCountIs2,
    ParameterCountIs3,
    Parameter5Incorrect,
    NonFiniteResult,
    Needs6Or7Parameters,
    Needs5Or6Parameters,
    VariableNameIncorrect,
    StepCountParameter,
    Parameter7Incorrect,
    Parameter6Incorrect,
    StepCountAtLeastOne,
    UnknownError,
    ParametersIncompatible,
    ParameterSignitureIncorrect,
    PointCountIncorrect,
    PointParameterIncorrect,
    PointParameterIncompatible,
    NestingTooDeep,
    CalculationStopped,
    TooManyCurvePoints, // %d
    TooManyCurves,      // %d
    Count
};

std::string_view ErrorPrefix(ErrorOrigin origin);
std::string CodeText(ErrorCode code);

std::string_view MessageText(DiagMessage message);
// The message with its %d replaced by number.
std::string MessageWithNumber(DiagMessage message, int number);

// The piece of sentence text a message quotes: blanks trimmed at both ends, cut to its first 27
// bytes and "..." when longer than 30 bytes.
std::string TextExcerpt(std::string_view range);

// The report functions write the run's single error text (replacing what it held) and return
// false, so that a failing caller can `return Report...(...)`. sentenceIndex is zero-based; the
// text shows it plus one, at least two characters wide.

// "<code> sentence <n>: <message>."
bool ReportSentenceError(ErrorCode code, int sentenceIndex, std::string_view message,
                         std::string& error);
bool ReportSentenceError(ErrorCode code, int sentenceIndex, DiagMessage message,
                         std::string& error);

// "<code> sentence <n>: \"<excerpt>\"." quoting text[begin, end). The range takes one more
// character when the one at its end is neither the end of the text nor ")".
bool ReportQuotedError(ErrorCode code, int sentenceIndex, std::string_view text, size_t begin,
                       size_t end, std::string& error);

// "<code> sentence <n>: function \"<name>\": <message>."
bool ReportFunctionError(ErrorCode code, int sentenceIndex, std::string_view functionName,
                         std::string_view message, std::string& error);
bool ReportFunctionError(ErrorCode code, int sentenceIndex, std::string_view functionName,
                         DiagMessage message, std::string& error);

// The function form with the node's name, or the sentence form when the node has no name.
bool ReportError(ErrorCode code, int sentenceIndex, const CFuncNode& node, std::string_view message,
                 std::string& error);
bool ReportError(ErrorCode code, int sentenceIndex, const CFuncNode& node, DiagMessage message,
                 std::string& error);

// The function form with "generates an infinite or unaccepted number".
bool ReportNonFinite(ErrorCode code, int sentenceIndex, const CFuncNode& node, std::string& error);

// A sentence names an earlier formula that has no value. This text carries no code and no final
// point.
bool ReportNotCalculated(int sentenceIndex, std::string_view formulaName, std::string& error);
