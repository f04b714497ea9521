#include "lang/compact_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// Inline and on the heap, on both sides of the boundary: the text, its length and its NUL.
TEST(CompactText, KeepsTextsOfEveryLengthWithTheirEnd) {
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, CompactText::kInlineLength,
                               CompactText::kInlineLength + 1, std::size_t{300}}) {
        const std::string text(length, 'q');
        const CompactText compact(text);
        EXPECT_EQ(compact.View(), text) << length;
        EXPECT_EQ(compact.size(), length);
        EXPECT_EQ(compact.empty(), length == 0);
        EXPECT_EQ(std::strlen(compact.c_str()), length);
    }
    EXPECT_TRUE(CompactText().empty());
    EXPECT_STREQ(CompactText().c_str(), "");
}

TEST(CompactText, CopiesMovesAndReassignsBetweenInlineAndHeap) {
    const std::string longText = "E001-01 sentence  1: function \"f\": unknown function.";
    CompactText a;
    a = longText;
    CompactText b(a);
    EXPECT_EQ(b, a);
    EXPECT_NE(b.data(), a.data()) << "a copy owns its own block";
    CompactText c(std::move(b));
    EXPECT_EQ(c.View(), longText);
    EXPECT_TRUE(b.empty()); // NOLINT: a moved-from text is empty
    c = "x1";
    EXPECT_EQ(c, "x1");
    c = a;
    EXPECT_EQ(c.View(), longText);
    a = std::move(c);
    EXPECT_EQ(a.View(), longText);
    a.clear();
    EXPECT_TRUE(a.empty());
}

// A text assigned a part of itself, inline or on the heap.
TEST(CompactText, TakesAPartOfItsOwnText) {
    CompactText heap(std::string_view("header \"abcdefghijklmnop\" unknown"));
    heap = heap.View().substr(8, 17);
    EXPECT_EQ(heap, "abcdefghijklmnop\"");
    CompactText local(std::string_view("hexadecimal"));
    local = local.View().substr(3);
    EXPECT_EQ(local, "adecimal");
    CompactText& self = local;
    local = self;
    EXPECT_EQ(local, "adecimal");
}

} // namespace
