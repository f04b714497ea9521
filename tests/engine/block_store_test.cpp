#include "engine/block_store.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Lays out one array of `count` doubles and one of `count` bytes, and fills them.
struct Layout {
    double* numbers = nullptr;
    uint8_t* bytes = nullptr;

    void Take(BlockStore& store, std::size_t count) {
        numbers = store.Take<double>(count);
        bytes = store.Take<uint8_t>(count);
    }
};

double* PlacedNumbers(BlockStore& store, std::size_t count) {
    Layout layout;
    layout.Take(store, count);
    store.Allocate();
    layout.Take(store, count);
    for (std::size_t i = 0; i < count; ++i) {
        layout.numbers[i] = static_cast<double>(i);
        layout.bytes[i] = static_cast<uint8_t>(i);
    }
    return layout.numbers;
}

// Stores of one thread, one after the other, work in the block the last one gave back as long as
// it is large enough, however often; a larger one gets a block of its own.
TEST(BlockStore, ReusesTheBlockItsThreadGaveBackWhileItFits) {
    double* first = nullptr;
    {
        BlockStore store;
        first = PlacedNumbers(store, 1000);
    }
    for (int round = 0; round < 3; ++round) {
        BlockStore store;
        EXPECT_EQ(PlacedNumbers(store, 1000), first) << "round " << round;
    }
    {
        BlockStore store;
        EXPECT_EQ(PlacedNumbers(store, 10), first);
    }
    {
        BlockStore store;
        double* const larger = PlacedNumbers(store, 100000);
        EXPECT_EQ(larger[99999], 99999.0);
    }
}

// Two stores alive at once do not share a block.
TEST(BlockStore, StoresAliveTogetherHaveBlocksOfTheirOwn) {
    BlockStore outer;
    double* const a = PlacedNumbers(outer, 100);
    BlockStore inner;
    double* const b = PlacedNumbers(inner, 100);
    EXPECT_NE(a, b);
    EXPECT_EQ(a[99], 99.0);
    EXPECT_EQ(b[99], 99.0);
}

} // namespace
