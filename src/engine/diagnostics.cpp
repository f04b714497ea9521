/*
 * Composes error texts and puts them in the caller's string. A text usually starts with a code,
 * made of a prefix for the origin and a site number, and the sentence number counted from 1; then
 * comes a message, from the fixed table or supplied by the caller. Every reporting function ends
 * in Store, which replaces the former error and returns false, so a caller can report and fail in
 * one statement.
 */
#include "engine/diagnostics.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/func_node.h"

namespace {

// ORDER ErrorOrigin: one prefix per origin, built once before any calculation runs.
const std::array<std::string, kErrorOriginCount> kPrefixes = [] {
    std::array<std::string, kErrorOriginCount> prefixes;
    for (int i = 0; i < kErrorOriginCount; ++i) {
        // Holds the five characters of "E001-" and the terminator, with room for two more digits.
        char text[8];
        std::snprintf(text, sizeof text, "E%03d-", i + 1);
        prefixes[i] = text;
    }
    return prefixes;
}();

// ORDER DiagMessage
constexpr std::array<std::string_view, static_cast<size_t>(DiagMessage::Count)> kMessages = {
    "unknown function",
    "parameter count is incorrect",
    "parameter is incorrect",
    "unknown function type",
    "number format error",
    "param format error",
    "left brace",
    "right brace",
    "parameter coma is incorrect",
    "parameters are incorrect",
    "point parameters are incorrect",
    "matrix size must be >= 2x2",
    "parameter must be square matrix",
    "determinant of the matrix is 0",
    "matrix parameters are incorrect",
    "first parameter is incorrect",
    "second parameter is incorrect",
    "first parameter is not a positive integer (>0)",
    "second parameter is not a positive integer (>0)",
    "first parameter is too large",
    "second parameter is too large",
    "parameter must be an integer between 2 to %d",
    "parameter must be a positive integer",
    "parameter must be positive integers",
    "parameter must be <= %d",
    "parameters must be in same sign",
    "first param must be an integer >= 0",
    "second param must be an integer >= 0",
    "third param must be an integer and < %d",
    "first parameter (year) must be an integer >0",
    "second parameter (month) must be an integer between 1 to 12",
    "third parameter (day) must be an integer between 1 to %d",
    "parameter count is 1",
    "parameter count is 2",
    "parameter count is 3",
    "parameter 5 is incorrect",
    "generates an infinite or unaccepted number",
    "needs 6 or 7 parameters",
    "needs 5 or 6 parameters",
    "variable name is incorrect",
    "forth parameter is step count,which must be an integer >= 1",
    "parameter 7 is incorrect",
    "parameter 6 is incorrect",
    "step count must be >= 1",
    "unknown error",
    "parameters are incompatible",
    "parameter signiture is incorrect",
    "point count is incorrect",
    "point parameter is incorrect",
    "point parameter is incompatible",
    "formulas are nested too deeply",
    "calculation was stopped",
    "curves hold more than %d points",
    "more than %d curves",
};

// "<code> sentence <n>: " with n at least two characters wide.
std::string Lead(ErrorCode code, int sentenceIndex) {
    // The index counts from 0 and the text from 1: origin 1, site 2 and index 0 give "E001-02
    // sentence  1: ", with two spaces before the 1, while index 11 gives "sentence 12: ".
    char number[16];
    std::snprintf(number, sizeof number, "%2d", sentenceIndex + 1);
    std::string text = CodeText(code);
    text += " sentence ";
    text += number;
    text += ": ";
    return text;
}

// The text is complete before error is overwritten, so a message or name passed to a reporting
// function may itself be a view into the old error.
bool Store(std::string text, std::string& error) {
    error = std::move(text);
    return false;
}

} // namespace

std::string_view ErrorPrefix(ErrorOrigin origin) {
    // Origins count from 1 and the array from 0. The origin must lie between 1 and
    // kErrorOriginCount, since the index is not checked. The view stays valid because the prefixes
    // live as long as the program.
    return kPrefixes[static_cast<int>(origin) - 1];
}

std::string CodeText(ErrorCode code) {
    std::string text(ErrorPrefix(code.origin));
    // A code with kBarePrefix ends at the dash; otherwise the site gets at least two digits, so
    // origin 1 with site 3 reads "E001-03".
    if (code.site != ErrorCode::kBarePrefix) {
        char site[16];
        std::snprintf(site, sizeof site, "%02d", code.site);
        text += site;
    }
    return text;
}

