// A block of samples computed op by op gives every sample exactly what one sample at a time
// gives, and marks exactly the samples that one at a time refuses.
#include "functions/scalar_formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/func_node.h"
#include "engine/node_builder.h"
#include "lang/sentence_list.h"

namespace {

TEST(ScalarFormula, ABlockEqualsItsSamplesOneByOne) {
    const char* formulas[] = {
        "plus(1,divide(1,power((plus(x,1)),2)))", // a bracket and a square
        "times(sin(x),x)",
        "minus(divide(2,x),power(x,3))", // 1/0 at x = 0
        "sqrt(minus(5,x))",              // not a number past 5
        "exp(neg(power(x,2)))",
        "point(abs(minus(x,1)))",
        "x",
        "plus(ln(x),times(x,divide(x,7)))",
    };
    const CSentenceList list;
    for (const char* text : formulas) {
        CFuncNode root;
        std::string error;
        BuildRoot(root, list, text, 0, error);
        ASSERT_TRUE(error.empty()) << text;
        ScalarFormula formula;
        ASSERT_TRUE(formula.Compile(root, "x")) << text;
        for (const int32_t count : {1, 7, ScalarFormula::kBlockSize}) {
            const double left = -3.0;
            const double step = 0.0625;
            double ys[ScalarFormula::kBlockSize];
            double checks[ScalarFormula::kBlockSize];
            formula.EvaluateBlock(left, step, 40, count, ys, checks);
            for (int32_t k = 0; k < count; ++k) {
                const double x = static_cast<double>(40 + k) * step + left;
                double y = 0;
                const bool done = formula.Evaluate(x, y);
                ASSERT_EQ(done, !std::isnan(checks[k])) << text << " at " << x;
                if (done) {
                    ASSERT_EQ(std::bit_cast<uint64_t>(y), std::bit_cast<uint64_t>(ys[k]))
                        << text << " at " << x;
                }
            }
        }
    }
}

TEST(ScalarFormula, WrappersCompileAndOtherCallsDoNot) {
    const CSentenceList list;
    struct Case {
        const char* text;
        bool compiles;
    };
    const Case cases[] = {
        {"((x))", true},           {"vector_row(plus(x,1))", true},
        {"(x,1)", false},          // a point of two numbers is no number
        {"if(x,1,2)", false},      // branches are the tree's
        {"bit_and(x,3,8)", false}, // checks its arguments
        {"plus(x,y)", false},      // an unbound name
    };
    for (const Case& c : cases) {
        CFuncNode root;
        std::string error;
        BuildRoot(root, list, c.text, 0, error);
        ASSERT_TRUE(error.empty()) << c.text;
        ScalarFormula formula;
        EXPECT_EQ(formula.Compile(root, "x"), c.compiles) << c.text;
    }
}

} // namespace
