/*
 * Runs the same pushes and pops on a ChunkedStack and a vector, comparing the top element and
 * emptiness along the way, then checks that the stack can be used again after clear().
 */
#include "engine/chunked_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pushes and pops across chunk borders, back and forth, and after clear(), against a vector.
TEST(ChunkedStackTest, BehavesAsAStackAcrossChunkBorders) {
    ChunkedStack<int> stack;
    std::vector<int> expected;
    EXPECT_TRUE(stack.empty());
    // The targets cross 1024 and 2048 in both directions, stop one short of, on and one past 1024,
    // and empty the stack twice.
    for (const int target : {3000, 1023, 1025, 1024, 0, 2049, 1, 0}) {
        while (static_cast<int>(expected.size()) < target) {
            const int value = static_cast<int>(expected.size()) * 7;
            stack.push_back(value);
            expected.push_back(value);
            ASSERT_EQ(stack.back(), value);
        }
        while (static_cast<int>(expected.size()) > target) {
            ASSERT_EQ(stack.back(), expected.back());
            stack.pop_back();
            expected.pop_back();
        }
        EXPECT_EQ(stack.empty(), expected.empty()) << target;
        if (!expected.empty()) {
            EXPECT_EQ(stack.back(), expected.back()) << target;
        }
    }
    for (int i = 0; i < 1500; ++i)
        stack.push_back(i);
    stack.clear();
    EXPECT_TRUE(stack.empty());
    stack.push_back(5);
    stack.back() = 6;
    EXPECT_EQ(stack.back(), 6);
    stack.pop_back();
    EXPECT_TRUE(stack.empty());
}

} // namespace
