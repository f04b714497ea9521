/*
 * Evaluates formula text for the one- and two-number functions, factorials, remainder and
 * comparisons, and checks the printed result or the diagnostic. Most tests hand a table of formula
 * and expected text to ExpectCases. The printed numbers stop at twelve significant digits, so
 * NumberOf fetches the double itself where the last bits matter. A few tests go below the text:
 * they call Factorial directly, look functions up in g_keywordTable, or pass a hand-built node to
 * EvaluateNormalFunction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "functions/function_cases.h"
#include "functions/normal_functions.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NonFinite;
using function_cases::NumberOf;

// Zero of either sign counts as non-negative for sign, which gives 1 and not 0. int cuts toward
// zero and frac keeps the sign, so the two parts add up to the argument: -2.5 gives -2 and -0.5.
TEST(NormalFunctionsTest, SignLogicAndRounding) {
    const std::vector<Case> cases = {
        {"sign(0)", "[1]"},
        {"sign(neg(0))", "[1]"},
        {"sign(neg(3.5))", "[-1]"},
        {"sign(2)", "[1]"},
        {"not(0)", "[1]"},
        {"not(0.5)", "[0]"},
        {"bool(neg(0))", "[0]"},
        {"boolean(0.25)", "[1]"},
        {"int(neg(2.5))", "[-2]"},
        {"integer(2.9)", "[2]"},
        {"frac(neg(2.5))", "[-0.5]"},
        {"fractional(3.25)", "[0.25]"},
    };
    ExpectCases(cases);
}

// log takes its base first, while root takes the number first and the degree second. cbrt refuses
// a negative number although -8 has the real cube root -2. Base 1 has no finite logarithm, so
// log(1,8) is reported.
TEST(NormalFunctionsTest, RootsPowersAndLogarithms) {
    const std::vector<Case> cases = {
        {"sqrt(16)", "[4]"},
        {"square_root(2.25)", "[1.5]"},
        {"sqrt(neg(1))", NonFinite("E006-10", "sqrt")},
        {"cbrt(8)", "[2]"},
        {"cube_root(27)", "[3]"},
        {"cbrt(neg(8))", NonFinite("E006-10", "cbrt")},
        {"inv(4)", "[0.25]"},
        {"invert(0)", NonFinite("E006-10", "invert")},
        {"ln(0)", NonFinite("E006-10", "ln")},
        {"log10(1000)", "[3]"},
        {"exp(0)", "[1]"},
        {"exponential(1000)", NonFinite("E006-10", "exponential")},
        {"log(2,8)", "[3]"},
        {"log(1,8)", NonFinite("E006-10", "log")},
        {"root(27,3)", "[3]"},
        {"pow(2,10)", "[1024]"},
        {"power(neg(8),0.5)", NonFinite("E006-10", "power")},
    };
    ExpectCases(cases);
    // A third is not exact in binary, so a root taken as a power may miss 2 by a last bit;
    // EXPECT_DOUBLE_EQ allows four units in the last place.
    EXPECT_DOUBLE_EQ(NumberOf("cbrt(8)"), 2.0);
    EXPECT_EQ(NumberOf("ln(2.718281828459045)"), std::log(2.718281828459045));
}

// A square is x * x, correctly rounded; pow is one unit in the last place off it at this x.
TEST(NormalFunctionsTest, ASquareIsTheProductOfTheNumberWithItself) {
    // Seventeen significant digits pin down one double, so this literal and the digits in the
    // formula texts below must stay identical.
    const double x = 722.87955369886254;
    EXPECT_EQ(NumberOf("power(722.87955369886254,2)"), x * x);
    // Other exponents must still match std::pow bit for bit; the product rule holds for the
    // square.
    EXPECT_EQ(NumberOf("pow(722.87955369886254,2.5)"), std::pow(x, 2.5));
}

// Angles are in radians. actg(neg(1)) is -pi/4 and not 3*pi/4, so negative arguments give negative
// angles. ctg(0) and ctgh(0) divide by a zero sine and are reported as non-finite.
TEST(NormalFunctionsTest, AnglesAndTrigonometry) {
    const std::vector<Case> cases = {
        {"rad(180)", "[3.14159265359]"},
        {"radian(90)", "[1.57079632679]"},
        {"deg(3.141592653589793)", "[180]"},
        {"degree(1)", "[57.2957795131]"},
        {"sin(0)", "[0]"},
        {"cos(0)", "[1]"},
        {"tan(0)", "[0]"},
        {"ctg(0)", NonFinite("E006-10", "ctg")},
        {"asin(1)", "[1.57079632679]"},
        {"asin(2)", NonFinite("E006-10", "asin")},
        {"acos(1)", "[0]"},
        {"atan(1)", "[0.785398163397]"},
        {"actg(0)", "[1.57079632679]"},
        {"actg(neg(1))", "[-0.785398163397]"},
        {"sinh(0)", "[0]"},
        {"cosh(0)", "[1]"},
        {"tanh(1)", "[0.761594155956]"},
        {"ctgh(0)", NonFinite("E006-10", "ctgh")},
    };
    ExpectCases(cases);
    // The conversions multiply and divide in their own order.
    EXPECT_EQ(NumberOf("rad(30)"), (3.141592653589793 * 30) * 0.005555555555555556);
    // Regrouping either conversion, such as dividing by 180 in rad, can change the last bit and
    // fail these exact comparisons.
    EXPECT_EQ(NumberOf("deg(0.5)"), (0.5 * 180) / 3.141592653589793);
    // ctg and tanh are held to the quotient of two library calls; 1/tan or std::tanh may round
    // differently.
    EXPECT_EQ(NumberOf("ctg(0.7)"), std::cos(0.7) / std::sin(0.7));
    EXPECT_EQ(NumberOf("tanh(0.3)"), std::sinh(0.3) / std::cosh(0.3));
}

// The expected values follow from factorials: permutation(5,2) is 5!/2! = 120/2 = 60, and
// combination(5,2) divides that by 3! to give 10. For combination(3,5) the factorial of -2 counts
// as 1, which leaves 3!/5! = 6/120 = 0.05. factorial accepts 0, but permutation refuses it. No
// double holds 9007199254740993; it rounds to 9007199254740992.
TEST(NormalFunctionsTest, FactorialPermutationAndCombination) {
    const std::string positive = "parameter must be a positive integer";
    const std::string positives = "parameter must be positive integers";
    const std::vector<Case> cases = {
        {"factorial(0)", "[1]"},
        {"factorial(1)", "[1]"},
        {"factorial(5)", "[120]"},
        {"factorial(171)", NonFinite("E006-10", "factorial")},
        {"factorial(2.5)", Fails("E006-", "factorial", positive)},
        {"factorial(neg(1))", Fails("E006-", "factorial", positive)},
        // Far beyond the largest finite factorial: ends as soon as the product is infinite.
        {"factorial(1000000000000000)", NonFinite("E006-10", "factorial")},
        {"factorial(9007199254740993)", NonFinite("E006-10", "factorial")},
        {"permutation(5,2)", "[60]"},
        {"combination(5,2)", "[10]"},
        {"combination(3,5)", "[0.05]"},
        {"permutation(0,2)", Fails("E006-", "permutation", positives)},
        {"combination(5,1.5)", Fails("E006-", "combination", positives)},
        {"permutation(171,171)", NonFinite("E006-10", "permutation")},
        {"combination(1000000000000000,3)", NonFinite("E006-10", "combination")},
    };
    ExpectCases(cases);
    // 170! is about 7.257e306, the last factorial a double can hold; 171! is about 1.24e309, past
    // the limit near 1.8e308.
    EXPECT_TRUE(std::isfinite(NumberOf("factorial(170)")));
    EXPECT_GT(NumberOf("factorial(170)"), 7.25e306);
}

// Called directly, Factorial has no argument check in front of it. It multiplies x, x - 1 and so
// on while the factor is above 1, so 3.5 stops after 1.5, and 0.5 or -5 leaves the empty product
// 1.
TEST(NormalFunctionsTest, FactorialIsTheRunningProduct) {
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(-5), 1);
    EXPECT_EQ(Factorial(0.5), 1);
    EXPECT_EQ(Factorial(3.5), 3.5 * 2.5 * 1.5);
    EXPECT_EQ(Factorial(20), 2432902008176640000.0);
    // Subtracting 1 from 1e300 leaves it unchanged, so a loop that waited for the factor to come
    // down would not end; the infinite product has to stop it.
    EXPECT_TRUE(std::isinf(Factorial(1e300)));
    EXPECT_TRUE(std::isinf(Factorial(INFINITY)));
    // Each ordered comparison with a not-a-number is false, so no factor is taken and the product
    // stays 1.
    EXPECT_EQ(Factorial(NAN), 1);
}

// Both numbers need the same sign, and the result carries it: -7 and -2 give -1. A zero on either
// side goes with both signs, and a zero divisor returns the dividend instead of an error.
TEST(NormalFunctionsTest, Remainder) {
    const std::vector<Case> cases = {
        {"reminder(7,2)", "[1]"},
        {"reminder(neg(7),neg(2))", "[-1]"},
        {"reminder(7.5,2)", "[1.5]"},
        {"reminder(1,3)", "[1]"},
        {"reminder(0,5)", "[0]"},
        {"reminder(0,neg(5))", "[0]"},
        {"reminder(7,0)", "[7]"},
        {"reminder(neg(7),0)", "[-7]"},
        {"reminder(6,3)", "[0]"},
        {"reminder(neg(7),2)", Fails("E006-", "reminder", "parameters must be in same sign")},
        {"reminder(7,neg(2))", Fails("E006-", "reminder", "parameters must be in same sign")},
    };
    ExpectCases(cases);
}

// No tolerance is applied: 1 and 1.0000000001 differ, while 1 and 1.0 are the same double. Results
// are 1 or 0, except that cmp also gives -1.
TEST(NormalFunctionsTest, ComparisonsAreExact) {
    const std::vector<Case> cases = {
        {"cmp(2,1)", "[1]"},          {"compare(1,2)", "[-1]"},
        {"cmp(2,2)", "[0]"},          {"equals(1,1.0000000001)", "[0]"},
        {"equals(1,1.0)", "[1]"},     {"not_equals(1,1.0000000001)", "[1]"},
        {"great_than(2,1)", "[1]"},   {"great_than(1,1)", "[0]"},
        {"great_equals(1,1)", "[1]"}, {"less_than(1,2)", "[1]"},
        {"less_than(2,2)", "[0]"},    {"less_equals(2,2)", "[1]"},
        {"less_equals(3,2)", "[0]"},
    };
    ExpectCases(cases);
}

// A not-a-number reaches the comparisons only where non-finite values are accepted (the locus
// formulas); the operators report one they make anywhere else.
TEST(NormalFunctionsTest, CompareWithNotANumberIsZero) {
    const double nan = std::nan("");
    // Hides function_cases::Case inside this test, because the functions are called here with raw
    // doubles and not with formula text.
    struct Case {
        const char* name;
        double x, y;
        double expected;
    };
    // cmp answers 0 as it does for equal numbers, yet not_equals holds for two not-a-numbers. sign
    // gives 1, and its y is unused.
    const Case cases[] = {{"cmp", nan, 1, 0},
                          {"cmp", 1, nan, 0},
                          {"great_than", nan, 1, 0},
                          {"not_equals", nan, nan, 1},
                          {"sign", nan, 0, 1}};
    for (const Case& test : cases) {
        const KeywordEntry* keyword = g_keywordTable.FindFunction(test.name);
        ASSERT_NE(keyword, nullptr) << test.name;
        // The argument count selects the overload to look up and the member to call, so a row for
        // another one-number function needs this condition extended.
        const bool unary = std::string_view(test.name) == "sign";
        NormalScalarFunction function;
        ASSERT_TRUE(FindNormalScalarFunction(*keyword, unary ? 1 : 2, function)) << test.name;
        const double result = unary ? function.unary(test.x) : function.binary(test.x, test.y);
        EXPECT_EQ(result, test.expected) << test.name;
    }
}

// A wrong number of arguments gives E006-05, an argument of the wrong kind E011-01. point(1,2)
// counts as one argument, so sign reports its kind and not the count.
TEST(NormalFunctionsTest, FrameChecksArgumentsAndCounts) {
    const std::string count = "parameter count is incorrect";
    const std::vector<Case> cases = {
        {"sign(1,2)", Fails("E006-05", "sign", count)},
        {"sign()", Fails("E006-05", "sign", count)},
        {"pow(2)", Fails("E006-05", "pow", count)},
        {"reminder(1,2,3)", Fails("E006-05", "reminder", count)},
        {"days(2008,6)", Fails("E006-05", "days", count)},
        {"sign(point(1,2))", Fails("E011-01", "sign", "parameter is incorrect")},
        // Doubled brackets collapse before building: a call with two numbers.
        {"sign((1,2))", Fails("E006-05", "sign", count)},
        {"pow(2,(1,2))", Fails("E011-01", "pow", "parameter is incorrect")},
        {"sqrt(x)", Fails("E011-01", "sqrt", "parameter is incorrect")},
        {"sin(complex(1,2))", Fails("E011-01", "sin", "parameter is incorrect")},
    };
    ExpectCases(cases);
}

// The same call, inv of 0, is evaluated twice on one node, with acceptNonFinite alone deciding
// whether infinity is a value or a diagnostic.
TEST(NormalFunctionsTest, NestedInsideALocusFormulaANonFiniteResultIsKept) {
    CFuncNode node;
    node.kind = NodeCall;
    node.SetName("inv");
    node.AppendChild().value.SetNumber(0);
    node.acceptNonFinite = true;
    std::string error;
    EvaluateNormalFunction(node, g_keywordTable.FindFunction("inv"), 0, CalcSettings(), error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(node.value.IsSingleNumber());
    EXPECT_TRUE(std::isinf(node.value.At(0, 0)));

    // Empties the node first, so that the last check cannot meet the infinity kept by the first
    // call.
    node.value.Clear();
    node.acceptNonFinite = false;
    EvaluateNormalFunction(node, g_keywordTable.FindFunction("inv"), 0, CalcSettings(), error);
    EXPECT_EQ(error, NonFinite("E006-10", "inv"));
    EXPECT_TRUE(node.value.IsEmpty());
}

// Diagnostics count sentences from 1, so the failure at index 10 is reported as sentence 11. Ten
// plain sentences come first to reach a two-digit number, which needs no padding blank.
TEST(NormalFunctionsTest, SentenceNumberOfTheDiagnostic) {
    CSentenceList list;
    std::vector<eval_support::Sentence> sentences(11, {"", "1"});
    sentences[10].body = "sqrt(neg(4))";
    eval_support::CalculateInto(list, sentences);
    EXPECT_EQ(
        list.At(10).error,
        "E006-10 sentence 11: function \"sqrt\": generates an infinite or unaccepted number.");
}

} // namespace
