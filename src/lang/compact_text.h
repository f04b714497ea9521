#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A short, rarely changed text in 16 bytes: up to kInlineLength bytes stand in the object
// itself, a longer text in a block of its own. Sentences keep their header, name and diagnostic
// in it, which are empty or a short word for nearly every sentence. The text is always
// NUL-terminated.
class CompactText {
public:
    static constexpr std::size_t kInlineLength = 14;

    CompactText() = default;
    explicit CompactText(std::string_view text) { Set(text); }
    CompactText(const CompactText& other) : CompactText(other.View()) {}
    CompactText(CompactText&& other) noexcept;
    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept;
    CompactText& operator=(std::string_view text);
    CompactText& operator=(const char* text) { return *this = std::string_view(text); }
    CompactText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~CompactText() {
        if (OnHeap())
            delete[] HeapData();
    }

    std::string_view View() const { return {data(), size()}; }
    operator std::string_view() const { return View(); } // NOLINT: reads like a string
    std::string String() const { return std::string(View()); }
    const char* data() const { return OnHeap() ? HeapData() : bytes_; }
    const char* c_str() const { return data(); }
    std::size_t size() const {
        return OnHeap() ? HeapLength() : static_cast<unsigned char>(bytes_[kTagByte]);
    }
    bool empty() const { return size() == 0; }
    void clear() { *this = std::string_view(); }

    friend bool operator==(const CompactText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.View() == b.View();
    }

private:
    // bytes_[kTagByte] is the length of an inline text, or kOnHeap; a text on the heap keeps its
    // block's address in the first 8 bytes and its length in the next 4.
    static constexpr std::size_t kTagByte = 15;
    static constexpr unsigned char kOnHeap = 0xFF;

    bool OnHeap() const { return static_cast<unsigned char>(bytes_[kTagByte]) == kOnHeap; }
    char* HeapData() const {
        char* block = nullptr;
        std::memcpy(&block, bytes_, sizeof block);
        return block;
    }
    uint32_t HeapLength() const {
        uint32_t length = 0;
        std::memcpy(&length, bytes_ + sizeof(char*), sizeof length);
        return length;
    }
    void Set(std::string_view text);
    void Free();

    alignas(8) char bytes_[16] = {};
};
