/*
 * Binds a variable in a built formula tree and checks which nodes change. Nodes with the given
 * name take the number and count as evaluated, calls and points lose their evaluated mark, and
 * other names and constants stay as they are.
 */
#include "functions/variable_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/node_builder.h"
#include "lang/calc_settings.h"
#include "lang/sentence_list.h"

namespace {

TEST(BindVariable, BindsTheNameResetsCallsAndLeavesTheRest) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    BuildRoot(root, list, "plus(x,times(y,(x,2)))", 0, error);
    ASSERT_TRUE(error.empty());
    CFuncNode& x = root.Child(0);
    CFuncNode& times = root.Child(1);
    CFuncNode& y = times.Child(0);
    CFuncNode& point = times.Child(1);
    CFuncNode& two = point.Child(1);

    y.value.SetNumber(7); // another name keeps what it holds, bound or not
    y.evaluated = true;
    times.value.SetNumber(1);
    // Fills the shared scratch value beforehand, so that finding it empty later shows that binding
    // cleared it.
    ArgumentScratch().SetNumber(1);
    times.evaluated = true;
    point.evaluated = true;

    // One call must reach both occurrences of x, the direct argument and the one nested inside the
    // point.
    BindVariable(root, "x", 3);
    EXPECT_TRUE(x.evaluated);
    EXPECT_EQ(x.value.At(0, 0), 3);
    EXPECT_TRUE(point.Child(0).evaluated);
    EXPECT_EQ(point.Child(0).value.At(0, 0), 3);
    EXPECT_EQ(y.value.At(0, 0), 7);
    EXPECT_FALSE(times.evaluated);
    EXPECT_TRUE(times.value.IsEmpty());
    EXPECT_TRUE(ArgumentScratch().IsEmpty());
    EXPECT_FALSE(point.evaluated);
    EXPECT_TRUE(two.evaluated); // numbers are left alone
    EXPECT_EQ(two.value.At(0, 0), 2);

    BindVariable(root, "X", 5); // names compare case-sensitively
    EXPECT_EQ(x.value.At(0, 0), 3);
}

} // namespace
