#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// A set of bytes tested with one lookup: the front end asks "is this byte one of ..." for every
// byte of every sentence.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view members) {
        for (char c : members)
            bits_[static_cast<unsigned char>(c)] = true;
    }

    constexpr bool Has(char c) const { return bits_[static_cast<unsigned char>(c)]; }

    // Position of the first member in text at or after `from`, or npos.
    constexpr std::size_t FindIn(std::string_view text, std::size_t from = 0) const {
        for (std::size_t i = from; i < text.size(); ++i) {
            if (Has(text[i]))
                return i;
        }
        return std::string_view::npos;
    }

private:
    std::array<bool, 256> bits_{};
};
