/*
 * Exercises an editable text that keeps its own terminated block of characters. The tests cover
 * edits by position, the spare room that lets later edits stay in the same block, and sources that
 * lie inside the text being changed. Block addresses and capacities are compared directly, so a
 * change to the growth policy shows up here even when the resulting text is right.
 */
#include "lang/text_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// An empty text still hands out a readable, terminated string, and edits on it change nothing.
TEST(TextBuffer, StartsEmptyAndNulTerminated) {
    CTextBuffer text;
    EXPECT_EQ(text.Length(), 0);
    EXPECT_STREQ(text.Data(), "");
    text.RemoveSpaces();
    text.Delete(0, 0);
    EXPECT_EQ(text.View(), "");
}

TEST(TextBuffer, ReplaceGrowsShrinksAndMovesTheTail) {
    struct Case {
        const char* text;
        // The range is half open: 2 to 4 in "a=pi*2;" covers "pi", and equal positions insert
        // without removing anything.
        int32_t begin, end;
        const char* source;
        const char* expected;
    };
    // In the last case the end lies before the begin; nothing is removed and the source goes in at
    // the begin.
    const Case cases[] = {
        {"a=pi*2;", 2, 4, "3.14159", "a=3.14159*2;"},
        {"a=pi*2;", 2, 4, "", "a=*2;"},
        {"len(\"abc\")", 0, 10, "3", "3"},
        {"xy", 0, 0, "<", "<xy"},
        {"xy", 2, 2, ">", "xy>"},
        {"xy", 1, 1, "-", "x-y"},
        // Positions outside the text are clamped to it.
        {"xy", -5, 1, "A", "Ay"},
        {"xy", 1, 99, "B", "xB"},
        {"xy", 2, 1, "C", "xyC"},
    };
    for (const Case& c : cases) {
        CTextBuffer text(c.text);
        ASSERT_TRUE(text.Replace(c.begin, c.end, c.source));
        EXPECT_EQ(text.View(), c.expected) << c.text;
        EXPECT_EQ(text.Data()[text.Length()], '\0');
        // Stopping exactly at the length shows that no stray terminator was left inside the text
        // when the tail moved.
        EXPECT_EQ(std::strlen(text.Data()), static_cast<std::size_t>(text.Length()));
    }
}

TEST(TextBuffer, GrowsByTheNewLengthPlusSpareRoom) {
    CTextBuffer text("abc");
    EXPECT_EQ(text.Capacity(), 3 + 32) << "a fresh text takes little room";
    std::string filler(4000, 'x');
    // One of the three bytes goes and 4000 come, giving 4002; a text that has outgrown its block
    // gets 4096 bytes of spare room instead of 32.
    ASSERT_TRUE(text.Replace(1, 2, filler));
    EXPECT_EQ(text.Length(), 4002);
    EXPECT_EQ(text.Capacity(), 4002 + 4096);
    const char* block = text.Data();
    std::string more(200, 'y');
    ASSERT_TRUE(text.Replace(0, 0, more));
    EXPECT_EQ(text.Data(), block) << "a rewrite within the spare room keeps the block";
    EXPECT_EQ(text.Length(), 4202);
    EXPECT_EQ(text.View().substr(198, 4), "yyax");
    EXPECT_EQ(text.View().substr(4200), "xc");
}

TEST(TextBuffer, ReplaceMayCopyFromItsOwnText) {
    CTextBuffer text("abcdef");
    // The source "cdef" is also the tail that shifts right by two, so copying it naively after the
    // shift would read the wrong bytes.
    ASSERT_TRUE(text.Replace(0, 2, text.Data() + 2, 4));
    EXPECT_EQ(text.View(), "cdefcdef");
    // The same when the text must move to a larger block.
    std::string big(5000, 'z');
    CTextBuffer large(big);
    // Here the source lies in the block being replaced, so it has to be read before that block is
    // given up.
    ASSERT_TRUE(large.Replace(0, 0, large.Data(), large.Length()));
    EXPECT_EQ(large.View(), big + big);
}

TEST(TextBuffer, DeleteAndRemoveSpaces) {
    CTextBuffer text(" plus ( 1 , 2 ) ");
    text.RemoveSpaces();
    EXPECT_EQ(text.View(), "plus(1,2)");
    text.Delete(0, 4);
    EXPECT_EQ(text.View(), "(1,2)");
    // Equal arguments remove nothing, which shows that the second one is an end position and not a
    // count.
    text.Delete(1, 1);
    EXPECT_EQ(text.View(), "(1,2)");
    EXPECT_STREQ(text.Data(), "(1,2)");
}

TEST(TextBuffer, AssignReplacesTheWholeTextAndCopiesAreIndependent) {
    CTextBuffer text("first");
    text.Assign("second text");
    EXPECT_EQ(text.View(), "second text");
    CTextBuffer copy(text);
    copy.Delete(0, 7);
    EXPECT_EQ(copy.View(), "text");
    EXPECT_EQ(text.View(), "second text");
    CTextBuffer moved(std::move(copy));
    EXPECT_EQ(moved.View(), "text");
    EXPECT_EQ(text.View(3, 99), "ond text");
}

// Reset keeps the block only while it has no more spare room than a fresh text would get.
TEST(TextBuffer, ResetKeepsASnugBlockAndDropsTheRoomOfAGrownOne) {
    CTextBuffer text("abc");
    const int32_t fresh = text.Capacity();
    const char* block = text.Data();
    EXPECT_TRUE(text.Reset("plus(abc,1)"));
    EXPECT_EQ(text.View(), "plus(abc,1)");
    EXPECT_EQ(text.Data(), block);
    EXPECT_TRUE(text.Reset(text.View(5, 8))); // a part of its own text
    EXPECT_STREQ(text.Data(), "abc");

    // As many bytes as the whole capacity on top of the three already there cannot fit, so the
    // text has to grow whatever the fresh size is.
    text.Replace(3, 3, std::string(fresh, 'x'));
    ASSERT_GT(text.Capacity(), 2 * fresh);
    EXPECT_TRUE(text.Reset("abc"));
    EXPECT_EQ(text.Capacity(), fresh);
    EXPECT_STREQ(text.Data(), "abc");

    CTextBuffer empty;
    EXPECT_TRUE(empty.Reset("z"));
    EXPECT_EQ(empty.View(), "z");
}

TEST(TextBuffer, RefusesATextBeyondItsLimit) {
    CTextBuffer text("abc");
    // Only the length is looked at: the refusal comes before any byte is read.
    std::string_view huge("x", 1);
    // The view claims more bytes than exist behind it, so it may be measured but not read. The
    // cast comes before the addition so that the sum is formed in std::size_t.
    huge = std::string_view(huge.data(), static_cast<std::size_t>(CTextBuffer::kMaxLength) + 1);
    EXPECT_FALSE(text.Replace(0, 0, huge));
    EXPECT_EQ(text.View(), "abc");
}

} // namespace
