#include "lang/compact_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

template <typename Text> class CompactTextTest : public ::testing::Test {};

using Sizes = ::testing::Types<CompactText<8>, CompactText<16>>;
TYPED_TEST_SUITE(CompactTextTest, Sizes);

// Inline and on the heap, on both sides of the boundary: the text, its length and its NUL.
TYPED_TEST(CompactTextTest, KeepsTextsOfEveryLengthWithTheirEnd) {
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, TypeParam::kInlineLength,
                               TypeParam::kInlineLength + 1, std::size_t{300}}) {
        const std::string text(length, 'q');
        const TypeParam compact(text);
        EXPECT_EQ(compact.View(), text) << length;
        EXPECT_EQ(compact.size(), length);
        EXPECT_EQ(compact.empty(), length == 0);
        EXPECT_EQ(std::strlen(compact.c_str()), length);
    }
    EXPECT_TRUE(TypeParam().empty());
    EXPECT_STREQ(TypeParam().c_str(), "");
}

TYPED_TEST(CompactTextTest, CopiesMovesAndReassignsBetweenInlineAndHeap) {
    const std::string longText = "E001-01 sentence  1: function \"f\": unknown function.";
    TypeParam a;
    a = longText;
    TypeParam b(a);
    EXPECT_EQ(b, a);
    EXPECT_NE(b.data(), a.data()) << "a copy owns its own block";
    TypeParam c(std::move(b));
    EXPECT_EQ(c.View(), longText);
    EXPECT_TRUE(b.empty()); // NOLINT: a moved-from text is empty
    c = "x1";
    EXPECT_EQ(c, "x1");
    c = a;
    EXPECT_EQ(c.View(), longText);
    a = std::move(c);
    EXPECT_EQ(a.View(), longText);
    EXPECT_TRUE(c.empty()); // NOLINT
    a.clear();
    EXPECT_TRUE(a.empty());
}

// A text assigned a part of itself, inline or on the heap.
TYPED_TEST(CompactTextTest, TakesAPartOfItsOwnText) {
    TypeParam heap(std::string_view("header \"abcdefghijklmnop\" unknown"));
    heap = heap.View().substr(8, 17);
    EXPECT_EQ(heap, "abcdefghijklmnop\"");
    TypeParam local(std::string_view("hex"));
    local = local.View().substr(1);
    EXPECT_EQ(local, "ex");
    TypeParam& self = local;
    local = self;
    EXPECT_EQ(local, "ex");
}

} // namespace
