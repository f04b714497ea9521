/*
 * Tests the two collectors that gather the evaluated children of a call into one shared matrix,
 * read back through ArgumentScratch. Numbers are stacked into a column, and points are laid out as
 * rows. Each successful collection replaces the previous contents, so the scratch has to be read
 * before the next one.
 */
#include "functions/collect_args.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/eval_support.h"
#include "engine/func_node.h"

namespace {

using eval_support::ParseValueText;
using eval_support::ValueText;

// A call named f whose children hold the given values, all evaluated.
void Fill(CFuncNode& node, std::initializer_list<const char*> values) {
    // No keyword is set: the collectors are called directly, and the name is needed only for their
    // messages.
    node.kind = NodeCall;
    node.SetName("f");
    for (const char* value : values) {
        CFuncNode& child = node.AppendChild();
        child.value = ParseValueText(value);
        child.evaluated = true;
    }
}

TEST(CollectArgsTest, NumbersBecomeAColumn) {
    CFuncNode node;
    Fill(node, {"1", "2", "3"});
    std::string error;
    EXPECT_TRUE(CollectNumberArgs(node, 0, CalcSettings(), error));
    EXPECT_EQ(ValueText(ArgumentScratch()), "[1][2][3]");
}

TEST(CollectArgsTest, NumbersRefuseAnythingElse) {
    for (const char* other : {"c[1,2]", "[1][2]", "[1,2]", ""}) {
        CFuncNode node;
        Fill(node, {"1", other});
        std::string error;
        // The sentence index counts from zero, so 3 is printed as sentence 4. The leading valid
        // number shows that later arguments are checked too.
        EXPECT_FALSE(CollectNumberArgs(node, 3, CalcSettings(), error));
        EXPECT_EQ(error, "E011-01 sentence  4: function \"f\": parameter is incorrect.") << other;
    }
}

TEST(CollectArgsTest, PointsBecomeRows) {
    CFuncNode node;
    Fill(node, {"9", "[1][2][3]", "[4][5][6]"});
    std::string error;
    // The 1 is the index of the first child to collect, so the 9 is skipped. Each column is turned
    // into a row.
    EXPECT_TRUE(CollectPointRows(node, 0, CalcSettings(), 1, error));
    EXPECT_EQ(ValueText(ArgumentScratch()), "[1,2,3][4,5,6]");

    CFuncNode numbers;
    Fill(numbers, {"1", "2"});
    // A plain number acts as a point with one coordinate and gives a row of length one.
    EXPECT_TRUE(CollectPointRows(numbers, 0, CalcSettings(), 0, error));
    EXPECT_EQ(ValueText(ArgumentScratch()), "[1][2]");
}

TEST(CollectArgsTest, PointsMustMatchTheFirst) {
    struct Case {
        std::initializer_list<const char*> values;
        const char* error;
    };
    // The first value must itself be a real point, otherwise code 02. It then sets the shape for
    // the rest, so the row [1,2] gets 02 in first place but 03 after a valid point.
    const Case cases[] = {
        {{"[1,2]", "[1,2]"}, "E011-02 sentence  1: function \"f\": point parameter is incorrect."},
        {{"c[1,2]"}, "E011-02 sentence  1: function \"f\": point parameter is incorrect."},
        {{""}, "E011-02 sentence  1: function \"f\": point parameter is incorrect."},
        {{"[1][2]", "[1][2][3]"},
         "E011-03 sentence  1: function \"f\": point parameter is incompatible."},
        {{"[1][2]", "[1,2]"},
         "E011-03 sentence  1: function \"f\": point parameter is incompatible."},
    };
    for (const Case& c : cases) {
        CFuncNode node;
        Fill(node, c.values);
        std::string error;
        EXPECT_FALSE(CollectPointRows(node, 0, CalcSettings(), 0, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
