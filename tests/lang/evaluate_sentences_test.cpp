/*
 * Feeds sentences that are already in function form to constant substitution and evaluation, and
 * compares the printed value or the diagnostic. Sentences share one list, so a later one can use
 * the value of an earlier one by name, and a failure must stay on the sentence that caused it. The
 * last tests nest calls 100000 deep to show that building, evaluating and destroying a tree do not
 * depend on the depth of the call stack.
 */
#include "lang/evaluate_sentences.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/eval_support.h"
#include "lang/sentence_list.h"

namespace {

using eval_support::Calc;
using eval_support::CalculateInto;
using eval_support::Outcome;

// The result is copied into a string of its own because the list that holds the body ends with
// this function.
std::string Substituted(const char* body) {
    CSentenceList list;
    list.Append(body);
    SubstituteConstants(list, 0);
    return std::string(list.At(0).body.View());
}

TEST(SubstituteConstantsTest, ReplacesWholeConstantNamesOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The digits are those of the double nearest to each constant, so pi reads ...979311 where the
    // true value goes on ...979323. A run that starts with a digit, such as "2pi" or "0x1e", is
    // one word and keeps its letters.
    const Case cases[] = {
        {"times(x,pi)", "times(x,3.14159265358979311599796346854419)"},
        {"e", "2.71828182845904509079559829842765"},
        {"plus(true,false)", "plus(1,0)"},
        {"if(true,e,pi)",
         "if(1,2.71828182845904509079559829842765,3.14159265358979311599796346854419)"},
        {"plus(2pi,pie)", "plus(2pi,pie)"},
        {"f(fa,fancy,epsilon,truer,_e,e_,e1)", "f(fa,fancy,epsilon,truer,_e,e_,e1)"},
        {"0x1e", "0x1e"},
        {"1.e", "1.2.71828182845904509079559829842765"}, // after a point "e" is a name
    };
    for (const Case& c : cases)
        EXPECT_EQ(Substituted(c.in), c.out) << c.in;
}

TEST(EvaluateSentencesTest, ConstantsBracketsAndBlanksBeforeBuilding) {
    EXPECT_EQ(Calc("plus( 1 , true )"), "[2]");
    EXPECT_EQ(Calc("max((1,2))"), "[2]"); // two arguments once the doubled brackets collapse
    EXPECT_EQ(Calc("times(2,pi)"), "[6.28318530718]");
    EXPECT_EQ(Calc("if(false,1,e)"), "[2.71828182846]");
}

TEST(EvaluateSentencesTest, EachFailureStaysOnItsSentence) {
    CSentenceList list;
    // a is 2 and b is 2 * 3 = 6, so c is 6 - 2 = 4. The two failing sentences have no name, so
    // nothing after them can depend on their value.
    CalculateInto(list, {{"a", "plus(1,1)"},
                         {"", "divide(a,0)"},
                         {"b", "times(a,3)"},
                         {"", "foo(b)"},
                         {"c", "minus(b,a)"}});
    EXPECT_EQ(Outcome(list.At(0)), "[2]");
    EXPECT_EQ(Outcome(list.At(1)),
              "E009-41 sentence  2: function \"divide\": generates an infinite or unaccepted "
              "number.");
    EXPECT_EQ(Outcome(list.At(2)), "[6]");
    EXPECT_EQ(Outcome(list.At(3)), "E001-01 sentence  4: function \"foo\": unknown function.");
    EXPECT_EQ(Outcome(list.At(4)), "[4]");
}

TEST(EvaluateSentencesTest, TextAndDefineSentencesAreLeftAlone) {
    CSentenceList list;
    list.Append("foo(");
    list.At(0).header = "text";
    list.Append("pi");
    list.At(1).header = "define";
    list.Append("hex: pi");
    list.At(2).header = "hex";
    // No header recognition runs here, so header and body are set by hand. This body replaces the
    // appended one and gives pi + 1, which shows that a "hex" sentence is still substituted and
    // evaluated.
    list.At(2).body.Assign("plus(pi,1)");
    std::string error;
    EvaluateSentences(list, CalcSettings(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(list.At(0).error, "");
    EXPECT_EQ(list.At(0).body.View(), "foo(");
    EXPECT_EQ(list.At(1).body.View(), "pi");
    EXPECT_FALSE(list.At(1).HasValue());
    EXPECT_EQ(Outcome(list.At(2)), "[4.14159265359]");
}

TEST(EvaluateSentencesTest, SentenceNumbersInMessages) {
    // Indexes count from 0 and messages from 1. The number is padded to two places, so index 8
    // prints as " 9", index 9 as "10", and index 99 simply grows to "100".
    std::vector<eval_support::Sentence> sentences(100, {"", "1"});
    sentences[8].body = "foo(1)";
    sentences[9].body = "foo(1)";
    sentences[99].body = "2x";
    CSentenceList list;
    CalculateInto(list, sentences);
    EXPECT_EQ(list.At(8).error, "E001-01 sentence  9: function \"foo\": unknown function.");
    EXPECT_EQ(list.At(9).error, "E001-01 sentence 10: function \"foo\": unknown function.");
    EXPECT_EQ(list.At(99).error, "E002-01 sentence 100: number format error.");
}

// The function form of a sum of n ones: plus(plus(...plus(1,1)...,1),1).
std::string NestedSum(int terms) {
    std::string text;
    // Each term after the first adds "plus(" and ",1)", 8 characters, so n terms take 8n - 7:
    // plus(1,1) has 9.
    text.reserve(static_cast<size_t>(terms) * 8);
    for (int i = 1; i < terms; ++i)
        text += "plus(";
    text += "1";
    for (int i = 1; i < terms; ++i)
        text += ",1)";
    return text;
}

TEST(EvaluateSentencesTest, HundredThousandTermSumBuildsEvaluatesAndIsDestroyed) {
    CSentenceList list;
    // The second sentence cancels the first, so it also proves that the large sum can be read back
    // by name. A recursive walk would need a stack frame for each of the 99999 calls.
    CalculateInto(list, {{"s", NestedSum(100000)}, {"", "plus(s,neg(100000))"}});
    EXPECT_EQ(Outcome(list.At(0)), "[100000]");
    EXPECT_EQ(Outcome(list.At(1)), "[0]");
}

TEST(EvaluateSentencesTest, DeepNestingOfEveryShape) {
    const int depth = 100000;
    auto wrap = [&](const std::string& open, const std::string& inner, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += inner;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    EXPECT_EQ(Calc(wrap("neg(", "3", ")")), "[3]");    // an even count of negations
    EXPECT_EQ(Calc(wrap("if(1,", "7", ",0)")), "[7]"); // branches all the way down
    EXPECT_EQ(Calc(wrap("plus(1,", "x", ")")),         // the error at the bottom
              "E009-02 sentence  1: function \"plus\": unknown error.");
    EXPECT_EQ(Calc(wrap("plus(1,", "2x", ")")), "E002-01 sentence  1: number format error.");
    EXPECT_EQ(Calc(wrap("(", "5", ")")), "[5]"); // collapsed to one list
    // Every bracket holds two items here, so nothing collapses as in the row above, and the call
    // with the empty name is what gets reported.
    EXPECT_EQ(Calc(wrap("(1,", "5", ")")),
              "E011-01 sentence  1: function \"\": parameter is incorrect.");
    EXPECT_EQ(Calc(wrap("plus(1,", "1", "")),
              "E002-03 sentence  1: function \"plus\": right brace.");
}

} // namespace
