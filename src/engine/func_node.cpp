/*
 * Builds and takes apart a tree whose descendants, arrays and kept names lie in an arena. A node
 * holds one pointer to its children, and what else it needs stands in the bytes just before them:
 * the arena pointer on a root, then the kept name's pointer, then the header whose flags tell
 * which of the two are there. Appending fills the array or moves its nodes to a larger one, and
 * the old array stays in the arena. Teardown runs the descendants' destructors before the arena
 * goes, because the nodes and the headers those destructors read live in it.
 */
#include "engine/func_node.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/node_arena.h"

// In front of every arguments' array: its room and whether it is the root's and keeps a name. In
// front of the header stands the kept name, and in front of that on a root the arena.
struct CFuncNode::ArrayHeader {
    int32_t capacity;
    int32_t flags;
};

namespace {

constexpr int32_t kRootArray = 1;
constexpr int32_t kNamedArray = 2;
constexpr std::size_t kArenaDefaultBytes = 1024;
constexpr std::size_t kHeaderBytes = sizeof(int64_t);
constexpr std::size_t kSlotBytes = sizeof(void*);
constexpr std::size_t kRootHeaderBytes = kHeaderBytes + kSlotBytes;

// A tree holds one node per number and call: beyond its value a node takes a pointer, the
// argument count and the kind, flags and keyword row in 8 bytes, rounded up to its alignment.
constexpr std::size_t kNodeBytesLimit =
    (sizeof(CCalcValue) + sizeof(void*) + 8 + alignof(CFuncNode) - 1) / alignof(CFuncNode) *
    alignof(CFuncNode);
static_assert(sizeof(CFuncNode) <= kNodeBytesLimit);

} // namespace

std::string_view CFuncNode::Name() const {
    if (kind == NodeFreeName)
        return {};
    // A kept name wins over the keyword's own, so a call can show a name other than its row's.
    if (KeptNameText() != nullptr)
        return KeptName();
    return keywordRow_ == kNoKeyword ? std::string_view() : g_keywordNames[keywordRow_];
}

const uint32_t* CFuncNode::KeptNameText() const {
    return children_ != nullptr && (Header().flags & kNamedArray) != 0 ? NameSlot() : nullptr;
}

std::string_view CFuncNode::KeptName() const {
    const uint32_t* text = KeptNameText();
    return text == nullptr ? std::string_view()
                           : std::string_view(reinterpret_cast<const char*>(text + 1), *text);
}

CFuncNode::~CFuncNode() {
    if (!OwnsArena())
        return; // a descendant: the root destroys it and frees its memory
    DestroyDescendants();
    NodeArena::Destroy(RootArena());
}

// The text is copied before the node changes. A node that already keeps a name just gets its slot
// redirected; any other node moves to an array of the same room that has a slot, which ends
// references to its children.
void CFuncNode::SetName(NodeArena& arena, std::string_view name) {
    void* memory = arena.Allocate(NameBytes(name.size()), alignof(uint32_t));
    auto* length = new (memory) uint32_t(static_cast<uint32_t>(name.size()));
    if (!name.empty())
        std::memcpy(length + 1, name.data(), name.size());
    if (KeptNameText() != nullptr)
        NameSlot() = length;
    else
        MoveToNewArray(arena, children_ == nullptr ? 0 : Header().capacity, length);
}

std::size_t CFuncNode::NameBytes(std::size_t length) {
    // the length, the bytes, and the array of no room that holds the name, aligned
    return sizeof(uint32_t) + length + kSlotBytes + kHeaderBytes + alignof(CFuncNode);
}

// Needs children_ to be set. An array of no room still has a header, so a non-null children_ means
// that a header exists, not that there are children.
CFuncNode::ArrayHeader& CFuncNode::Header() const {
    static_assert(sizeof(ArrayHeader) == kHeaderBytes);
    return *std::launder(
        reinterpret_cast<ArrayHeader*>(reinterpret_cast<char*>(children_) - kHeaderBytes));
}

bool CFuncNode::OwnsArena() const {
    return children_ != nullptr && (Header().flags & kRootArray) != 0;
}

// Valid only when kNamedArray is set: on a root without a name the same place holds the arena
// pointer.
const uint32_t*& CFuncNode::NameSlot() const {
    return *std::launder(
        reinterpret_cast<const uint32_t**>(reinterpret_cast<char*>(children_) - kRootHeaderBytes));
}

// A kept name pushes the arena pointer one slot further forward. With 8-byte pointers it stands 16
// bytes before the children without a name and 24 with one.
NodeArena*& CFuncNode::RootArena() const {
    const std::size_t name = (Header().flags & kNamedArray) != 0 ? kSlotBytes : 0;
    return *std::launder(reinterpret_cast<NodeArena**>(reinterpret_cast<char*>(children_) -
                                                       kRootHeaderBytes - name));
}

