/*
 * Checks that constant names are matched as whole, case-sensitive tokens, and that each has a
 * fixed text form beside its double value.
 */
#include "engine/constants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConstantsTest, ParseConstantTakesTheWholeToken) {
    double value = -1;
    EXPECT_TRUE(ParseConstant("e", value));
    EXPECT_EQ(value, 2.718281828459045);
    EXPECT_TRUE(ParseConstant("pi", value));
    EXPECT_EQ(value, 3.141592653589793);
    EXPECT_TRUE(ParseConstant("true", value));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(ParseConstant("false", value));
    EXPECT_EQ(value, 0.0);
    for (const char* other : {"", "fa", "fancy", "pie", "epsilon", "truer", "p", "E", "PI"}) {
        // Set afresh for each name, so the check after the call shows that a rejected token leaves
        // the caller's value untouched.
        value = -1;
        EXPECT_FALSE(ParseConstant(other, value)) << other;
        EXPECT_EQ(value, -1);
    }
}

TEST(ConstantsTest, ConstantText) {
    EXPECT_STREQ(ConstantText("e"), "2.718281828459045235360287471352");
    EXPECT_STREQ(ConstantText("pi"), "3.141592653589793238462643383279");
    EXPECT_STREQ(ConstantText("true"), "+1");
    EXPECT_STREQ(ConstantText("false"), "0");
    EXPECT_EQ(ConstantText("sin"), nullptr);
}

} // namespace