std::string_view MessageText(DiagMessage message) {
    // The enumerator is the index, so a new message must take the same place in the enum and the
    // table. Too many texts fail to compile, but too few leave empty ones at the end.
    return kMessages[static_cast<size_t>(message)];
}

// Fills in the first %d; a pattern without one comes back unchanged. The overloads that take a
// DiagMessage do not fill it in, so a message with a number goes through here first and then to an
// overload that takes text. With 5, "parameter must be <= %d" becomes "parameter must be <= 5".
std::string MessageWithNumber(DiagMessage message, int number) {
    std::string_view pattern = MessageText(message);
    std::string text(pattern);
    size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

std::string TextExcerpt(std::string_view range) {
    // Only spaces are trimmed, not tabs or line ends; a range of nothing but spaces gives an empty
    // excerpt.
    size_t first = range.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    size_t last = range.find_last_not_of(' ');
    std::string_view trimmed = range.substr(first, last - first + 1);
    // 27 characters and three dots make 30, so an excerpt is never longer than that, and a text of
    // exactly 30 stays whole.
    if (trimmed.size() > 30)
        return std::string(trimmed.substr(0, 27)) + "...";
    return std::string(trimmed);
}

bool ReportSentenceError(ErrorCode code, int sentenceIndex, std::string_view message,
                         std::string& error) {
    std::string text = Lead(code, sentenceIndex);
    text += message;
    // The period is added here, so the messages in the table end without one.
    text += '.';
    return Store(std::move(text), error);
}

bool ReportSentenceError(ErrorCode code, int sentenceIndex, DiagMessage message,
                         std::string& error) {
    return ReportSentenceError(code, sentenceIndex, MessageText(message), error);
}

bool ReportQuotedError(ErrorCode code, int sentenceIndex, std::string_view text, size_t begin,
                       size_t end, std::string& error) {
    // end is cut to the text first and begin to the new end, so that substr gets a valid start and
    // the length cannot wrap below zero.
    end = std::min(end, text.size());
    begin = std::min(begin, end);
    // The character at end is quoted too, unless it closes a parenthesis. In "f(a,b)" the range 2
    // to 3 gives "a," and the range 4 to 5 gives "b".
    if (end < text.size() && text[end] != ')')
        ++end;
    std::string message = Lead(code, sentenceIndex);
    message += '"';
    message += TextExcerpt(text.substr(begin, end - begin));
    message += "\".";
    return Store(std::move(message), error);
}

bool ReportFunctionError(ErrorCode code, int sentenceIndex, std::string_view functionName,
                         std::string_view message, std::string& error) {
    std::string text = Lead(code, sentenceIndex);
    text += "function \"";
    text += functionName;
    text += "\": ";
    text += message;
    text += '.';
    return Store(std::move(text), error);
}

bool ReportFunctionError(ErrorCode code, int sentenceIndex, std::string_view functionName,
                         DiagMessage message, std::string& error) {
    return ReportFunctionError(code, sentenceIndex, functionName, MessageText(message), error);
}

bool ReportError(ErrorCode code, int sentenceIndex, const CFuncNode& node, std::string_view message,
                 std::string& error) {
    // A node without a name gets the plain sentence form, which avoids an empty pair of quotes
    // after the word function.
    if (node.Name().empty())
        return ReportSentenceError(code, sentenceIndex, message, error);
    return ReportFunctionError(code, sentenceIndex, node.Name(), message, error);
}

bool ReportError(ErrorCode code, int sentenceIndex, const CFuncNode& node, DiagMessage message,
                 std::string& error) {
    return ReportError(code, sentenceIndex, node, MessageText(message), error);
}

bool ReportNonFinite(ErrorCode code, int sentenceIndex, const CFuncNode& node, std::string& error) {
    return ReportFunctionError(code, sentenceIndex, node.Name(), DiagMessage::NonFiniteResult,
                               error);
}

// This text has no code, no padding of the number and no final period: index 2 begins with
// "sentence 3 was not calculated".
bool ReportNotCalculated(int sentenceIndex, std::string_view formulaName, std::string& error) {
    std::string text = "sentence " + std::to_string(sentenceIndex + 1) +
                       " was not calculated because it uses formula name \"";
    text += formulaName;
    text += '"';
    return Store(std::move(text), error);
}
