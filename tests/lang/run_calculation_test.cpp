/*
 * Runs complete source texts through RunCalculation and checks what a user would see: a value or
 * diagnostic per sentence, or one front-end diagnostic for the whole text. The front end splits
 * sentences, pastes defines, checks symbols and rewrites operators, and evaluation starts only
 * once every sentence has passed. Calculate collects the results of a run, and Last reduces them
 * to the single string that the value tables compare. The later tests cover numbering, bytes above
 * 127, size limits and very deep nesting.
 */
#include "lang/run_calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eval_support.h"
#include "lang/calc_settings.h"
#include "lang/sentence_list.h"

namespace {

struct Calculation {
    std::string error;                 // the front-end diagnostic
    std::vector<std::string> outcomes; // per sentence: value, its diagnostic, or what it is
    // Bodies as the run leaves them, with operators already turned into calls.
    std::vector<std::string> bodies;
};

// Takes the text by value because the run is given a pair of pointers into it, and this copy lives
// until the results are collected.
Calculation Calculate(std::string text) {
    CSentenceList list;
    CalcSettings settings;
    Calculation result;
    RunCalculation(list, text.data(), text.data() + text.size(), settings, result.error);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CSentence& s = list.At(i);
        result.bodies.emplace_back(s.body.View());
        // The order of these tests matters: a define or text sentence is shown by its header, and
        // a diagnostic takes precedence over a value. Whatever has neither was not reached by
        // evaluation.
        if (!s.IsCalculable())
            result.outcomes.push_back(s.header.String());
        else if (!s.error.empty())
            result.outcomes.push_back(s.error.String());
        else if (s.HasValue())
            result.outcomes.push_back(eval_support::ValueText(s.root.value));
        else
            result.outcomes.push_back("not calculated");
    }
    return result;
}

// The outcome of the last calculable sentence, or the front-end diagnostic.
std::string Last(const std::string& text) {
    const Calculation c = Calculate(text);
    // A front-end diagnostic hides every outcome, since nothing is evaluated after one.
    if (!c.error.empty())
        return c.error;
    // Searching backwards past defines and texts lets a table row end in a define, as in "x = k;
    // define: k = 4;", and still give the value of x.
    for (auto outcome = c.outcomes.rbegin(); outcome != c.outcomes.rend(); ++outcome) {
        if (*outcome != "define" && *outcome != "text")
            return *outcome;
    }
    return "no sentence";
}

struct ValueCase {
    const char* text;
    const char* value;
};

