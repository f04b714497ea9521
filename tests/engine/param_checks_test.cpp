/*
 * Tests the argument checks that functions run before computing. A check returns true and leaves
 * the error text as it was, or returns false and replaces the text with a message naming the
 * sentence and the function. The tests therefore look at both the returned flag and the string,
 * and several reuse one string across consecutive failures.
 */
#include "engine/param_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// With the bare prefix the message starts with "E006-" and no number after the dash.
constexpr ErrorCode kCode{ErrorOrigin::Normal, ErrorCode::kBarePrefix};

// Supplies the frame that goes with the arguments used throughout: sentence index 0, printed as 1,
// and the name f. The closing full stop is added here.
std::string Failure(const char* message) {
    return std::string("E006- sentence  1: function \"f\": ") + message + ".";
}

TEST(ParamChecksTest, BitCount) {
    std::string error;
    EXPECT_TRUE(CheckBitCount(kCode, 0, "f", 2, error));
    EXPECT_TRUE(CheckBitCount(kCode, 0, "f", 53, error));
    EXPECT_EQ(error, "");
    // Just outside each bound, a fraction, and not-a-number. The last matters because comparisons
    // with it are false, so a test for "too small or too large" alone would let it through.
    for (double x : {1.0, 54.0, 2.5, std::nan("")}) {
        error.clear();
        EXPECT_FALSE(CheckBitCount(kCode, 0, "f", x, error)) << x;
        EXPECT_EQ(error, Failure("parameter must be an integer between 2 to 53"));
    }
}

TEST(ParamChecksTest, WholeNumber) {
    std::string error;
    // The flag demands a positive number: 0 passes with false and fails with true.
    EXPECT_TRUE(CheckWholeNumber(kCode, 0, "f", 0, false, error));
    EXPECT_TRUE(CheckWholeNumber(kCode, 0, "f", 1, true, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(CheckWholeNumber(kCode, 0, "f", 0, true, error));
    EXPECT_EQ(error, Failure("parameter must be a positive integer"));
    EXPECT_FALSE(CheckWholeNumber(kCode, 0, "f", -1, false, error));
    EXPECT_FALSE(CheckWholeNumber(kCode, 0, "f", 2.5, false, error));
}

TEST(ParamChecksTest, WholeNumbers) {
    std::string error;
    // One unsuitable element refuses the whole list, here the 0 once positives are demanded.
    const std::vector<double> withZero = {3, 0};
    EXPECT_TRUE(CheckWholeNumbers(kCode, 0, "f", withZero, false, error));
    EXPECT_FALSE(CheckWholeNumbers(kCode, 0, "f", withZero, true, error));
    EXPECT_EQ(error, Failure("parameter must be positive integers"));
    const std::vector<double> fraction = {1, 1.5};
    EXPECT_FALSE(CheckWholeNumbers(kCode, 0, "f", fraction, false, error));
}

TEST(ParamChecksTest, NotAbove53AndSameSign) {
    std::string error;
    EXPECT_TRUE(CheckNotAbove53(kCode, 0, "f", 53, error));
    // There is no lower bound, so negative numbers pass.
    EXPECT_TRUE(CheckNotAbove53(kCode, 0, "f", -7, error));
    EXPECT_FALSE(CheckNotAbove53(kCode, 0, "f", 53.5, error));
    EXPECT_EQ(error, Failure("parameter must be <= 53"));
    error.clear();
    // Zero counts as non-negative: it goes with 5 but not with -1.
    EXPECT_TRUE(CheckSameSign(kCode, 0, "f", 0, 5, error));
    EXPECT_TRUE(CheckSameSign(kCode, 0, "f", -1, -2, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(CheckSameSign(kCode, 0, "f", 0, -1, error));
    EXPECT_EQ(error, Failure("parameters must be in same sign"));
}

TEST(ParamChecksTest, TwoWholeAndBitsReportsTheFirstFailingValue) {
    std::string error;
    EXPECT_TRUE(CheckTwoWholeAndBits(kCode, 0, "f", 1, 2, 53, error));
    EXPECT_TRUE(CheckTwoWholeAndBits(kCode, 0, "f", 1, 2, -3, error));
    EXPECT_EQ(error, "");
    // All three values are bad here; the next calls repair them one at a time, which shows the
    // checks run from left to right.
    EXPECT_FALSE(CheckTwoWholeAndBits(kCode, 0, "f", -1, 2.5, 54, error));
    EXPECT_EQ(error, Failure("first param must be an integer >= 0"));
    EXPECT_FALSE(CheckTwoWholeAndBits(kCode, 0, "f", 1, 2.5, 54, error));
    EXPECT_EQ(error, Failure("second param must be an integer >= 0"));
    EXPECT_FALSE(CheckTwoWholeAndBits(kCode, 0, "f", 1, 2, 54, error));
    EXPECT_EQ(error, Failure("third param must be an integer and < 53"));
    EXPECT_FALSE(CheckTwoWholeAndBits(kCode, 0, "f", 1, 2, 8.5, error));
}

} // namespace
