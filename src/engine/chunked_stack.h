#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "compat/std_compat.h"

// A stack of plain values in chunks that grow from a few values to a few thousand. Growing never
// moves what the stack holds, so a deep stack never needs its old and its new room at once, as a
// doubling array does, while a shallow one takes one small chunk. The chunks stay for the next
// use after clear().
template <typename T> class ChunkedStack {
public:
    bool empty() const { return count_ == 0; }
    T& back() { return top_[count_ - 1]; }

    void push_back(const T& value) {
        if (count_ == room_)
            NextChunk();
        top_[count_++] = value;
    }

    void pop_back() {
        if (--count_ == 0 && chunk_ > 0) {
            --chunk_;
            top_ = chunks_[chunk_].get();
            room_ = ChunkSize(chunk_);
            count_ = room_;
        }
    }

    void clear() {
        chunk_ = 0;
        count_ = 0;
        top_ = chunks_.empty() ? nullptr : chunks_[0].get();
        room_ = top_ == nullptr ? 0 : ChunkSize(0);
    }

private:
    static constexpr int32_t kFirstChunk = 16;
    static constexpr int32_t kLargestChunk = 4096;

    static int32_t ChunkSize(std::size_t chunk) {
        return chunk >= 8 ? kLargestChunk : kFirstChunk << chunk;
    }

    void NextChunk() {
        if (top_ != nullptr)
            ++chunk_;
        if (chunk_ == chunks_.size())
            chunks_.push_back(compat::make_unique_for_overwrite<T[]>(
                static_cast<std::size_t>(ChunkSize(chunk_))));
        top_ = chunks_[chunk_].get();
        room_ = ChunkSize(chunk_);
        count_ = 0;
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t chunk_ = 0; // the chunk that holds the top
    T* top_ = nullptr;      // that chunk
    int32_t count_ = 0;     // values in it; 0 only when the stack is empty
    int32_t room_ = 0;      // its size
};
