#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A short, rarely changed text in `Bytes` bytes: up to kInlineLength bytes stand in the object
// itself, a longer text in a block of its own. Sentences keep their header, name and diagnostic
// in it, which are empty or a short word for nearly every sentence. The text is always
// NUL-terminated.
template <std::size_t Bytes> class CompactText {
    static_assert(Bytes >= sizeof(uint32_t*) && Bytes <= 64);
    // An inline text's first byte is its length times two plus one; a text on the heap starts
    // with the address of its block, which is even, and the lowest byte of an address comes
    // first.
    static_assert(std::endian::native == std::endian::little);

public:
    static constexpr std::size_t kInlineLength = Bytes - 2; // after the length byte, with a NUL

    CompactText() = default;
    explicit CompactText(std::string_view text) { Set(text); }
    CompactText(const CompactText& other) : CompactText(other.View()) {}
    CompactText(CompactText&& other) noexcept { TakeFrom(other); }
    CompactText& operator=(const CompactText& other) { return *this = other.View(); }
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    // The text may view this one's own bytes, so it is copied before the old block goes.
    CompactText& operator=(std::string_view text) {
        CompactText copy(text);
        return *this = std::move(copy);
    }
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~CompactText() { Free(); }

    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); } // NOLINT: reads like a string
    std::string String() const { return std::string(View()); }
    const char* data() const {
        return IsInline() ? bytes_ + 1 : reinterpret_cast<const char*>(Block() + 1);
    }
    const char* c_str() const { return data(); }
    std::size_t size() const {
        return IsInline() ? static_cast<unsigned char>(bytes_[0]) >> 1 : *Block();
    }
    bool empty() const { return size() == 0; }
    void clear() { *this = std::string_view(); }

    friend bool operator==(const CompactText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.View() == b.View();
    }

private:
    bool IsInline() const { return (static_cast<unsigned char>(bytes_[0]) & 1) != 0; }
    // The block of a text on the heap: its length, then its bytes and a NUL.
    uint32_t* Block() const {
        uint32_t* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }

    void Set(std::string_view text) {
        if (text.size() <= kInlineLength) {
            bytes_[0] = static_cast<char>(text.size() * 2 + 1);
            std::copy(text.begin(), text.end(), bytes_ + 1);
            bytes_[1 + text.size()] = '\0';
            return;
        }
        // Sentence texts are shorter than the text buffer's limit, far below 4 GiB.
        const auto length = static_cast<uint32_t>(text.size());
        uint32_t* block =
            new uint32_t[1 + (std::size_t{length} + sizeof(uint32_t)) / sizeof(uint32_t)];
        block[0] = length;
        char* chars = reinterpret_cast<char*>(block + 1);
        std::copy(text.begin(), text.end(), chars);
        chars[length] = '\0';
        std::memcpy(bytes_, &block, sizeof block);
    }

    void TakeFrom(CompactText& other) {
        std::memcpy(bytes_, other.bytes_, Bytes);
        other.SetEmpty();
    }

    void Free() {
        if (!IsInline())
            delete[] Block();
        SetEmpty();
    }

    void SetEmpty() {
        std::fill(bytes_, bytes_ + Bytes, '\0');
        bytes_[0] = 1;
    }

    alignas(8) char bytes_[Bytes] = {1};
};
