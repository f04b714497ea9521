/*
 * Pins the exact wording and layout of diagnostics: the code in front, the sentence number, the
 * optional function name and the message text. Each report function writes its result into a
 * string handed in by the caller, and the tests compare that whole string, so a changed blank or
 * full stop fails here. Text quoted from a sentence goes through a trimming and shortening step,
 * which is tested both by itself and through the quoted form.
 */
#include "engine/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/func_node.h"

namespace {

TEST(DiagnosticsTest, CodesAreThePrefixAndATwoDigitSite) {
    EXPECT_EQ(CodeText({ErrorOrigin::Evaluation, 1}), "E001-01");
    EXPECT_EQ(CodeText({ErrorOrigin::Operator, 21}), "E009-21");
    EXPECT_EQ(CodeText({ErrorOrigin::Complex, 3}), "E012-03");
    // With kBarePrefix as the site no digits follow the dash, unlike the ordinary sites above.
    EXPECT_EQ(CodeText({ErrorOrigin::Normal, ErrorCode::kBarePrefix}), "E006-");
    for (int origin = 1; origin <= kErrorOriginCount; ++origin) {
        // The origin number is padded to three digits, so the zeros depend on its size: 1 gives
        // "E001-" and 10 gives "E010-".
        std::string expected = origin < 10 ? "E00" : "E0";
        expected += std::to_string(origin) + "-";
        EXPECT_EQ(ErrorPrefix(static_cast<ErrorOrigin>(origin)), expected);
    }
}

TEST(DiagnosticsTest, SentenceNumberIsAtLeastTwoCharactersWide) {
    struct Case {
        int index;
        const char* expected;
    };
    // The index counts from 0 and the text from 1. Two characters is a minimum and not a limit:
    // index 8 prints " 9", 9 prints "10" and 99 prints "100".
    const Case cases[] = {
        {0, "E002-01 sentence  1: number format error."},
        {8, "E002-01 sentence  9: number format error."},
        {9, "E002-01 sentence 10: number format error."},
        {99, "E002-01 sentence 100: number format error."},
    };
    for (const Case& c : cases) {
        std::string error;
        // The result is false although the report itself succeeds; the text arrives through the
        // last argument.
        EXPECT_FALSE(ReportSentenceError({ErrorOrigin::Building, 1}, c.index,
                                         DiagMessage::NumberFormatError, error));
        EXPECT_EQ(error, c.expected);
    }
}

TEST(DiagnosticsTest, FunctionFormAndNodeForms) {
    std::string error = "an earlier text is replaced";
    ReportFunctionError({ErrorOrigin::Evaluation, 1}, 0, "foo", DiagMessage::UnknownFunction,
                        error);
    EXPECT_EQ(error, "E001-01 sentence  1: function \"foo\": unknown function.");

    CFuncNode call;
    call.SetName("divide");
    ReportNonFinite({ErrorOrigin::Operator, 41}, 2, call, error);
    EXPECT_EQ(error,
              "E009-41 sentence  3: function \"divide\": generates an infinite or unaccepted "
              "number.");
    ReportError({ErrorOrigin::Building, 4}, 0, call, DiagMessage::ParameterComaIncorrect, error);
    EXPECT_EQ(error, "E002-04 sentence  1: function \"divide\": parameter coma is incorrect.");

    CFuncNode list; // a list has no name: the sentence form
    ReportError({ErrorOrigin::Building, 4}, 0, list, DiagMessage::ParameterComaIncorrect, error);
    EXPECT_EQ(error, "E002-04 sentence  1: parameter coma is incorrect.");
}

TEST(DiagnosticsTest, NumberedMessagesAndNotCalculated) {
    EXPECT_EQ(MessageWithNumber(DiagMessage::ParameterMustBeBitCount, 53),
              "parameter must be an integer between 2 to 53");
    EXPECT_EQ(MessageWithNumber(DiagMessage::DayMustBeInRange, 28),
              "third parameter (day) must be an integer between 1 to 28");
    std::string error;
    // This form has no code in front and no padding: index 2 prints as plain "3".
    ReportNotCalculated(2, "a", error);
    EXPECT_EQ(error, "sentence 3 was not calculated because it uses formula name \"a\"");
}

TEST(DiagnosticsTest, TextExcerptTrimsAndCutsLongText) {
    EXPECT_EQ(TextExcerpt(""), "");
    EXPECT_EQ(TextExcerpt("   "), "");
    EXPECT_EQ(TextExcerpt("  a b  "), "a b");
    const std::string thirty(30, 'x');
    EXPECT_EQ(TextExcerpt(thirty), thirty);
    EXPECT_EQ(TextExcerpt(" " + thirty + " "), thirty);
    const std::string forty = "0123456789012345678901234567890123456789";
    // A cut text keeps its first 27 characters and gets three dots, so the excerpt is 30 long
    // again.
    EXPECT_EQ(TextExcerpt(forty), "012345678901234567890123456...");
    // 31 characters is the shortest length that is cut. The length counts after trimming, which is
    // why the 32 characters with outer blanks above come back whole.
    EXPECT_EQ(TextExcerpt(thirty + "y"), std::string(27, 'x') + "...");
}

TEST(DiagnosticsTest, QuotedFormExtendsTheRangeByOneUnlessAtEndOrBracket) {
    struct Case {
        const char* text;
        // Offsets into text, with end exclusive. In the first case 7 is the opening quote and 12
        // the closing bracket just behind the string; in the second, 12 is the comma, which joins
        // the excerpt.
        size_t begin, end;
        const char* quoted;
    };
    const Case cases[] = {
        {"strlen(\"abc\")", 7, 12, "\"abc\""},    // the next character is ")": not taken
        {"strlen(\"abc\",1)", 7, 12, "\"abc\","}, // any other character is taken
        {"strlen(\"abc\"", 7, 12, "\"abc\""},     // at the end of the text
        {"f(  x  )", 2, 6, "x"},                  // blanks trimmed
        {"f()", 2, 2, ""},                        // empty excerpt
        {"0123456789012345678901234567890123456789", 0, 40, "012345678901234567890123456..."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(
            ReportQuotedError({ErrorOrigin::StringFunction, 1}, 0, c.text, c.begin, c.end, error));
        EXPECT_EQ(error, std::string("E003-01 sentence  1: \"") + c.quoted + "\".") << c.text;
    }
}

} // namespace
