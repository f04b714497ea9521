/*
 * Checks the buffer arithmetic and edit rules of CByteString: which calls keep the block and which
 * replace it, which edits are refused, and what happens when a source lies inside the string
 * itself. The tests share nothing; each builds its own strings. The expected capacities rest on
 * the default GrowBy of 100, so a changed default moves those figures.
 */
#include "store/byte_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteString, ConstructorsLeaveSpareRoomOfGrowBy) {
    EXPECT_EQ(CByteString().Capacity(), 100);
    CByteString byte('x');
    EXPECT_EQ(byte.Capacity(), 101);
    EXPECT_EQ(byte.View(), "x");
    CByteString text("hello");
    EXPECT_EQ(text.Capacity(), 105);
    EXPECT_EQ(text.Data()[5], '\0');
}

TEST(ByteString, AssignKeepsOrReplacesTheBlockByItsLength) {
    const std::string long200(200, 'a');
    // Capacity is length plus GrowBy here: 200 + 100 = 300. The 150 bytes assigned next reuse that
    // block, while 50 bytes are short enough to trade it for one of 50 + 100.
    CByteString text(long200.c_str());
    ASSERT_EQ(text.Capacity(), 300);
    ASSERT_TRUE(text.Assign(std::string(150, 'b')));
    EXPECT_EQ(text.Capacity(), 300);
    ASSERT_TRUE(text.Assign(std::string(50, 'c')));
    EXPECT_EQ(text.Capacity(), 150);
    EXPECT_EQ(text.View(), std::string(50, 'c'));
    // A text of 150 does not fit a block of 150, because the closing NUL needs a byte too; the new
    // block is 150 + 100.
    ASSERT_TRUE(text.Assign(std::string(150, 'd')));
    EXPECT_EQ(text.Capacity(), 250);
}

TEST(ByteString, AppendGrowsOnlyWhenTheLengthReachesCapacity) {
    CByteString text;
    ASSERT_TRUE(text.Append(std::string(99, 'a')));
    EXPECT_EQ(text.Capacity(), 100);
    // The 100th byte would leave no room for the NUL, so the block grows from 100 to 200.
    ASSERT_TRUE(text.AppendByte('b'));
    EXPECT_EQ(text.Capacity(), 200);
    EXPECT_EQ(text.Length(), 100);
    EXPECT_EQ(text[99], 'b');
    EXPECT_TRUE(text.Append("", 0));
    EXPECT_EQ(text.Length(), 100);
}

TEST(ByteString, DeleteShrinksBelowTwiceGrowBy) {
    CByteString text(std::string(400, 'a').c_str());
    ASSERT_EQ(text.Capacity(), 500);
    ASSERT_TRUE(text.Delete(0, 100));
    EXPECT_EQ(text.Capacity(), 500);
    // The first Delete left 300 bytes, too many to shrink. This one leaves 50, below 2 * 100, so
    // the block becomes 50 + 100.
    ASSERT_TRUE(text.Delete(10, 250));
    EXPECT_EQ(text.Length(), 50);
    EXPECT_EQ(text.Capacity(), 150);
}

TEST(ByteString, RefusedEditsChangeNothing) {
    CByteString text("abcdef");
    EXPECT_FALSE(text.Delete(2, 0));
    EXPECT_FALSE(text.Delete(4, 3));
    EXPECT_FALSE(text.Delete(-1, 1));
    EXPECT_FALSE(text.Replace(5, 2, "x"));
    EXPECT_FALSE(text.Replace(-1, 0, "x"));
    EXPECT_FALSE(text.SetLength(-1));
    EXPECT_FALSE(text.SetGrowBy(1));
    EXPECT_EQ(text.GrowBy(), 100);
    EXPECT_EQ(text.View(), "abcdef");
}

TEST(ByteString, ReplaceInsertsAndTakesSourcesFromItself) {
    CByteString text("abcdef");
    ASSERT_TRUE(text.Replace(1, 2, "XYZ"));
    EXPECT_EQ(text.View(), "aXYZdef");
    // The source points into the string's own block; the inserted bytes must be "aXY" as they
    // stood before the edit.
    ASSERT_TRUE(text.Replace(7, 0, text.Data(), 3));
    EXPECT_EQ(text.View(), "aXYZdefaXY");
    ASSERT_TRUE(text.Assign(text.Data() + 4, 3));
    EXPECT_EQ(text.View(), "def");
}

TEST(ByteString, HoldsNulBytesAndExtendsWithNul) {
    CByteString text;
    ASSERT_TRUE(text.Assign(std::string_view("a\0b", 3)));
    EXPECT_EQ(text.Length(), 3);
    ASSERT_TRUE(text.SetLength(5));
    EXPECT_EQ(text.View(), std::string_view("a\0b\0\0", 5));
    ASSERT_TRUE(text.SetLength(1));
    EXPECT_EQ(text.View(), "a");
}

TEST(ByteString, ReverseFindLooksAtAndBeforeStart) {
    CByteString text("a/b/c");
    EXPECT_EQ(text.ReverseFind('/'), 3);
    // The slash at index 3 lies after the start index 2, so the one at 1 is found.
    EXPECT_EQ(text.ReverseFind('/', 2), 1);
    EXPECT_EQ(text.ReverseFind('/', 0), CByteString::kNotFound);
    EXPECT_EQ(CByteString().ReverseFind('/'), CByteString::kNotFound);
}

} // namespace
