#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "compat/std_compat.h"

// One heap block cut into arrays of types that need no destructor. A layout takes its arrays
// twice: first to measure (every Take gives nullptr), then, after Allocate, to place them.
class BlockStore {
public:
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
        block_ = compat::make_unique_for_overwrite<std::byte[]>(used_);
        used_ = 0;
    }

private:
    std::unique_ptr<std::byte[]> block_;
    std::size_t used_ = 0;
};
