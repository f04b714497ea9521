#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "compat/std_compat.h"

// One heap block cut into arrays of types that need no destructor. A layout takes its arrays
// twice: first to measure (every Take gives nullptr), then, after Allocate, to place them.
// A store gives its block back to its thread when it ends, and the next store of the thread that
// fits in it takes it again, so that work repeated on blocks of one size allocates nothing.
class BlockStore {
public:
    BlockStore() = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;
    ~BlockStore() { GiveBack(); }

    // `count` default-initialised elements of T, aligned for T.
    template <typename T> T* Take(std::size_t count) {
        static_assert(std::is_trivially_destructible_v<T>);
        used_ = (used_ + alignof(T) - 1) / alignof(T) * alignof(T);
        T* const place = block_ ? reinterpret_cast<T*>(block_.get() + used_) : nullptr;
        used_ += count * sizeof(T);
        if (place != nullptr)
            std::uninitialized_default_construct_n(place, count);
        return place;
    }

    // The block for the arrays taken so far; the next Take starts at its beginning.
    void Allocate() {
        GiveBack();
        Spare& spare = ThreadSpare();
        if (spare.block && spare.capacity >= used_) {
            block_ = std::move(spare.block);
            capacity_ = spare.capacity;
            spare.capacity = 0;
        } else {
            block_ = compat::make_unique_for_overwrite<std::byte[]>(used_);
            capacity_ = used_;
        }
        used_ = 0;
    }

private:
    // the largest block a store of this thread has given back
    struct Spare {
        std::unique_ptr<std::byte[]> block;
        std::size_t capacity = 0;
    };
    static Spare& ThreadSpare() {
        thread_local Spare spare;
        return spare;
    }
    void GiveBack() {
        Spare& spare = ThreadSpare();
        if (block_ && capacity_ > spare.capacity) {
            spare.block = std::move(block_);
            spare.capacity = capacity_;
        }
        block_.reset();
    }

    std::unique_ptr<std::byte[]> block_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};
