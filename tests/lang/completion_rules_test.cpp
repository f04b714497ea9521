/*
 * Checks which run of name characters the caret belongs to, which followers a given keyword takes,
 * and which characters count as followers at all. The expected follower set is spelled out per
 * keyword, while the entries come from g_keywordTable, so a keyword dropped from that table stops
 * the test at its assertion.
 */
#include "lang/completion_rules.h"

#include <gtest/gtest.h>

#include "engine/keyword_table.h"

#include <string>

namespace {

TEST(WordAtCaret, RunAroundTheByteBeforeTheCaret) {
    EXPECT_EQ(WordAtCaret("x = sin", 7), (WordSpan{4, 7}));
    // reaches forward past the caret
    EXPECT_EQ(WordAtCaret("x = sin_q + 1", 6), (WordSpan{4, 9}));
    EXPECT_EQ(WordAtCaret("a2_b", 2), (WordSpan{0, 4}));
    // no word at column 0 or after a byte that is no name character
    EXPECT_TRUE(WordAtCaret("sin", 0).Empty());
    EXPECT_EQ(WordAtCaret("x + sin", 4), (WordSpan{4, 4}));
    EXPECT_EQ(WordAtCaret("x+\xE9t", 3), (WordSpan{3, 3}));
    EXPECT_TRUE(WordAtCaret("", 0).Empty());
}

struct AcceptCase {
    const char* keyword;
    std::string accepted;
};

TEST(AcceptsCharacter, EachGroupTakesItsOwnFollowers) {
    const std::string all = ":(+-*/,;)";
    for (const AcceptCase& c :
         {AcceptCase{"hex", ":"}, AcceptCase{"text", ":"}, AcceptCase{"pi", "+-*/,;)"},
          AcceptCase{"true", "+-*/,;)"}, AcceptCase{"sin", "("}, AcceptCase{"strlen", "("},
          AcceptCase{"if", "("}, AcceptCase{"complex", "("}}) {
        const KeywordEntry* entry = g_keywordTable.Find(c.keyword);
        ASSERT_NE(entry, nullptr);
        // NUL passes for every keyword listed here, although IsAcceptCharacter refuses it in the
        // test below.
        EXPECT_TRUE(AcceptsCharacter(*entry, '\0')) << c.keyword;
        // The added letter, blank and equals sign belong to no follower set, so each keyword must
        // refuse them.
        for (char ch : all + "a =") {
            bool expected = c.accepted.find(ch) != std::string::npos;
            EXPECT_EQ(AcceptsCharacter(*entry, ch), expected) << c.keyword << " " << ch;
        }
    }
}

TEST(IsAcceptCharacter, OnlyTheNineFollowers) {
    for (int code = 1; code < 128; ++code) {
        char c = static_cast<char>(code);
        bool expected = std::string(":(+-*/,;)").find(c) != std::string::npos;
        EXPECT_EQ(IsAcceptCharacter(c), expected) << code;
    }
    EXPECT_FALSE(IsAcceptCharacter('\0'));
}

} // namespace