std::size_t CFuncNode::ChildArrayBytes(int32_t count) {
    return kRootHeaderBytes + sizeof(CFuncNode) * static_cast<std::size_t>(count);
}

// Overwrites children_ without moving anything, so a caller that has children must save the old
// pointer first. The flags must match the slots written, since the accessors compute their
// positions from them.
void CFuncNode::NewChildArray(NodeArena& arena, int32_t capacity, bool root, const uint32_t* name) {
    const std::size_t header =
        kHeaderBytes + (root ? kSlotBytes : 0) + (name != nullptr ? kSlotBytes : 0);
    char* memory = static_cast<char*>(arena.Allocate(
        header + sizeof(CFuncNode) * static_cast<std::size_t>(capacity), alignof(CFuncNode)));
    if (root)
        new (memory) NodeArena*(&arena);
    if (name != nullptr)
        new (memory + header - kRootHeaderBytes) const uint32_t*(name);
    const int32_t flags = (root ? kRootArray : 0) | (name != nullptr ? kNamedArray : 0);
    new (memory + header - kHeaderBytes) ArrayHeader{capacity, flags};
    children_ = reinterpret_cast<CFuncNode*>(memory + header);
}

// The capacity must be at least childCount_, as every child is relocated. OwnsArena is read before
// NewChildArray replaces children_, so a root's new array still carries its arena.
void CFuncNode::MoveToNewArray(NodeArena& arena, int32_t capacity, const uint32_t* name) {
    CFuncNode* old = children_;
    NewChildArray(arena, capacity, OwnsArena(), name);
    for (int32_t i = 0; i < childCount_; ++i)
        Relocate(old[i], children_ + i);
}

NodeArena& CFuncNode::TreeArena() {
    // The new array has no room and takes over no children, so a root needs its arena before its
    // first child.
    if (!OwnsArena())
        NewChildArray(*NodeArena::Create(kArenaDefaultBytes), 0, true, KeptNameText());
    return *RootArena();
}

void CFuncNode::ReserveArena(std::size_t bytes) {
    if (!OwnsArena())
        NewChildArray(
            *NodeArena::Create(bytes + kRootHeaderBytes + kSlotBytes + alignof(CFuncNode)), 0, true,
            KeptNameText());
}

void CFuncNode::Relocate(CFuncNode& from, CFuncNode* to) {
    CFuncNode* node = new (to) CFuncNode();
    node->value = std::move(from.value);
    node->children_ = from.children_;
    node->childCount_ = from.childCount_;
    node->kind = from.kind;
    node->evaluated = from.evaluated;
    node->acceptNonFinite = from.acceptNonFinite;
    node->keywordRow_ = from.keywordRow_;
    // Both nodes point to the same grandchildren here. The destructor leaves them alone because a
    // descendant's array lacks kRootArray; relocating a root this way would destroy its tree.
    from.~CFuncNode();
}

void CFuncNode::ReserveChildren(NodeArena& arena, int32_t count) {
    if (children_ != nullptr && count <= Header().capacity)
        return;
    MoveToNewArray(arena, count, KeptNameText());
}

CFuncNode& CFuncNode::AppendChild(NodeArena& arena) {
    // Doubling keeps the moves rare: room grows 0, 4, 8, 16, and an array reserved for 3 grows to
    // 6. An array made only to hold a name has room 0 and goes to 4.
    if (children_ == nullptr || childCount_ == Header().capacity)
        ReserveChildren(arena, std::max(4, childCount_ * 2));
    return *new (children_ + childCount_++) CFuncNode();
}

// The array, its room and a kept name stay, so children appended afterwards reuse the same places.
void CFuncNode::RemoveChildren() {
    DestroyDescendants();
    childCount_ = 0;
}

void CFuncNode::ReleaseTree() {
    if (!OwnsArena())
        return;
    DestroyDescendants();
    NodeArena::Destroy(RootArena());
    // With children_ null the destructor finds no arena, so it is not freed a second time.
    children_ = nullptr;
    childCount_ = 0;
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
        // The children's addresses must be taken before the node is destroyed. childCount_ of the
        // starting node is left as it was; callers that keep the node reset it.
        for (CFuncNode& child : node->Children())
            pending.push_back(&child);
        node->~CFuncNode();
    }
}

// Uses an explicit stack as well, so a very deep tree cannot exhaust the call stack.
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

// Compares the shapes of stored values, so the children should be evaluated first.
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
