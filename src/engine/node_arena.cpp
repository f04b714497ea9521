#include "engine/node_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kAlignment = 16;
// Blocks stop growing here: a large tree then takes many blocks of a size that the allocator
// serves from memory the stages before it freed, rather than one fresh mapping of its own.
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kAlignment - 1) & ~(kAlignment - 1);
}

} // namespace

NodeArena* NodeArena::Create(std::size_t bytes) {
    // The first block is the arena itself followed by the room asked for, up to the largest
    // block; a larger tree goes on in further blocks.
    const std::size_t header = RoundUp(sizeof(NodeArena));
    const std::size_t size =
        header + RoundUp(std::min(std::max<std::size_t>(bytes, kAlignment), kLargestBlock));
    char* memory = static_cast<char*>(::operator new(size, std::align_val_t(kAlignment)));
    NodeArena* arena = new (memory) NodeArena();
    arena->cursor_ = memory + header;
    arena->end_ = memory + size;
    arena->nextSize_ = std::min(size * 2, kLargestBlock);
    return arena;
}

void NodeArena::Destroy(NodeArena* arena) {
    if (arena == nullptr)
        return;
    Block* block = arena->blocks_;
    while (block != nullptr) {
        Block* next = block->next;
        ::operator delete(static_cast<void*>(block), std::align_val_t(kAlignment));
        block = next;
    }
    arena->~NodeArena();
    ::operator delete(static_cast<void*>(arena), std::align_val_t(kAlignment));
}

void NodeArena::AddBlock(std::size_t bytes) {
    const std::size_t header = RoundUp(sizeof(Block));
    const std::size_t size = std::max(nextSize_, header + RoundUp(bytes) + kAlignment);
    char* memory = static_cast<char*>(::operator new(size, std::align_val_t(kAlignment)));
    blocks_ = new (memory) Block{blocks_, size};
    cursor_ = memory + header;
    end_ = memory + size;
    nextSize_ = std::min(size * 2, kLargestBlock);
}

void* NodeArena::Allocate(std::size_t bytes, std::size_t align) {
    auto aligned = [align](char* p) {
        const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(p);
        return reinterpret_cast<char*>((value + align - 1) & ~(std::uintptr_t{align} - 1));
    };
    char* start = aligned(cursor_);
    if (start > end_ || static_cast<std::size_t>(end_ - start) < bytes) {
        AddBlock(bytes + align);
        start = aligned(cursor_);
    }
    cursor_ = start + bytes;
    return start;
}

std::string_view NodeArena::CopyText(std::string_view text) {
    if (text.empty())
        return {};
    char* copy = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}
