#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Binds up to 32 flags in a fixed order to the bits of one mask: flag i is bit i.
class FlagSet {
public:
    static constexpr int kMaxFlags = 32;

    // Binds the next flag with its default; false when all 32 are bound.
    bool Bind(bool& flag, bool defaultValue);
    void ApplyDefaults();
    uint32_t Pack() const;
    // Sets every bound flag from its bit; bits of unbound positions are ignored.
    void Unpack(uint32_t mask);
    int Count() const { return count_; }

private:
    std::array<bool*, kMaxFlags> flags_{};
    std::array<bool, kMaxFlags> defaults_{};
    int count_ = 0;
};

// Binds up to 32 word variables, each with a default, to the positions of a stored list of words.
class HexWordBinding {
public:
    static constexpr int kWordCount = 32;

    // False for a position outside 0..31.
    bool Bind(int position, uint32_t& word, uint32_t defaultValue);
    void ApplyDefaults();
    // Stores value into the variable bound at position; unbound positions are skipped.
    void Set(int position, uint32_t value);
    // The bound variable's value, or 0 for an unbound position.
    uint32_t Get(int position) const;

private:
    std::array<uint32_t*, kWordCount> words_{};
    std::array<uint32_t, kWordCount> defaults_{};
};
