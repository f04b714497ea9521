// The formulas that variable functions sample straight from doubles against the tree evaluator,
// on thousands of random formulas of the shapes the fast path takes: wherever the fast path gives
// a number, the tree must give the same bits and no diagnostic; wherever the tree reports one (or
// meets a number that is not finite), the fast path must give up, so that the sample falls back
// to the tree and its diagnostic.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "engine/node_builder.h"
#include "functions/scalar_formula.h"
#include "functions/variable_binding.h"
#include "lang/calc_settings.h"
#include "lang/sentence_list.h"

namespace {

const char* const kUnary[] = {"neg",  "abs",  "sign", "not",  "bool", "int",  "frac",
                              "sqrt", "cbrt", "rad",  "deg",  "inv",  "ln",   "log10",
                              "exp",  "sin",  "cos",  "tan",  "ctg",  "asin", "acos",
                              "atan", "actg", "sinh", "cosh", "tanh", "ctgh"};
const char* const kBinary[] = {
    "plus", "minus",  "times",      "divide",     "log",          "root",      "pow",
    "cmp",  "equals", "not_equals", "great_than", "great_equals", "less_than", "less_equals"};
// Small and large, exact and not, and numbers whose products overflow.
const char* const kConstants[] = {"0",
                                  "1",
                                  "2",
                                  "3",
                                  "0.5",
                                  "0.1",
                                  "7.25",
                                  "100",
                                  "1000000",
                                  "0.000001",
                                  "1000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000000000000000000000000000000000000000000000000"
                                  "0000000000000000"};
const double kSamples[] = {-1e6, -7.5, -2,  -1, -0.5, -0.0, 0.0, 1e-9, 0.25,
                           0.5,  1,    1.5, 2,  3,    10,   700, 1e6,  1e300};

class FormulaMaker {
public:
    explicit FormulaMaker(uint32_t seed) : random_(seed) {}

    std::string Make(int depth) {
        const int choice = Pick(depth <= 0 ? 2 : 6);
        if (choice == 0)
            return "x";
        if (choice == 1)
            return kConstants[Pick(std::size(kConstants))];
        if (choice <= 3)
            return std::string(kUnary[Pick(std::size(kUnary))]) + "(" + Make(depth - 1) + ")";
        return std::string(kBinary[Pick(std::size(kBinary))]) + "(" + Make(depth - 1) + "," +
               Make(depth - 1) + ")";
    }

private:
    int Pick(size_t count) {
        return static_cast<int>(std::uniform_int_distribution<size_t>(0, count - 1)(random_));
    }
    std::mt19937 random_;
};

TEST(ScalarFormulaDifferential, FastSamplesEqualTheTreeBitForBit) {
    for (const char* name : kUnary)
        ASSERT_NE(g_keywordTable.FindFunction(name), nullptr) << name;
    for (const char* name : kBinary)
        ASSERT_NE(g_keywordTable.FindFunction(name), nullptr) << name;

    FormulaMaker maker(19);
    const CalcSettings settings;
    const CSentenceList list;
    int fastSamples = 0;
    int treeOnly = 0;
    int diagnostics = 0;
    for (int formula = 0; formula < 3000; ++formula) {
        const std::string text = maker.Make(1 + formula % 5);
        CFuncNode root;
        std::string error;
        BuildRoot(root, list, text, 0, error);
        ASSERT_TRUE(error.empty()) << text << ": " << error;
        ScalarFormula fast;
        ASSERT_TRUE(fast.Compile(root, "x")) << text;
        for (double x : kSamples) {
            double quick = 0;
            const bool quickDone = fast.Evaluate(x, quick);
            BindVariable(root, "x", x);
            error.clear();
            Evaluate(root, 0, settings, error);
            if (!error.empty())
                ++diagnostics;
            if (!quickDone) {
                ++treeOnly;
                continue;
            }
            ++fastSamples;
            ASSERT_TRUE(error.empty()) << text << " at " << x << ": " << error;
            ASSERT_TRUE(root.value.IsSingleNumber()) << text << " at " << x;
            ASSERT_EQ(std::bit_cast<uint64_t>(root.value.At(0, 0)), std::bit_cast<uint64_t>(quick))
                << text << " at " << x << ": tree " << root.value.At(0, 0) << ", fast " << quick;
        }
    }
    // the formulas reach every outcome: fast numbers, fallbacks and diagnostics
    EXPECT_GT(fastSamples, 10000);
    EXPECT_GT(treeOnly, 1000);
    EXPECT_GT(diagnostics, 1000);
}

} // namespace
