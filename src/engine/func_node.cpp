#include "engine/func_node.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/node_arena.h"

namespace {

constexpr std::size_t kArenaDefaultBytes = 1024;

} // namespace

CCalcValue& ArgumentScratch() {
    thread_local CCalcValue scratch;
    return scratch;
}

CFuncNode::~CFuncNode() {
    if (!ownsArena_)
        return; // a descendant: the root destroys it and frees its memory
    DestroyDescendants();
    NodeArena::Destroy(arena_);
}

NodeArena& CFuncNode::Arena() {
    if (arena_ == nullptr) {
        arena_ = NodeArena::Create(kArenaDefaultBytes);
        ownsArena_ = true;
    }
    return *arena_;
}

std::string_view CFuncNode::KeepText(std::string_view text) {
    return Arena().CopyText(text);
}

void CFuncNode::ReserveArena(std::size_t nodes, std::size_t textBytes) {
    if (arena_ != nullptr)
        return;
    // each node with its place in its parent's list, and slack for alignment
    const std::size_t perNode = sizeof(CFuncNode) + sizeof(ChildRef);
    arena_ = NodeArena::Create(nodes * perNode + textBytes + alignof(CFuncNode));
    ownsArena_ = true;
}

void CFuncNode::ReserveChildren(int32_t count) {
    if (count <= children.capacity_)
        return;
    void* memory =
        Arena().Allocate(sizeof(ChildRef) * static_cast<std::size_t>(count), alignof(ChildRef));
    auto* data = static_cast<ChildRef*>(memory);
    std::copy_n(children.data_, children.size_, data);
    children.data_ = data;
    children.capacity_ = count;
}

CFuncNode& CFuncNode::AppendChild() {
    if (children.size_ == children.capacity_)
        ReserveChildren(std::max(4, children.capacity_ * 2));
    NodeArena& arena = Arena();
    CFuncNode* child = new (arena.Allocate(sizeof(CFuncNode), alignof(CFuncNode))) CFuncNode();
    child->arena_ = &arena;
    children.data_[children.size_++] = {child};
    return *child;
}

void CFuncNode::RemoveChildren() {
    DestroyDescendants();
    children = NodeChildren();
}

void CFuncNode::ReleaseTree() {
    if (!ownsArena_)
        return;
    RemoveChildren();
    name = {};
    freeName = {};
    NodeArena::Destroy(arena_);
    arena_ = nullptr;
    ownsArena_ = false;
}

// Each node is destroyed after its children are on the stack, so no destruction recurses.
void CFuncNode::DestroyDescendants() {
    std::vector<CFuncNode*> pending;
    for (const ChildRef& child : children) {
        if (child.node->children.size_ == 0)
            child.node->~CFuncNode(); // a leaf: no stack needed, which spares shallow trees a block
        else
            pending.push_back(child.node);
    }
    while (!pending.empty()) {
        CFuncNode* node = pending.back();
        pending.pop_back();
        for (const ChildRef& child : node->children)
            pending.push_back(child.node);
        node->~CFuncNode();
    }
}

void MarkAcceptNonFinite(CFuncNode& node) {
    std::vector<CFuncNode*> pending;
    for (const ChildRef& child : node.children)
        pending.push_back(child.get());
    while (!pending.empty()) {
        CFuncNode* current = pending.back();
        pending.pop_back();
        current->acceptNonFinite = true;
        for (auto& child : current->children)
            pending.push_back(child.get());
    }
}

bool ChildrenSameShape(const CFuncNode& node) {
    if (node.children.empty())
        return false;
    const ValueShape first = node.Child(0).value.GetShape();
    for (int32_t i = 1; i < node.ChildCount(); ++i) {
        if (node.Child(i).value.GetShape() != first)
            return false;
    }
    return true;
}
