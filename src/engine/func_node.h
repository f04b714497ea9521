#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/calc_value.h"

struct KeywordEntry;

// What a node stands for; the numbers are fixed.
enum NodeKind : int32_t {
    NodeUnparsed = 0,
    NodeNumber = 10,     // a number literal; evaluated when built
    NodeCall = 20,       // name(arguments)
    NodeList = 30,       // (arguments), evaluated as a point
    NodeFormulaRef = 40, // the name of an earlier calculable sentence; holds a copy of its value
    NodeFreeName = 50,   // any other name; bound by a variable function
};

class CFuncNode;
class NodeArena;

// One argument of a node, as the argument list hands it out: a pointer to a node that the tree's
// arena holds.
struct ChildRef {
    CFuncNode* node;

    CFuncNode* get() const { return node; }
    CFuncNode* operator->() const { return node; }
    CFuncNode& operator*() const { return *node; }
};

// The arguments of a node, in order, in an array that the tree's arena holds.
class NodeChildren {
public:
    int32_t Count() const { return size_; }
    std::size_t size() const { return static_cast<std::size_t>(size_); }
    bool empty() const { return size_ == 0; }
    const ChildRef* begin() const { return data_; }
    const ChildRef* end() const { return data_ + size_; }
    const ChildRef& operator[](std::size_t index) const { return data_[index]; }
    const ChildRef& front() const { return data_[0]; }
    const ChildRef& back() const { return data_[size_ - 1]; }

private:
    friend class CFuncNode;
    ChildRef* data_ = nullptr;
    int32_t size_ = 0;
    int32_t capacity_ = 0;
};

// The working store of the families' argument collection. A family fills and reads it within one
// call of its own and no other node's family runs in between, so one store per thread serves
// every node.
CCalcValue& ArgumentScratch();

// A node of a sentence's tree. The root (a node that no AppendChild made) owns the tree:
// every descendant, its argument list and the text its names view live in one arena that the
// root frees at once. Trees can be very deep, so destroying them never recurses: the root takes
// the whole tree apart with an explicit stack.
class CFuncNode {
public:
    CFuncNode() = default;
    CFuncNode(const CFuncNode&) = delete;
    CFuncNode& operator=(const CFuncNode&) = delete;
    ~CFuncNode();

    NodeChildren children;
    std::string_view name;     // function name of a NodeCall, in the tree's text
    std::string_view freeName; // identifier of a NodeFreeName, in the tree's text
    NodeKind kind = NodeUnparsed;
    bool evaluated = false;
    bool acceptNonFinite = false; // a non-finite result is stored instead of reported

private:
    bool ownsArena_ = false; // beside the flags above, where the node has room for it

public:
    const KeywordEntry* keyword = nullptr; // keyword row of a NodeCall, resolved when built
    CCalcValue value;
    CCalcValue& args = ArgumentScratch(); // where the families collect their arguments

    int32_t ChildCount() const { return children.size_; }
    CFuncNode& Child(int32_t index) { return *children.data_[index].node; }
    const CFuncNode& Child(int32_t index) const { return *children.data_[index].node; }
    // Appends a new empty child and returns it.
    CFuncNode& AppendChild();
    // Room for `count` arguments in all, so that appending them moves no array.
    void ReserveChildren(int32_t count);
    // A copy of the text in the tree's arena, for names that view it.
    std::string_view KeepText(std::string_view text);
    // On a root without an arena yet: makes it with room for `nodes` descendants and a text of
    // `textBytes`, so that a tree built in one go takes one block.
    void ReserveArena(std::size_t nodes, std::size_t textBytes);

    // Destroys all descendants; their memory goes back with the tree's arena.
    void RemoveChildren();
    // On a root: destroys all descendants and frees the arena, names included. The value and the
    // flags stay, for a tree that nothing walks again once its value is taken.
    void ReleaseTree();

private:
    NodeArena& Arena();
    // Destroys the descendants of the node with a single stack, the deepest tree included.
    void DestroyDescendants();

    NodeArena* arena_ = nullptr; // the tree's arena, created by the root when first needed
};

// Sets acceptNonFinite on every descendant of node, not on node itself.
void MarkAcceptNonFinite(CFuncNode& node);

// False without children and true with one; otherwise true when every child's value has the
// shape of the first child's.
bool ChildrenSameShape(const CFuncNode& node);
