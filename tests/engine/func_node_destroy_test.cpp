#include "engine/func_node.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/node_builder.h"
#include "lang/sentence_list.h"

namespace {

TEST(FuncNode, DestroysAVeryDeepTreeWithoutRecursion) {
    auto root = std::make_unique<CFuncNode>();
    NodeArena& arena = root->TreeArena();
    CFuncNode* node = root.get();
    for (int depth = 0; depth < 200000; ++depth) {
        node->AppendChild(arena).value.SetNumber(depth);
        node = &node->AppendChild(arena);
    }
    root.reset();
    SUCCEED();
}

TEST(FuncNode, RemoveChildrenLeavesTheNodeItself) {
    CFuncNode node;
    node.kind = NodeCall;
    node.SetName("plus");
    node.AppendChild().AppendChild(node.TreeArena());
    node.AppendChild();
    EXPECT_EQ(node.ChildCount(), 2);
    node.RemoveChildren();
    EXPECT_EQ(node.ChildCount(), 0);
    EXPECT_EQ(node.Name(), "plus");
}

// The nodes live in the root's arena; values that hold rows of their own (matrices, long rows)
// must still give them back, which the leak check of the sanitizer build sees.
TEST(FuncNode, ValuesInsideTheTreeGiveTheirRowsBack) {
    CFuncNode root;
    for (int i = 0; i < 100; ++i) {
        CFuncNode& child = root.AppendChild();
        for (int r = 0; r < 3; ++r) {
            CValueRow& row = child.value.AppendRow();
            for (int c = 0; c < 5; ++c)
                row.Add(r * 5 + c);
        }
        child.AppendChild(root.TreeArena()).value.SetComplex(1, 2);
    }
    root.Child(7).RemoveChildren();
    EXPECT_EQ(root.Child(7).ChildCount(), 0);
    EXPECT_EQ(root.Child(99).value.At(2, 4), 14);
}

// Names view the tree's own copy of the text, not the text it was built from.
TEST(FuncNode, NamesOutliveTheTextTheTreeWasBuiltFrom) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    {
        std::string body = "plus(first_name,times(2,second_name))";
        BuildRoot(root, list, body, 0, error);
        body.assign(body.size(), '#');
    }
    ASSERT_TRUE(error.empty());
    EXPECT_EQ(root.Name(), "plus");
    EXPECT_EQ(root.Child(0).FreeName(), "first_name");
    EXPECT_EQ(root.Child(1).Name(), "times");
    EXPECT_EQ(root.Child(1).Child(1).FreeName(), "second_name");
}

// A kept name hangs on the header of the node's arguments: it has to move with them when they
// outgrow their room, when it is set after them, and on the root beside the arena.
TEST(FuncNode, KeptNamesMoveWithTheArguments) {
    CFuncNode root;
    root.kind = NodeCall;
    root.SetName("outer_call");
    NodeArena& arena = root.TreeArena();
    CFuncNode& inner = root.AppendChild(arena);
    inner.kind = NodeCall;
    for (int i = 0; i < 9; ++i)
        inner.AppendChild(arena).value.SetNumber(i);
    inner.SetName(arena, "inner_call");
    for (int i = 9; i < 40; ++i)
        inner.AppendChild(arena).value.SetNumber(i);
    for (int i = 0; i < 20; ++i) {
        CFuncNode& name = root.AppendChild(arena);
        name.kind = NodeFreeName;
        name.SetName(arena, "v" + std::to_string(i));
    }
    inner.SetName(arena, "renamed");
    EXPECT_EQ(&root.TreeArena(), &arena);
    EXPECT_EQ(root.Name(), "outer_call");
    const CFuncNode& moved = root.Child(0);
    EXPECT_EQ(moved.Name(), "renamed");
    ASSERT_EQ(moved.ChildCount(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(moved.Child(i).value.At(0, 0), i);
    EXPECT_EQ(root.Child(20).FreeName(), "v19");
    EXPECT_EQ(root.Child(20).Name(), "");
    EXPECT_EQ(root.Child(20).ChildCount(), 0);
    root.ReleaseTree();
    EXPECT_EQ(root.Name(), "");
}

} // namespace
