#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A node of a sentence's tree. It owns its children. Trees can be very deep, so destroying a
// node never recurses: the destructor takes the whole subtree apart with an explicit stack.
class CFuncNode {
public:
    CFuncNode() = default;
    CFuncNode(const CFuncNode&) = delete;
    CFuncNode& operator=(const CFuncNode&) = delete;
    ~CFuncNode() { RemoveChildren(); }

    std::vector<std::unique_ptr<CFuncNode>> children;
    // The source text of a root: the whole sentence body. Every node, the root included, keeps
    // its own part of that text as the range [textBegin, textEnd), so that building a deep tree
    // does not copy the text once per level.
    std::string text;
    int32_t textBegin = 0;
    int32_t textEnd = 0;
    std::string name;     // function name of a NodeCall
    std::string freeName; // identifier of a NodeFreeName
    NodeKind kind = NodeUnparsed;
    const KeywordEntry* keyword = nullptr; // keyword row of a NodeCall, resolved when built
    bool evaluated = false;
    bool acceptNonFinite = false; // a non-finite result is stored instead of reported
    CCalcValue value;
    CCalcValue args; // where the families collect their arguments

    int32_t ChildCount() const { return static_cast<int32_t>(children.size()); }
    CFuncNode& Child(int32_t index) { return *children[static_cast<std::size_t>(index)]; }
    const CFuncNode& Child(int32_t index) const {
        return *children[static_cast<std::size_t>(index)];
    }
    // Appends a new empty child and returns it.
    CFuncNode& AppendChild() {
        children.push_back(std::make_unique<CFuncNode>());
        return *children.back();
    }

    // Destroys all descendants. Each one is moved onto a single stack before it is deleted, so
    // that it dies with no children left and the depth of the tree never reaches the call stack.
    void RemoveChildren() {
        std::vector<std::unique_ptr<CFuncNode>> pending = std::move(children);
        children.clear();
        while (!pending.empty()) {
            std::unique_ptr<CFuncNode> node = std::move(pending.back());
            pending.pop_back();
            for (auto& child : node->children)
                pending.push_back(std::move(child));
            node->children.clear();
        }
    }
};

// Sets acceptNonFinite on every descendant of node, not on node itself.
void MarkAcceptNonFinite(CFuncNode& node);

// False without children and true with one; otherwise true when every child's value has the
// shape of the first child's.
bool ChildrenSameShape(const CFuncNode& node);
