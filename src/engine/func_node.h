#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/calc_value.h"
#include "engine/keyword_table.h"

class NodeArena;

// What a node stands for; the numbers are fixed.
enum NodeKind : int8_t {
    NodeUnparsed = 0,
    NodeNumber = 10,     // a number literal; evaluated when built
    NodeCall = 20,       // name(arguments)
    NodeList = 30,       // (arguments), evaluated as a point
    NodeFormulaRef = 40, // the name of an earlier calculable sentence; holds a copy of its value
    NodeFreeName = 50,   // any other name; bound by a variable function
};

// The working store of the families' argument collection. A family fills and reads it within one
// call of its own and no other node's family runs in between, so one store per thread serves
// every node.
inline CCalcValue& ArgumentScratch() {
    thread_local CCalcValue scratch;
    return scratch;
}

// A node of a sentence's tree. The root (a node that no AppendChild made) owns the tree: every
// descendant, the argument arrays and the names that are not keywords live in one arena that the
// root frees at once. The arguments of a node are one array of nodes; the array's header in the
// arena holds its room, whether it is the root's and, for the root, the arena itself, so a node
// carries no pointer to it. A name that is kept rather than taken from a keyword also hangs on
// that header, so a node that keeps one gets an array (of no room at first) for it. Trees can be
// very deep, so destroying them never recurses: the root takes the whole tree apart with an
// explicit stack.
class CFuncNode {
public:
    CFuncNode() = default;
    CFuncNode(const CFuncNode&) = delete;
    CFuncNode& operator=(const CFuncNode&) = delete;
    ~CFuncNode();

    CCalcValue value;

private:
    CFuncNode* children_ = nullptr; // childCount_ constructed nodes in the arena
    int32_t childCount_ = 0;

public:
    NodeKind kind = NodeUnparsed;
    bool evaluated = false;
    bool acceptNonFinite = false; // a non-finite result is stored instead of reported

private:
    static constexpr uint8_t kNoKeyword = 0xFF;
    static_assert(kKeywordCount < kNoKeyword);
    uint8_t keywordRow_ = kNoKeyword; // position of the keyword among g_keywordRows

public:
    // The function name of a NodeCall (its keyword's name unless a name was set), empty for
    // other kinds.
    std::string_view Name() const;
    // The identifier of a NodeFreeName, empty for other kinds.
    std::string_view FreeName() const {
        return kind == NodeFreeName ? KeptName() : std::string_view();
    }
    // Keeps a copy of the name or identifier in the tree's arena; a call of a keyword needs none.
    // A node without an array for its name gets one, which moves its children.
    void SetName(NodeArena& arena, std::string_view name);
    // On a root: SetName with the tree's arena.
    void SetName(std::string_view name) { SetName(TreeArena(), name); }
    // The keyword row of a NodeCall, resolved when built; nullptr for an unknown name.
    const KeywordEntry* Keyword() const {
        return keywordRow_ == kNoKeyword ? nullptr : &g_keywordRows[keywordRow_];
    }
    void SetKeyword(const KeywordEntry* keyword) {
        keywordRow_ =
            keyword == nullptr ? kNoKeyword : static_cast<uint8_t>(KeywordRowIndex(*keyword));
    }

    int32_t ChildCount() const { return childCount_; }
    bool HasChildren() const { return childCount_ != 0; }
    CFuncNode& Child(int32_t index) { return children_[index]; }
    const CFuncNode& Child(int32_t index) const { return children_[index]; }
    std::span<CFuncNode> Children() { return {children_, static_cast<std::size_t>(childCount_)}; }
    std::span<const CFuncNode> Children() const {
        return {children_, static_cast<std::size_t>(childCount_)};
    }

    // On a root: the tree's arena, made when first needed.
    NodeArena& TreeArena();
    // On a root without an arena yet: makes it with about `bytes` of room, so that a tree built
    // in one go takes one block.
    void ReserveArena(std::size_t bytes);
    // Room for `count` arguments in all, taken from the tree's arena, so that appending them
    // moves none.
    void ReserveChildren(NodeArena& arena, int32_t count);
    // Appends a new empty child and returns it. Beyond the reserved room the earlier children
    // move, which ends references to them.
    CFuncNode& AppendChild(NodeArena& arena);
    // On a root: AppendChild with the tree's arena.
    CFuncNode& AppendChild() { return AppendChild(TreeArena()); }

    // Destroys all descendants; their memory goes back with the tree's arena.
    void RemoveChildren();
    // On a root: destroys all descendants and frees the arena, kept names included. The value,
    // the keyword and the flags stay, for a tree that nothing walks again once its value is taken.
    void ReleaseTree();

    // The bytes of an arguments' array with its header, and of a kept name with the array that
    // holds it, for sizing an arena.
    static std::size_t ChildArrayBytes(int32_t count);
    static std::size_t NameBytes(std::size_t length);

private:
    struct ArrayHeader;
    // The kept name: its length, then its bytes; nullptr without one.
    const uint32_t* KeptNameText() const;
    std::string_view KeptName() const;
    ArrayHeader& Header() const;
    bool OwnsArena() const;
    NodeArena*& RootArena() const;
    const uint32_t*& NameSlot() const;
    // A new array of `capacity` in front of which the header stands, after the kept name (if
    // any) and the arena (on a root). The children stay where they are.
    void NewChildArray(NodeArena& arena, int32_t capacity, bool root, const uint32_t* name);
    // Moves the children into a new array of `capacity`.
    void MoveToNewArray(NodeArena& arena, int32_t capacity, const uint32_t* name);
    // Moves a node into raw memory at `to`; `from` is destroyed.
    static void Relocate(CFuncNode& from, CFuncNode* to);
    // Destroys the descendants of the node with a single stack, the deepest tree included.
    void DestroyDescendants();
};

// Sets acceptNonFinite on every descendant of node, not on node itself.
void MarkAcceptNonFinite(CFuncNode& node);

// False without children and true with one; otherwise true when every child's value has the
// shape of the first child's.
bool ChildrenSameShape(const CFuncNode& node);
