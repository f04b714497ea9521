/*
 * Checks how source text becomes a list of sentences with header, name and body. CleanSourceText
 * first blanks comments and carriage returns in place, and BuildSentences then splits at
 * semicolons outside strings and takes headers and names off the bodies. Most tests run that whole
 * path, and one runs the single steps in their required order, since each works on the bodies the
 * step before it left.
 */
#include "lang/preprocess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Expected {
    std::string header;
    std::string name;
    std::string body;
};

std::vector<Expected> Sentences(const std::string& source) {
    // Cleaning edits its argument, so it works on a copy.
    std::string text = source;
    CleanSourceText(text);
    CSentenceList list;
    BuildSentences(text, list);
    std::vector<Expected> result;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CSentence& s = list.At(i);
        result.push_back({s.header.String(), s.name.String(), std::string(s.body.View())});
    }
    return result;
}

// Joins the whole list into one string, so a single comparison covers the number of sentences and
// every field, and a failure prints both lists.
std::string Describe(const std::vector<Expected>& sentences) {
    std::string text;
    for (const Expected& s : sentences)
        text += "[" + s.header + "|" + s.name + "|" + s.body + "]";
    return text;
}

struct SplitCase {
    const char* source;
    std::vector<Expected> sentences;
};

std::string Blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(Preprocess, SentencesWithHeadersNamesAndBodies) {
    // Only a leading word before ":" is a header, so "hex: hide: 3" keeps "hide: 3" as its body. A
    // name must start with a letter or underscore, which leaves "9a = 1" whole. White before a
    // body is removed except in "text" sentences, and white after it stays, as in "5 ".
    const SplitCase cases[] = {
        {"a = 1; b = a + 1;", {{"", "a", "1"}, {"", "b", "a + 1"}}},
        {"hex: x = 255;", {{"hex", "x", "255"}}},
        {"hex: hide: 3;", {{"hex", "", "hide: 3"}}},
        {"x = hex: 3;", {{"", "x", "hex: 3"}}},
        {"2 = 3;", {{"", "", "2 = 3"}}},
        {"text: a = b;", {{"text", "", " a = b"}}},
        {"define: k = 1 + 2;", {{"define", "k", "1 + 2"}}},
        {"  hex \t:\n  _a1  =  5 ;", {{"hex", "_a1", "5 "}}},
        {"a=b=c;", {{"", "a", "b=c"}}},
        {"x == 1;", {{"", "x", "= 1"}}}, // the first "=" ends the name
        {"sin(1);", {{"", "", "sin(1)"}}},
        {"\xe9 = 1;", {{"", "", "\xe9 = 1"}}}, // bytes above 127 are no letters
        {"9a = 1;", {{"", "", "9a = 1"}}},
        {"\t\n 5;", {{"", "", "5"}}},
        {"1; 2", {{"", "", "1"}, {"", "", "2"}}}, // the last sentence needs no ";"
        {"1;;2;", {{"", "", "1"}, {"", "", "2"}}},
        {" ; \n\t;3", {{"", "", "3"}}},
        {"hex: ;", {{"hex", "", ""}}}, // white after the header is no longer removed
        {"text:;", {{"text", "", ""}}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Describe(Sentences(c.source)), Describe(c.sentences)) << c.source;
}

TEST(Preprocess, StringsCommentsAndCarriageReturns) {
    // Blanked comments keep their length: " // two; three" leaves 14 blanks, and its semicolon no
    // longer splits. In the "text" row the 9 blanks are 8 for the comment and one for the carriage
    // return.
    const SplitCase cases[] = {
        {"1 // two; three", {{"", "", "1" + Blanks(14)}}},
        {"\"a//b\";", {{"", "", "\"a//b\""}}},
        {"strlen(\"a;b\"); 2", {{"", "", "strlen(\"a;b\")"}, {"", "", "2"}}},
        {"1; \"abc; 2", {{"", "", "1"}, {"", "", "\"abc; 2"}}}, // unclosed string runs to the end
        {"\"a\n//b\"; 1", {{"", "", "\"a\n//b\""}, {"", "", "1"}}},
        {"1 // \"x\n; 2;", {{"", "", "1" + Blanks(6) + "\n"}, {"", "", "2"}}},
        {"// a; b\n;; // c\n  ;", {}},
        {"", {}},
        {"a = 1;\r\nb = 2;\r\n", {{"", "a", "1"}, {"", "b", "2"}}},
        {"text:\r\nhello // note\r\nworld;", {{"text", "", " \nhello" + Blanks(9) + "\nworld"}}},
        {"1/2; 3 / /4;", {{"", "", "1/2"}, {"", "", "3 / /4"}}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Describe(Sentences(c.source)), Describe(c.sentences)) << c.source;
}

struct BlankCase {
    const char* source;
    const char* cleaned;
};

TEST(Preprocess, CommentBlankingKeepsLengthAndLines) {
    // Each result is as long as its source and has its line feeds in the same places, so positions
    // found after cleaning still fit the original text.
    const BlankCase cases[] = {
        {"1 // c\n2", "1     \n2"},
        {"1 //", "1   "},
        {"//\n//x", "  \n   "},
        {"\"//\" // c", "\"//\"     "},
        {"\"a\n\" // c", "\"a\n\"     "},
        {"\"open // kept\n// kept too", "\"open // kept\n// kept too"},
        {"a / b", "a / b"},
        {"x\r\ny\r", "x \ny "},
        {"// \"q\n\"//\"", "     \n\"//\""},
    };
    for (const BlankCase& c : cases) {
        std::string text = c.source;
        CleanSourceText(text);
        EXPECT_EQ(text, c.cleaned) << c.source;
    }
}

TEST(Preprocess, StepsRunOnTheirOwn) {
    std::string text = "hex: a = 1;; text: t;  ;b = 2";
    CSentenceList list;
    SplitSentences(text, list);
    // The text has five pieces. The empty one between ";;" is dropped while splitting, but the one
    // made of two blanks stays until RemoveWhiteSentences.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.At(0).body.View(), "hex: a = 1");
    EXPECT_EQ(list.At(2).body.View(), "  ");

    RemoveWhiteSentences(list);
    ASSERT_EQ(list.Count(), 3);
    RecogniseHeaders(list);
    EXPECT_EQ(list.At(0).header, "hex");
    EXPECT_EQ(list.At(0).body.View(), " a = 1");
    EXPECT_EQ(list.At(1).body.View(), " t");

    RecogniseNames(list);
    // Name and equals sign are overwritten with blanks, not cut out: " a = 1" and this body both
    // have 6 characters.
    EXPECT_EQ(list.At(0).body.View(), "     1");
    EXPECT_EQ(list.At(2).name, "b");
    RemoveLeadingWhite(list);
    EXPECT_EQ(list.At(0).body.View(), "1");
    EXPECT_EQ(list.At(1).body.View(), " t");

    // Names set by the steps are found by the list's lookups.
    EXPECT_EQ(list.FindFormula("a", 3), 0);
    EXPECT_EQ(list.FindFormula("b", 3), 2);
    // The second argument is an exclusive upper bound: b is sentence 2, so a search limited to 2
    // does not reach it.
    EXPECT_EQ(list.FindFormula("b", 2), -1);
}

TEST(Preprocess, ManyWhiteSentencesAreRemovedInOnePass) {
    std::string text;
    // Erasing these 20000 sentences one by one would shift the rest of the list each time, which
    // is work that grows with the square of the count.
    for (int i = 0; i < 20000; ++i)
        text += " ;";
    text += "7";
    CSentenceList list;
    BuildSentences(text, list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).body.View(), "7");
}

} // namespace
