#pragma once

#include <cstddef>
#include <string_view>

// The memory of one sentence's tree: its nodes, their argument lists and the names they keep,
// taken from blocks that are all freed at once when the tree dies. The first block is sized from
// the text, so a short sentence takes one allocation; further blocks double up to a megabyte.
// Nothing is freed on its own: the tree destroys its nodes, then the arena drops the blocks.
class NodeArena {
public:
    // An arena whose first block (which also holds the arena itself) offers about `bytes`, at
    // most a megabyte.
    static NodeArena* Create(std::size_t bytes);
    static void Destroy(NodeArena* arena);

    // Room for `bytes` aligned to `align` (a power of two, at most 16).
    void* Allocate(std::size_t bytes, std::size_t align);
    // A copy of the text that lives as long as the arena.
    std::string_view CopyText(std::string_view text);

private:
    struct Block {
        Block* next;
        std::size_t size;
    };

    NodeArena() = default;
    void AddBlock(std::size_t bytes);

    Block* blocks_ = nullptr; // the blocks after the first, newest first
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextSize_ = 0;
};
