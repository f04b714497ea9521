// floor, ceil, round, trunc, atan2, hypot, asinh, acosh, atanh, gcd, lcm, stdev and pstdev
// against the values of Python's math and statistics modules (round: decimal ROUND_HALF_UP on the
// double's exact value), written once into tests/data/everyday_functions.cases by
// scripts/make-function-cases.py.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "functions/decimal_round.h"
#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NonFinite;

struct ReferenceCase {
    std::string body;
    bool exact = true;
    std::string expected; // a number, or "error"
};

std::vector<ReferenceCase> ReadReferenceCases() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(QUANTORA_TEST_DATA "/everyday_functions.cases");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ReferenceCase c;
        std::string kind;
        if (std::getline(fields, c.body, '\t') && std::getline(fields, kind, '\t') &&
            std::getline(fields, c.expected)) {
            c.exact = kind == "exact";
            cases.push_back(c);
        }
    }
    return cases;
}

// The one sentence's value, or nothing when it carries a diagnostic.
bool Evaluate(const std::string& body, double& value, std::string& error) {
    CSentenceList list;
    eval_support::CalculateInto(list, {{"", body}}, CalcSettings());
    const CSentence& sentence = list.At(0);
    error = sentence.error;
    if (!error.empty() || !sentence.root.value.IsSingleNumber())
        return false;
    value = sentence.root.value.At(0, 0);
    return true;
}

TEST(EverydayFunctionsTest, GiveThePythonReferenceValues) {
    const std::vector<ReferenceCase> cases = ReadReferenceCases();
    ASSERT_GT(cases.size(), 90u);
    for (const ReferenceCase& c : cases) {
        double value = 0.0;
        std::string error;
        const bool calculated = Evaluate(c.body, value, error);
        if (c.expected == "error") {
            EXPECT_FALSE(calculated) << c.body << " gave " << value;
            continue;
        }
        ASSERT_TRUE(calculated) << c.body << ": " << error;
        const double expected = std::stod(c.expected);
        if (c.exact) {
            EXPECT_EQ(value, expected) << c.body;
        } else {
            // libm and Python's exact statistics may differ in the last bits
            EXPECT_NEAR(value, expected, 4e-16 * std::max(1.0, std::fabs(expected))) << c.body;
        }
    }
}

// The diagnostics in the family's words.
TEST(EverydayFunctionsTest, ReportInTheFamilysStyle) {
    const std::vector<Case> cases = {
        {"acosh(0.5)", NonFinite("E006-10", "acosh")},
        {"atanh(1)", NonFinite("E006-10", "atanh")},
        {"atanh(neg(2))", NonFinite("E006-10", "atanh")},
        {"stdev(3)", Fails("E006-05", "stdev", "parameter count is incorrect")},
        {"floor(1,2)", Fails("E006-05", "floor", "parameter count is incorrect")},
        {"round(1,2,3)", Fails("E006-05", "round", "parameter count is incorrect")},
        {"atan2(1)", Fails("E006-05", "atan2", "parameter count is incorrect")},
        {"round(1.5,neg(1))", Fails("E006-", "round", "parameter must be a positive integer")},
        {"gcd(2.5,5)", Fails("E006-", "gcd", "parameter must be positive integers")},
        {"lcm(neg(4),6)", Fails("E006-", "lcm", "parameter must be positive integers")},
    };
    ExpectCases(cases);
}

// The places beyond the double's exact digits, and huge and tiny magnitudes.
TEST(EverydayFunctionsTest, RoundingEdges) {
    EXPECT_EQ(RoundHalfAwayFromZero(0.5, 0), 1.0);
    EXPECT_EQ(RoundHalfAwayFromZero(-0.5, 0), -1.0);
    EXPECT_EQ(RoundHalfAwayFromZero(9.995, 2), 9.99); // stored below the half
    EXPECT_EQ(RoundHalfAwayFromZero(9.5, 0), 10.0);
    EXPECT_EQ(RoundHalfAwayFromZero(99.96, 1), 100.0);
    EXPECT_EQ(RoundHalfAwayFromZero(1.7976931348623157e308, 0), 1.7976931348623157e308);
    EXPECT_EQ(RoundHalfAwayFromZero(5e-324, 2000), 5e-324);
    EXPECT_EQ(RoundHalfAwayFromZero(5e-324, 3), 0.0);
    EXPECT_EQ(RoundHalfAwayFromZero(0.1, 1), 0.1);
}

} // namespace
