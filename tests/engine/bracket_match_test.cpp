/*
 * Compares BracketPartners with a slow but simple counting search over short, unbalanced and long
 * texts, position by position, and checks the deepest nesting separately.
 */
#include "engine/bracket_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every position's partner, found by counting from each "(".
std::vector<int32_t> CountedPartners(const std::string& text) {
    std::vector<int32_t> partners(text.size(), -1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '(')
            continue;
        int32_t depth = 0;
        for (std::size_t j = i; j < text.size(); ++j) {
            // The bracket at i itself raises depth to 1, so the first return to 0 is its partner.
            // In "(()" the first bracket does not get there and keeps -1.
            depth += text[j] == '(' ? 1 : text[j] == ')' ? -1 : 0;
            if (depth == 0) {
                partners[i] = static_cast<int32_t>(j);
                break;
            }
        }
    }
    return partners;
}

TEST(BracketPartnersTest, MatchesCountingForEveryPosition) {
    // One closing bracket short, so position 0 stays unmatched and position 1 pairs with the last
    // one, 139.
    const std::string longRun = std::string(70, '(') + "x" + std::string(69, ')');
    const std::vector<std::string> texts = {
        "",    "x",    "(",          ")",        "()",    ")(",
        "(()", "())(", "a(b(c)d)(e", "((x)) (y", longRun, std::string(130, ')') + "(()" + longRun};
    for (const std::string& text : texts) {
        const BracketPartners partners(text);
        const std::vector<int32_t> expected = CountedPartners(text);
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(partners.Closing(static_cast<int32_t>(i)), expected[i]) << text << " @" << i;
        EXPECT_EQ(partners.Closing(-1), -1);
        EXPECT_EQ(partners.Closing(static_cast<int32_t>(text.size()) + 64), -1);
    }
}

TEST(BracketPartnersTest, MaxDepthIsTheDeepestNesting) {
    EXPECT_EQ(BracketPartners("").MaxDepth(), 0);
    EXPECT_EQ(BracketPartners("()()").MaxDepth(), 1);
    EXPECT_EQ(BracketPartners("(()(()))").MaxDepth(), 3);
    // Leading ")" do not count below zero, so the result is 2, not -1.
    EXPECT_EQ(BracketPartners(")))((").MaxDepth(), 2);
}

} // namespace