TEST(RunCalculation, ArithmeticSignsAndBrackets) {
    // Square and curly brackets act as round ones and may even be mixed in a pair, as in "[1 +
    // 2}". In "2 - + - 3" the plus has no effect and the inner minus negates, so 2 - (-3) gives 5.
    const ValueCase cases[] = {
        {"x = -1 + 2;", "[-3]"}, // unary minus takes all of its bracket
        {"x = (-1) + 2;", "[1]"},
        {"x = 1 - 2 - 3;", "[-4]"},
        {"x = 8 / 4 / 2;", "[1]"},
        {"x = 2 * -3;", "[-6]"},
        {"x = 3 - -2;", "[5]"},
        {"x = --2;", "[2]"},
        {"x = 2 - + - 3;", "[5]"},
        {"x = |2 - 5| * 3;", "[9]"},
        {"x = [1 + 2} * 3;", "[9]"},
        {"x = 2 * {3 + [4 - 1]};", "[12]"},
        {"x = 1.5 + 0x10 + 0b11;", "[20.5]"},
        {"x = 2 *\n\t3;", "[6]"},
        {"x = 10 - 2 * 3 / 4;", "[8.5]"},
        {"x = -(2 + 3) * 2;", "[-10]"},
        {"x = 2 * pi / pi;", "[2]"},
        {"a = 1; b = a + 1; c = b * b - a;", "[3]"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Last(c.text), c.value) << c.text;
}

TEST(RunCalculation, OperatorPrecedenceAndAssociativity) {
    // "7 % 4 * 2" runs from left to right, 3 * 2 = 6. Shifts bind tighter than sums, so "1 << 3 +
    // 1" is 8 + 1, and 3!! is the factorial of 6.
    const ValueCase cases[] = {
        {"x = 2 + 3 * 4 ^ 2;", "[50]"}, {"x = 2^3^2;", "[64]"}, // left-associative
        {"x = -2^2;", "[-4]"},          {"a = 1; b = 2; c = 1; x = a+b>c;", "[2]"}, // 1 + (2 > 1)
        {"x = 1 + 2 > 2;", "[1]"},      {"x = 3!;", "[6]"},
        {"x = 3!!;", "[720]"},          {"x = 7 % 4 * 2;", "[6]"},
        {"x = 1 << 3 + 1;", "[9]"},     {"x = 2 * 3 == 6;", "[1]"},
        {"x = sin(0)^2 + 1;", "[1]"},   {"x = 2 <> 3 <= 1;", "[1]"}, // (2 <> 3) <= 1
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Last(c.text), c.value) << c.text;
}

// The calls the operators become.
TEST(RunCalculation, OperatorsBecomeNestedCalls) {
    // A value can hide the grouping: "1 + 2 > 2" is 1 whether the sum or the comparison goes
    // first. The body shows which it was, and it also shows that formula names stay names instead
    // of being pasted like defines.
    const ValueCase cases[] = {
        {"2 + 3 * 4 ^ 2;", "plus(2,times(3,power(4,2)))"},
        {"2^3^2;", "power(power(2,3),2)"},
        {"a = 1; b = 2; c = 3; a+b>c;", "plus(a,great_than(b,c))"},
        {"1 + 2 > 2;", "plus(1,great_than(2,2))"},
        {"a = 3; a << 2;", "lsh(a,2,0)"},
        {"3! + 1;", "plus(factorial(3),1)"},
        {"sin(1)^2 % 3;", "reminder(power(sin(1),2),3)"},
        {"x = 2; x >= 1 == 1 <> 0;", "not_equals(equals(great_equals(x,1),1),0)"},
    };
    for (const ValueCase& c : cases) {
        const Calculation result = Calculate(c.text);
        EXPECT_EQ(result.error, "") << c.text;
        // The last sentence is the one under test; those before it just give its names a meaning.
        EXPECT_EQ(result.bodies.back(), c.value) << c.text;
    }
}

TEST(RunCalculation, DefinesArePastedWithoutBrackets) {
    // Pasting is plain text replacement, so k * 3 becomes 1 + 2 * 3 = 7 and not 9. Whole words are
    // replaced outside strings, which leaves "2k" and the quoted k alone. Brackets are counted
    // after pasting: "(1" alone is open, but p + 2) expands to (1 + 2).
    const ValueCase cases[] = {
        {"define: k = 1 + 2; x = k * 3;", "[7]"},
        {"define: a = 2; define: b = a * a; c = b + 1;", "[5]"},
        {"x = k; define: k = 4;", "[4]"},
        {"define: n = -1; x = 3 n;", "[2]"}, // 3 -1
        {"define: k = 2; x = 2k + k;", "C002-06: the number \"2k\" is unrecognized in sentence 2."},
        {"define: s = \"hello\"; x = strlen(s);", "[5]"},
        {"define: k = 2; x = \"k\";",
         "C002-01: string can not be used out of string function in sentence 2."},
        {"define: p = (1; x = 2; define: q = 3;", "[2]"}, // an unused define is never checked
        {"define: p = (1; x = p + 2);", "[3]"},
        {"define: k = 1 #; x = 2;", "[2]"}, // defines are checked where they are pasted
        {"define: k = 1 #; x = k;", "C002-02: the symbol \"#\" is unrecognized in sentence 2."},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Last(c.text), c.value) << c.text;
}

TEST(RunCalculation, StringFunctions) {
    // Strings are turned into numbers by the function around them, and "+" inside it joins them:
    // "ab" + "cd" has 4 characters, times 2 is 8. strsum adds character codes, so "\xff\x01" is -1
    // + 1. strsumspecial reads letters as escapes: n and t give 10 + 9 = 19.
    const ValueCase cases[] = {
        {"x = strlen(\"abc\");", "[3]"},
        {"x = strlen(\"ab\" + \"cd\") * 2;", "[8]"},
        {"x = strlen((\"ab\") + \"c\");", "[3]"},
        {"x = strlen(\"\") + strsum(\"\") + strsumspecial(\"\");", "[0]"},
        {"x = strsum(\"A\");", "[65]"},
        {"x = strsum(\"\xff\x01\");", "[0]"}, // bytes from 128 up count negative
        {"x = strsumspecial(\"nt\");", "[19]"},
        {"x = strsumspecial(\"abfnrstv\");", "[104]"},
        {"x = strlen(\")(\");", "[2]"},
        {"x = strlen (\"a;b//c\");", "[6]"},
        {"x = strlen(\"a\")strlen(\"b\");",
         "C002-01: string can not be used out of string function in sentence 1."},
        {"x = strlen \"a\";", "E003-01 sentence  1: \"strlen \"a\"\"."},
        {"x = 1 + strlen;", "E003-01 sentence  1: \"strlen\"."},
        {"x = strlen(5);", "E003-02 sentence  1: \"strlen(5)\"."},
        {"x = strlen(\"a\", \"b\");", "E003-02 sentence  1: \"strlen(\"a\", \"b\")\"."},
        {"x = strsumspecial(\"x\") + 12345678901234567890;",
         "E003-02 sentence  1: \"strsumspecial(\"x\") + 123456...\"."},
        {"x = \"abc\";", "C002-01: string can not be used out of string function in sentence 1."},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(Last(c.text), c.value) << c.text;
}

struct DiagnosticCase {
    const char* text;
    const char* diagnostic;
};

TEST(RunCalculation, FrontEndDiagnostics) {
    // An empty diagnostic means that the front end accepted the text, not that the value was
    // checked. Where a row has two errors the earlier check wins: the row with ")" in quotes also
    // has a string outside a string function, yet the bracket is reported. Brackets must balance
    // within each sentence, so "1)" is not made good by a later "(2". Quoted excerpts are cut to
    // 27 characters plus three points.
    const DiagnosticCase cases[] = {
        {"x = 1;\ny = \"a;\n", "C001-01: string in line 2 is not matched properly."},
        {"// \"\nx = 1;", ""}, // a quote in a comment does not count
        {"1; foo: 2;", "C001-02: header \"foo\" of sentence 2 is unrecognized."},
        {"a = 1; define: a = 2;", "C001-03: name \"a\" is used in sentences 1 and 2."},
        {"b = 1; a = 2; b = 3; a = 4;", "C001-03: name \"b\" is used in sentences 1 and 3."},
        {"sin = 3;", "C001-04: name \"sin\" of sentence 1 is reserved keyword."},
        {"hex = 3;", "C001-04: name \"hex\" of sentence 1 is reserved keyword."},
        {"define: b = a; define: a = 1;", "C001-06: define 1 uses name \"a\" of sub-define 2."},
        {"y = x + 1; x = 2;", "C001-07: formula 1 uses name \"x\" of sub-formula 2."},
        {"x = (1 + 2;", "C001-08: brace in sentence 1 is not matched properly."},
        {"x = 1); y = (2;", "C001-08: brace in sentence 1 is not matched properly."},
        {"x = \")\" + (1;", "C001-08: brace in sentence 1 is not matched properly."},
        {"define: k = k + 1; x = k;", "C001-09: define 1 uses its own name \"k\"."},
        {"x = \"a\" 1;", "C002-01: string can not be used out of string function in sentence 1."},
        {"x = 1 = 2;", "C002-02: the symbol \"=\" is unrecognized in sentence 1."},
        {"hex: hide: 3;", "C002-02: the symbol \":\" is unrecognized in sentence 1."},
        {"x = hex: 3;", "C002-02: the symbol \":\" is unrecognized in sentence 1."},
        {"a == b;", "C002-02: the symbol \"=\" is unrecognized in sentence 1."},
        {"x = 2 # 3;", "C002-02: the symbol \"#\" is unrecognized in sentence 1."},
        {"x = 2 3;", "C002-03: \"3\" is used incorrect in sentence 1."},
        {"x = sin x;", "C002-03: \"x\" is used incorrect in sentence 1."},
        {"x = .5;", "C002-04: decimal point around \".5\" is incorrect in sentence 1."},
        {"x = 5.;", "C002-04: decimal point around \"5.\" is incorrect in sentence 1."},
        {"x = 1 + a1.5;", "C002-04: decimal point around \"a1.5\" is incorrect in sentence 1."},
        {"x = 1 + 2 .5 * 3;", "C002-04: decimal point around \".5\" is incorrect in sentence 1."},
        {"x = 1 + abcdefghijklmnopqrstuvwxyz0123.5;",
         "C002-04: decimal point around \"abcdefghijklmnopqrstuvwxyz0...\" is incorrect in "
         "sentence 1."},
        {"x = max(1,,2);", "C002-05: symbol \",,\" is incorrect in sentence 1."},
        {"x = max(1,);", "C002-05: symbol \",)\" is incorrect in sentence 1."},
        {"x = max(1, );", "C002-05: symbol \", )\" is incorrect in sentence 1."},
        {"x = max();", "C002-05: symbol \"()\" is incorrect in sentence 1."},
        {"x = 1,;", "C002-05: symbol \"last ,\" is incorrect in sentence 1."},
        {"x = 0x;", "C002-06: the number \"0x\" is unrecognized in sentence 1."},
        {"x = 12abc;", "C002-06: the number \"12abc\" is unrecognized in sentence 1."},
        {"x = 1.2.3;", "C002-06: the number \"1.2.3\" is unrecognized in sentence 1."},
        {"x = 0X1F;", "C002-06: the number \"0X1F\" is unrecognized in sentence 1."},
        {"x = *3;", "C002-09: operator \"*\" is used incorrect in sentence 1."},
        {"x = (^2);", "C002-09: operator \"^\" is used incorrect in sentence 1."},
        {"x = !3;", "C002-09: operator \"!\" is used incorrect in sentence 1."},
        {"x = 3*;", "C002-10: operator \"*\" is used incorrect in sentence 1."},
        {"x = (2^);", "C002-10: operator \"^\" is used incorrect in sentence 1."},
        {"x = 1; y = 2 >= ;", "C002-10: operator \">=\" is used incorrect in sentence 2."},
        {"x = |2;", "C002-11: operator \"|\" is used incorrect in sentence 1."},
        {"x = (|2)(3|);", "C002-11: operator \"|\" is used incorrect in sentence 1."},
        {"x = 0x1f + 0b101 + 0q3 + 0o17 + 0u9;", ""},
    };
    for (const DiagnosticCase& c : cases)
        EXPECT_EQ(Calculate(c.text).error, c.diagnostic) << c.text;
}

TEST(RunCalculation, FrontEndDiagnosticEndsTheRun) {
    // The faulty sentence is the last, yet a and b have no value either: one front-end diagnostic
    // keeps the whole list from being evaluated.
    const Calculation c = Calculate("a = 1; text: hello; b = a + 1; c = 1 +;");
    EXPECT_EQ(c.error, "C002-10: operator \"+\" is used incorrect in sentence 4.");
    EXPECT_EQ(c.outcomes, (std::vector<std::string>{"not calculated", "text", "not calculated",
                                                    "not calculated"}));
    const Calculation header = Calculate("1 + 1; 2 + 2; foo: 3;");
    EXPECT_EQ(header.error, "C001-02: header \"foo\" of sentence 3 is unrecognized.");
    EXPECT_EQ(header.outcomes[0], "not calculated");
}

TEST(RunCalculation, EvaluationDiagnosticsStayOnTheirSentence) {
    // Division by zero is found during evaluation, so the front-end error stays empty. Only c uses
    // a and is skipped with a message naming it; d depends on b alone and gives 2 * 3 = 6.
    const Calculation c = Calculate("a = 1 / 0; b = 2; c = a + b; d = b * 3;");
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(
        c.outcomes,
        (std::vector<std::string>{
            "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted "
            "number.",
            "[2]", "sentence 3 was not calculated because it uses formula name \"a\"", "[6]"}));
}

TEST(RunCalculation, SentenceNumbersCountAfterEmptySentences) {
    // The empty piece between ";;" is dropped before numbering, so "3 +" is sentence 3 and not 4.
    EXPECT_EQ(Calculate("1;;2; 3 +;").error,
              "C002-10: operator \"+\" is used incorrect in sentence 3.");
    // A text of comments and blanks gives an empty list, which is no error.
    const Calculation empty = Calculate("  // only a comment\n ; ;\n");
    EXPECT_EQ(empty.error, "");
    EXPECT_TRUE(empty.outcomes.empty());
}

// Bytes from 128 up are no letters, wherever they stand, and never upset a check.
TEST(RunCalculation, HighBytesAreNoLetters) {
    // Where char is signed these bytes are negative, which the character tests of the C library do
    // not accept. After an operator such a byte counts as no operand, so "1 + \xff" is reported as
    // an operator error and not as an unknown symbol.
    const DiagnosticCase cases[] = {
        {"x\xe9 = 1;", "C002-02: the symbol \"\xe9\" is unrecognized in sentence 1."},
        {"x = 1 \xff 2;", "C002-02: the symbol \"\xff\" is unrecognized in sentence 1."},
        {"define: \xe0 = 1; x = \xe0;",
         "C002-02: the symbol \"\xe0\" is unrecognized in sentence 2."},
        {"x = 1 + \xff;", "C002-10: operator \"+\" is used incorrect in sentence 1."},
        {"x = 1; // \xe9\xff \"\n y = x + 1;", ""},
        {"text: \xe9\xe8\x80;", ""},
        {"x = 2 \x80 3;", "C002-02: the symbol \"\x80\" is unrecognized in sentence 1."},
        {"x = 1.\x85;", "C002-04: decimal point around \"1.\x85\" is incorrect in sentence 1."},
        {"\x80\x81: 1;", "C002-02: the symbol \"\x80\" is unrecognized in sentence 1."},
    };
    for (const DiagnosticCase& c : cases)
        EXPECT_EQ(Calculate(c.text).error, c.diagnostic) << c.text;
    // Two bytes count as length 2, and the byte \x80 adds -128, which makes -126.
    EXPECT_EQ(Last("x = strlen(\"\xe9\xe8\") + strsum(\"\x80\");"), "[-126]");
}

// Forty defines that each use the one before twice would make 2^40 bytes.
TEST(RunCalculation, ExpansionIsBounded) {
    // Each define is twice as long as the one before plus one byte for "+", so d0 has 1 byte, d1
    // has 3 and dn has 2^(n+1) - 1. d23 with 16777215 bytes still fits, and d24, which is sentence
    // 25, is the first over the limit. The check must come before the copy is made, or memory
    // would run out first.
    std::string text = "define: d0 = 1;";
    for (int i = 1; i < 40; ++i)
        text += " define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + "+d" +
                std::to_string(i - 1) + ";";
    text += " x = d39;";
    EXPECT_EQ(Calculate(text).error,
              "C001-10: sentence 25 is longer than 16777216 bytes after defines are expanded.");

    // This one stays under the limit per sentence and tests the total. d0 to d22 come to 16777191
    // bytes, and each x adds 8388607. Six of them bring the sum to 67108833, just below the limit,
    // so the seventh, sentence 30, goes over it.
    std::string many = "define: d0 = 1;";
    for (int i = 1; i <= 22; ++i)
        many += " define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + "+d" +
                std::to_string(i - 1) + ";";
    for (int i = 0; i < 10; ++i)
        many += " define: x" + std::to_string(i) + " = d22;";
    EXPECT_EQ(Calculate(many).error,
              "C001-11: the sentences are longer than 67108864 bytes in all after defines are "
              "expanded, reached in sentence 30.");

    // calculable sentences become trees, so together they may grow far less
    std::string formulas = "define: d0 = 1;";
    // d17 has 262143 bytes. Four formulas make 1048572, which fits, and the fifth, sentence 23
    // after 18 defines, does not. The defines are not counted towards this smaller limit, or it
    // would be reached sooner.
    for (int i = 1; i <= 17; ++i)
        formulas += " define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + "+d" +
                    std::to_string(i - 1) + ";";
    for (int i = 0; i < 10; ++i)
        formulas += " x" + std::to_string(i) + " = d17;";
    EXPECT_EQ(Calculate(formulas).error,
              "C001-11: the sentences are longer than 1048576 bytes in all after defines are "
              "expanded, reached in sentence 23.");
}

// Long and deeply nested formulas calculate without recursion.
TEST(RunCalculation, LongSumsAndDeepNesting) {
    std::string sum = "x = 1";
    std::string brackets = "x = ";
    std::string negations = "x = ";
    // Runs 99999 times, so the sum has 100000 ones. The count of negations is odd, which is why
    // the result below is -2, and the closing brackets there must match this count.
    for (int i = 1; i < 100000; ++i) {
        sum += "+1";
        brackets += "(";
        negations += "-(";
    }
    EXPECT_EQ(Last(sum + ";"), "[100000]");
    EXPECT_EQ(Last(brackets + "2" + std::string(99999, ')') + ";"), "[2]");
    EXPECT_EQ(Last(negations + "2" + std::string(99999, ')') + ";"), "[-2]");
    // One byte more than 16 * 1024 * 1024, with no define involved: the limit holds for a sentence
    // as written, too.
    EXPECT_EQ(Calculate("x = " + std::string(16 * 1024 * 1024 + 1, '1') + ";").error,
              "C001-10: sentence 1 is longer than 16777216 bytes after defines are expanded.");
}

} // namespace
