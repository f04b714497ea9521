#include "engine/func_node.h"

#include <gtest/gtest.h>

namespace {

TEST(FuncNode, DestroysAVeryDeepTreeWithoutRecursion) {
    auto root = std::make_unique<CFuncNode>();
    CFuncNode* node = root.get();
    for (int depth = 0; depth < 200000; ++depth) {
        node->AppendChild().value.SetNumber(depth);
        node = &node->AppendChild();
    }
    root.reset();
    SUCCEED();
}

TEST(FuncNode, RemoveChildrenLeavesTheNodeItself) {
    CFuncNode node;
    node.kind = NodeCall;
    node.name = "plus";
    node.AppendChild().AppendChild();
    node.AppendChild();
    EXPECT_EQ(node.ChildCount(), 2);
    node.RemoveChildren();
    EXPECT_EQ(node.ChildCount(), 0);
    EXPECT_EQ(node.name, "plus");
}

} // namespace
