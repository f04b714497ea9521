#include "lang/hint_stack.h"

#include <gtest/gtest.h>

#include "engine/keyword_table.h"

#include <string>

namespace {

const KeywordEntry* Row(const char* name) {
    return g_keywordTable.Find(name);
}

struct ClosedCase {
    const char* line;
    int nameColumn;
    bool closed; // with the caret at the end of the line
};

class CallClosedTest : public testing::TestWithParam<ClosedCase> {};

TEST_P(CallClosedTest, CountsParenthesesOutsideStringsAndComments) {
    const ClosedCase& c = GetParam();
    std::string line = c.line;
    EXPECT_EQ(IsCallClosed(line, c.nameColumn, static_cast<int>(line.size())), c.closed) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CallClosedTest,
    testing::Values(ClosedCase{"max(sin(x)", 4, true}, ClosedCase{"max(sin(x)", 0, false},
                    ClosedCase{"max(sin(x))", 0, true}, ClosedCase{"max(1,(2))", 0, true},
                    ClosedCase{"max(1,(2)", 0, false},
                    // a parenthesis inside a string does not count
                    ClosedCase{"strlen(\")\"", 0, false}, ClosedCase{"strlen(\"(\")", 0, true},
                    // an unclosed quote ends the count
                    ClosedCase{"strlen(\"ab)", 0, false},
                    // nothing after // counts
                    ClosedCase{"sin(x // )", 0, false}, ClosedCase{"sin(x) // (", 0, true},
                    // a lone slash is division
                    ClosedCase{"sin(x/2)", 0, true},
                    // the "(" was deleted again
                    ClosedCase{"sin", 0, true}));

TEST(HintStack, FollowsNestedCallsBackOut) {
    // max(sin(x   then ")" and ")" again
    HintStack stack;
    stack.Push(2, {0, Row("max")});
    stack.Push(2, {4, Row("sin")});
    EXPECT_EQ(stack.Follow(2, 9, "max(sin(x"), HintFollow::Keep);
    EXPECT_EQ(stack.Top()->entry, Row("sin"));

    EXPECT_EQ(stack.Follow(2, 10, "max(sin(x)"), HintFollow::ShowTop);
    EXPECT_EQ(stack.Top()->entry, Row("max"));

    EXPECT_EQ(stack.Follow(2, 11, "max(sin(x))"), HintFollow::Hide);
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.Line(), -1);
}

TEST(HintStack, AnotherLineEmptiesIt) {
    HintStack stack;
    stack.Push(0, {0, Row("sin")});
    EXPECT_EQ(stack.Follow(1, 4, "sin("), HintFollow::Hide);
    EXPECT_TRUE(stack.Empty());

    stack.Push(0, {0, Row("sin")});
    stack.Push(3, {0, Row("cos")});
    ASSERT_EQ(stack.Calls().size(), 1u);
    EXPECT_EQ(stack.Line(), 3);
}

TEST(HintStack, DropsCallsAtOrRightOfTheCaret) {
    HintStack stack;
    stack.Push(0, {0, Row("max")});
    stack.Push(0, {4, Row("sin")});
    // caret moved back onto the first letter of sin
    EXPECT_EQ(stack.Follow(0, 4, "max(sin("), HintFollow::ShowTop);
    ASSERT_EQ(stack.Calls().size(), 1u);
    EXPECT_EQ(stack.Top()->entry, Row("max"));
    // and onto the first letter of max
    EXPECT_EQ(stack.Follow(0, 0, "max(sin("), HintFollow::Hide);
}

TEST(HintStack, ClosedCallsBelowAnOpenTopStay) {
    // the inner call was opened first, further right: only the top is tested for being closed
    HintStack stack;
    stack.Push(0, {6, Row("cos")});
    stack.Push(0, {0, Row("sin")});
    EXPECT_EQ(stack.Follow(0, 12, "sin(1,cos(2)"), HintFollow::Keep);
    EXPECT_EQ(stack.Calls().size(), 2u);
}

TEST(FindOpeningCall, NameBeforeTheParenthesis) {
    auto call = FindOpeningCall("x = max  \t(", 11);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->nameColumn, 4);
    EXPECT_EQ(call->name, "max");

    call = FindOpeningCall("2*sin(", 6);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->nameColumn, 2);
    EXPECT_EQ(call->name, "sin");
}

TEST(FindOpeningCall, NothingWithoutNameOrParenthesis) {
    EXPECT_FALSE(FindOpeningCall("(", 1));
    EXPECT_FALSE(FindOpeningCall(" (", 2));
    EXPECT_FALSE(FindOpeningCall("1+(", 3));
    EXPECT_FALSE(FindOpeningCall("sin", 3));
    EXPECT_FALSE(FindOpeningCall("sin(x", 5));
    EXPECT_FALSE(FindOpeningCall("sin(", 9));
}

} // namespace
