/*
 * Runs function-form sentence bodies through the calculation and compares the value text or the
 * diagnostic that comes out. Calc evaluates a list of one sentence and gives back the error when
 * there is one, else the value, so a single table of expected strings covers both outcomes. The
 * tests that look at the tree afterwards fill a list of their own with CalculateInto, because
 * Calc's list is gone when it returns.
 */
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/eval_support.h"
#include "engine/func_node.h"

namespace {

using eval_support::Calc;

struct Case {
    const char* body;
    const char* expected;
};

TEST(EvaluateTest, UnknownNamesAndFamiliesNotBuilt) {
    // The last two rows hold the same two faulty arguments in opposite order. Each reports the one
    // that stands first, so arguments are calculated from left to right and the first failure
    // decides the message.
    const Case cases[] = {
        {"foo(1)", "E001-01 sentence  1: function \"foo\": unknown function."},
        {"plus(1,Sin(2))", "E001-01 sentence  1: function \"Sin\": unknown function."},
        {"pi(1)", "E002-01 sentence  1: number format error."}, // pi became a number
        {"hex(1)", "E001-01 sentence  1: function \"hex\": unknown function."}, // a header
        {"strlen(1)", "E001-05 sentence  1: function \"strlen\": unknown function type."},
        {"bit_and(1,2,8)", "[0]"},
        {"sin(1)", "[0.841470984808]"},
        {"length(3,4)", "[5]"},
        {"point(1,2)", "[1][2]"},
        {"matrix((1,2),(3,4))", "[1,2][3,4]"},
        // An unknown name below a known call is found when its turn comes.
        {"plus(foo(1),divide(1,0))", "E001-01 sentence  1: function \"foo\": unknown function."},
        {"plus(divide(1,0),foo(1))",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.body), c.expected) << c.body;
}

TEST(EvaluateTest, ListLiterals) {
    // A list of plain numbers becomes a column, one row for each number. A single element in
    // brackets passes through with its shape kept, so "((1,2))" is still a point, but among
    // several elements each has to be a number: "(1,(2,3))" is refused.
    const Case cases[] = {
        {"(1,2,3)", "[1][2][3]"},
        {"((5))", "[5]"},
        {"(complex(1,2))", "c[1,2]"},
        {"((1,2))", "[1][2]"},
        {"(1,(2,3))", "E011-01 sentence  1: function \"\": parameter is incorrect."},
        {"((1,2),(3,4))", "E011-01 sentence  1: function \"\": parameter is incorrect."},
        {"(x)", "E004-01 sentence  1: function \"\": parameters are incorrect."},
        {"()", "E004-01 sentence  1: function \"\": parameters are incorrect."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.body), c.expected) << c.body;
}

TEST(EvaluateTest, FreeNameAloneHasNoValueAndNoError) {
    EXPECT_EQ(Calc("x"), "");
    CSentenceList list;
    // Calc returns "" here because there is neither an error nor a row to print. The sentence
    // itself is needed to ask HasValue.
    eval_support::CalculateInto(list, {{"", "x"}});
    EXPECT_FALSE(list.At(0).HasValue());
}

TEST(EvaluateTest, ConditionSelectsOneBranch) {
    // With three arguments a nonzero condition takes the second and zero the third, so neg(3)
    // gives 10. With four the order is negative, zero, positive, so 5 gives 30. In the nested case
    // minus(2,2) is 0, which leads to the inner if, and its condition 1 gives 7.
    const Case cases[] = {
        {"if(1,10,20)", "[10]"},
        {"if(neg(3),10,20)", "[10]"},
        {"if(0,10,20)", "[20]"},
        {"if(neg(1),10,20,30)", "[10]"},
        {"if(0,10,20,30)", "[20]"},
        {"if(5,10,20,30)", "[30]"},
        {"if(1,5,divide(1,0))", "[5]"},
        {"if(0,5,divide(1,0))",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"if(1,(1,2),3)", "[1][2]"},
        {"if(0,5,complex(1,2))", "c[1,2]"},
        {"if(1,5,foo(1))", "[5]"},
        {"if(minus(2,2),neg(1),if(1,7,8))", "[7]"},
        {"if((1,2),10,20)", "E001-04 sentence  1: function \"if\": parameter is incorrect."},
        {"if(complex(1,2),10,20)", "E001-04 sentence  1: function \"if\": parameter is incorrect."},
        {"if(x,10,20)", "E001-04 sentence  1: function \"if\": parameter is incorrect."},
        {"if(1,10)", "E001-03 sentence  1: function \"if\": parameter count is incorrect."},
        {"if(1,2,3,4,5)", "E001-03 sentence  1: function \"if\": parameter count is incorrect."},
        // the count is checked before the condition is evaluated
        {"if(divide(1,0),2)",
         "E001-03 sentence  1: function \"if\": parameter count is incorrect."},
        {"if(divide(1,0),2,3)",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"if(1,x,3)", ""}, // a free name as the branch: no value
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.body), c.expected) << c.body;
}

TEST(EvaluateTest, BranchesNotSelectedStayUnevaluated) {
    CSentenceList list;
    // Child 0 is the condition. Its value 0 selects the zero branch of the four-argument form,
    // which is child 2.
    eval_support::CalculateInto(list, {{"", "if(0,plus(1,1),plus(2,2),plus(3,3))"}});
    const CFuncNode& root = list.At(0).root;
    EXPECT_TRUE(root.evaluated);
    EXPECT_FALSE(root.Child(1).evaluated);
    EXPECT_TRUE(root.Child(2).evaluated);
    EXPECT_FALSE(root.Child(3).evaluated);
}

TEST(EvaluateTest, FailedNodeAndItsAncestorsStayUnevaluated) {
    CSentenceList list;
    // times(2,3) is finished before the failure and keeps its flag. divide(1,0) fails, and neither
    // the inner plus nor the root above it can complete.
    eval_support::CalculateInto(list, {{"", "plus(times(2,3),plus(1,divide(1,0)))"}});
    const CFuncNode& root = list.At(0).root;
    EXPECT_FALSE(root.evaluated);
    EXPECT_TRUE(root.Child(0).evaluated);
    EXPECT_FALSE(root.Child(1).evaluated);
    EXPECT_FALSE(root.Child(1).Child(1).evaluated);
    EXPECT_FALSE(list.At(0).HasValue());
}

TEST(EvaluateTest, EvaluatingTwiceChangesNothing) {
    CSentenceList list;
    eval_support::CalculateInto(list, {{"", "plus(1,2)"}});
    std::string error;
    CFuncNode& root = list.At(0).root;
    // The root already carries its flag from the first run, so this call must leave both the value
    // 3 and the empty error as they are.
    Evaluate(root, 0, CalcSettings(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(eval_support::ValueText(root.value), "[3]");
    error = "earlier";
    // Without clearing the flag the last check could not tell a call that stopped at the pending
    // error from a node that was finished before.
    root.evaluated = false;
    Evaluate(root, 0, CalcSettings(), error); // a pending error stops at once
    EXPECT_FALSE(root.evaluated);
}

} // namespace
