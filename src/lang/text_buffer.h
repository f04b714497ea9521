#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// A growable, NUL-terminated byte text that the front end rewrites in place. Positions are
// indices into the text. An operation that grows the text may move its block, so a caller that
// has just replaced a range starts its next scan from the beginning.
//
// When the block must grow it is reallocated to the new length plus 4096 bytes, so that most
// rewrites move bytes inside the block without allocating.
class CTextBuffer {
public:
    // The longest text the buffer holds; an operation that would exceed it leaves the text
    // unchanged and reports false.
    static constexpr int32_t kMaxLength = INT32_MAX - 8192;

    CTextBuffer();
    explicit CTextBuffer(std::string_view text);
    CTextBuffer(const CTextBuffer& other);
    CTextBuffer(CTextBuffer&& other) noexcept;
    CTextBuffer& operator=(const CTextBuffer& other);
    CTextBuffer& operator=(CTextBuffer&& other) noexcept;
    ~CTextBuffer();

    // Replaces the whole text.
    bool Assign(std::string_view text);
    // Replaces the whole text, leaving no more spare room than a fresh text gets: the block stays
    // when the text fits it with at most that room to spare, else a fresh block is taken. For a
    // text rewritten whole, which needs no room to grow.
    bool Reset(std::string_view text);
    // Replaces [begin, end) by `length` bytes at `source`; the text after the range moves.
    bool Replace(int32_t begin, int32_t end, const char* source, int32_t length);
    bool Replace(int32_t begin, int32_t end, std::string_view source);
    // Removes [begin, end).
    void Delete(int32_t begin, int32_t end);
    // Removes every blank (" ").
    void RemoveSpaces();

    const char* Data() const { return data_ ? data_.get() : ""; }
    char* MutableData() { return EnsureBlock(); }
    int32_t Length() const { return length_; }
    int32_t Capacity() const { return capacity_; }
    bool IsEmpty() const { return length_ == 0; }
    char operator[](int32_t index) const { return Data()[index]; }
    std::string_view View() const { return {Data(), static_cast<std::size_t>(length_)}; }
    // The text of [begin, end), clamped to the text.
    std::string_view View(int32_t begin, int32_t end) const;

private:
    char* EnsureBlock();
    // True when source points into this text's block.
    bool Holds(const char* source, int32_t length) const;
    void MoveToNewBlock(int32_t begin, int32_t end, const char* source, int32_t length,
                        int32_t newLength);
    void ReplaceInBlock(int32_t begin, int32_t end, const char* source, int32_t length);

    std::unique_ptr<char[]> data_;
    int32_t capacity_ = 0;
    int32_t length_ = 0;
};
