#include "engine/func_node.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "engine/node_arena.h"

namespace {

constexpr std::size_t kArenaDefaultBytes = 1024;
// In front of every arguments' array: its room; in front of a root's also the arena.
constexpr std::size_t kCapacityBytes = sizeof(int64_t);
constexpr std::size_t kRootHeaderBytes = kCapacityBytes + sizeof(NodeArena*);

// A tree holds one node per number and call: beyond its value a node takes two pointers, the
// name's length, the argument count and the kind, flags and keyword row in 8 bytes.
static_assert(sizeof(CFuncNode) <= sizeof(CCalcValue) + 2 * sizeof(void*) + 16);

} // namespace

CFuncNode::~CFuncNode() {
    if (!ownsArena_)
        return; // a descendant: the root destroys it and frees its memory
    DestroyDescendants();
    NodeArena::Destroy(RootArena());
}

void CFuncNode::SetName(std::string_view name) {
    nameData_ = name.data();
    nameLength_ = static_cast<uint32_t>(name.size());
}

int64_t& CFuncNode::ChildCapacity() const {
    return *std::launder(
        reinterpret_cast<int64_t*>(reinterpret_cast<char*>(children_) - kCapacityBytes));
}

NodeArena*& CFuncNode::RootArena() const {
    return *std::launder(
        reinterpret_cast<NodeArena**>(reinterpret_cast<char*>(children_) - kRootHeaderBytes));
}

std::size_t CFuncNode::ChildArrayBytes(int32_t count) {
    return kRootHeaderBytes + sizeof(CFuncNode) * static_cast<std::size_t>(count);
}

void CFuncNode::NewChildArray(NodeArena& arena, int32_t capacity) {
    const std::size_t header = ownsArena_ ? kRootHeaderBytes : kCapacityBytes;
    char* memory = static_cast<char*>(arena.Allocate(
        header + sizeof(CFuncNode) * static_cast<std::size_t>(capacity), alignof(CFuncNode)));
    if (ownsArena_)
        new (memory) NodeArena*(&arena);
    new (memory + header - kCapacityBytes) int64_t(capacity);
    children_ = reinterpret_cast<CFuncNode*>(memory + header);
}

NodeArena& CFuncNode::TreeArena() {
    if (!ownsArena_) {
        ownsArena_ = true;
        NewChildArray(*NodeArena::Create(kArenaDefaultBytes), 0);
    }
    return *RootArena();
}

void CFuncNode::ReserveArena(std::size_t bytes) {
    if (ownsArena_)
        return;
    ownsArena_ = true;
    NewChildArray(*NodeArena::Create(bytes + kRootHeaderBytes + alignof(CFuncNode)), 0);
}

std::string_view CFuncNode::KeepText(std::string_view text) {
    return TreeArena().CopyText(text);
}

void CFuncNode::Relocate(CFuncNode& from, CFuncNode* to) {
    CFuncNode* node = new (to) CFuncNode();
    node->value = std::move(from.value);
    node->children_ = from.children_;
    node->nameData_ = from.nameData_;
    node->nameLength_ = from.nameLength_;
    node->childCount_ = from.childCount_;
    node->kind = from.kind;
    node->evaluated = from.evaluated;
    node->acceptNonFinite = from.acceptNonFinite;
    node->keywordRow_ = from.keywordRow_;
    from.~CFuncNode();
}

void CFuncNode::ReserveChildren(NodeArena& arena, int32_t count) {
    if (children_ != nullptr && count <= ChildCapacity())
        return;
    CFuncNode* old = children_;
    NewChildArray(arena, count);
    for (int32_t i = 0; i < childCount_; ++i)
        Relocate(old[i], children_ + i);
}

CFuncNode& CFuncNode::AppendChild(NodeArena& arena) {
    if (children_ == nullptr || childCount_ == ChildCapacity())
        ReserveChildren(arena, std::max(4, childCount_ * 2));
    return *new (children_ + childCount_++) CFuncNode();
}

void CFuncNode::RemoveChildren() {
    DestroyDescendants();
    childCount_ = 0;
}

void CFuncNode::ReleaseTree() {
    if (!ownsArena_)
        return;
    DestroyDescendants();
    NodeArena::Destroy(RootArena());
    children_ = nullptr;
    childCount_ = 0;
    SetName({});
    ownsArena_ = false;
}

// Each node is destroyed after its children are on the stack, so no destruction recurses.
void CFuncNode::DestroyDescendants() {
    std::vector<CFuncNode*> pending;
    for (CFuncNode& child : Children()) {
        if (!child.HasChildren())
            child.~CFuncNode(); // a leaf: no stack needed, which spares shallow trees a block
        else
            pending.push_back(&child);
    }
    while (!pending.empty()) {
        CFuncNode* node = pending.back();
        pending.pop_back();
        for (CFuncNode& child : node->Children())
            pending.push_back(&child);
        node->~CFuncNode();
    }
}

void MarkAcceptNonFinite(CFuncNode& node) {
    std::vector<CFuncNode*> pending;
    for (CFuncNode& child : node.Children())
        pending.push_back(&child);
    while (!pending.empty()) {
        CFuncNode* current = pending.back();
        pending.pop_back();
        current->acceptNonFinite = true;
        for (CFuncNode& child : current->Children())
            pending.push_back(&child);
    }
}

bool ChildrenSameShape(const CFuncNode& node) {
    if (!node.HasChildren())
        return false;
    const ValueShape first = node.Child(0).value.GetShape();
    for (int32_t i = 1; i < node.ChildCount(); ++i) {
        if (node.Child(i).value.GetShape() != first)
            return false;
    }
    return true;
}
