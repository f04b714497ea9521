/*
 * Checks the functions that take a whole list of numbers, such as extremes, sums, means, variance
 * and median. Formula text covers values, diagnostics and the exact order of additions. Median,
 * Maximum and Minimum are also called directly on arrays that hold infinities and not-a-numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "functions/function_cases.h"
#include "functions/statistics_functions.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NonFinite;
using function_cases::NumberOf;

// The first argument of sum_n is the exponent: sum_n(2,3,4) is 9 + 16 = 25, and with no numbers
// after it the sum is 0. variance divides by the count, so 1, 2, 3, 4 with mean 2.5 give 5/4 =
// 1.25. An even count makes median average the middle two: (2 + 3)/2 = 2.5.
TEST(StatisticsFunctionsTest, Members) {
    const std::vector<Case> cases = {
        {"max(3)", "[3]"},
        {"min(3)", "[3]"},
        {"count(3)", "[1]"},
        {"median(3)", "[3]"},
        {"variance(3)", "[0]"},
        {"max(neg(5),neg(2),neg(9))", "[-2]"},
        {"maximum(1,7,7,2)", "[7]"},
        {"min(2,1,1)", "[1]"},
        {"minimum(4,neg(3),8)", "[-3]"},
        {"count(1,2,3,4,5)", "[5]"},
        {"sum(1,2,3)", "[6]"},
        {"summary(0.5,0.25)", "[0.75]"},
        {"sum_n(2,3,4)", "[25]"},
        {"summary_n(3,1,2)", "[9]"},
        {"sum_n(2)", "[0]"},
        {"sum_n(0.5,neg(4))", NonFinite("E006-10", "sum_n")},
        {"mean(1,2)", "[1.5]"},
        {"average(2,4,9)", "[5]"},
        {"variance(1,2,3,4)", "[1.25]"},
        {"median(3,1,2)", "[2]"},
        {"median(4,1,3,2)", "[2.5]"},
        {"median(5,5,1,9)", "[5]"},
        {"max((1,2),3)", Fails("E011-01", "max", "parameter is incorrect")},
        {"mean(1,point(1,2))", Fails("E011-01", "mean", "parameter is incorrect")},
        {"count()", Fails("E006-05", "count", "parameter count is incorrect")},
        {"median()", Fails("E006-05", "median", "parameter count is incorrect")},
    };
    ExpectCases(cases);
}

TEST(StatisticsFunctionsTest, SumsRunInTheOrderWritten) {
    // 1e16 + 1 is 1e16 in doubles: the order of the additions decides the result.
    EXPECT_EQ(NumberOf("sum(10000000000000000,1,1)"), 1e16);
    // Here the ones add up to 2 first, and 1e16 + 2 is a double.
    EXPECT_EQ(NumberOf("sum(1,1,10000000000000000)"), 1e16 + 2);
    EXPECT_EQ(NumberOf("mean(0.1,0.2,0.3)"), ((0.1 + 0.2) + 0.3) / 3);
    // The brackets spell out additions from left to right; another grouping may round differently
    // and break the exact comparison.
    const double m = (((1.5 + 2.25) + 7.0) + 0.125) / 4;
    const double expected =
        ((((1.5 - m) * (1.5 - m) + (2.25 - m) * (2.25 - m)) + (7.0 - m) * (7.0 - m)) +
         (0.125 - m) * (0.125 - m)) /
        4;
    EXPECT_EQ(NumberOf("variance(1.5,2.25,7,0.125)"), expected);
    EXPECT_EQ(NumberOf("sum_n(0.5,2,3)"), std::pow(2.0, 0.5) + std::pow(3.0, 0.5));
}

// The sum, 12502500, is exact in doubles, so the long argument list is compared without tolerance.
TEST(StatisticsFunctionsTest, ManyArguments) {
    std::string body = "sum(";
    for (int i = 1; i <= 5000; ++i)
        body += std::to_string(i) + (i < 5000 ? "," : ")");
    EXPECT_EQ(NumberOf(body), 5000.0 * 5001 / 2);
    // Replaces the three letters of "sum" and keeps the arguments; the middle two of 1 to 5000 are
    // 2500 and 2501.
    body.replace(0, 3, "median");
    EXPECT_EQ(NumberOf(body), 2500.5);
}

// A not-a-number has no place in an order, so Median must return it rather than pick a middle
// value. Infinities do sort, which leaves 1 in the middle.
TEST(StatisticsFunctionsTest, NotANumberAndInfinities) {
    const double nan = std::nan("");
    const double values[] = {1.0, nan, 3.0};
    EXPECT_TRUE(std::isnan(Median(values)));
    const double withInfinity[] = {INFINITY, 1.0, -INFINITY};
    EXPECT_EQ(Median(withInfinity), 1.0);
    EXPECT_EQ(Maximum(withInfinity), INFINITY);
    EXPECT_EQ(Minimum(withInfinity), -INFINITY);
    const double onlyNan[] = {nan};
    EXPECT_EQ(Maximum(onlyNan), -INFINITY); // never greater than the start
}

} // namespace
