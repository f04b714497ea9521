#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A growable, NUL-terminated byte string for paths and whole file contents. The block keeps spare
// room of growBy bytes, so small edits neither grow nor shrink it every time: a new block is the
// needed length plus growBy; assigning keeps the block while the new length lies in
// [capacity - 2 * growBy, capacity); appending replaces it only when the length reaches capacity;
// deleting shrinks it once the length falls below capacity - 2 * growBy.
// Bytes may include NUL; every length is explicit except where -1 asks for "up to the NUL".
class CByteString {
public:
    static constexpr int32_t kDefaultGrowBy = 100;
    static constexpr int32_t kUpToNul = -1;
    static constexpr int32_t kLastByte = -1;
    static constexpr int32_t kNotFound = -1;

    CByteString();
    explicit CByteString(char byte);
    explicit CByteString(const char* text);
    explicit CByteString(std::string_view text);
    CByteString(const CByteString& other);
    CByteString(CByteString&& other) noexcept;
    CByteString& operator=(const CByteString& other);
    CByteString& operator=(CByteString&& other) noexcept;
    ~CByteString() = default;

    // Refuses values below 2.
    bool SetGrowBy(int32_t growBy);

    // Each returns false (and changes nothing) when the result would not fit in 32-bit lengths or
    // the arguments are refused; a source may point into this string.
    bool Assign(const char* text, int32_t length = kUpToNul);
    bool Assign(std::string_view text) { return Assign(text.data(), SizeOf(text)); }
    bool Append(const char* text, int32_t length = kUpToNul);
    bool Append(std::string_view text) { return Append(text.data(), SizeOf(text)); }
    bool AppendByte(char byte);
    // Truncates, or extends with NUL bytes; a negative length is refused.
    bool SetLength(int32_t length);
    // Refused when the range lies outside the string or count is 0.
    bool Delete(int32_t position, int32_t count);
    // Refused when the range lies outside the string; count 0 inserts.
    bool Replace(int32_t position, int32_t count, const char* text, int32_t length = kUpToNul);
    bool Replace(int32_t position, int32_t count, std::string_view text) {
        return Replace(position, count, text.data(), SizeOf(text));
    }
    // The last position at or before start holding the byte, or kNotFound.
    int32_t ReverseFind(char byte, int32_t start = kLastByte) const;

    const char* Data() const { return data_.get(); }
    int32_t Length() const { return length_; }
    int32_t Capacity() const { return capacity_; }
    int32_t GrowBy() const { return growBy_; }
    bool IsEmpty() const { return length_ == 0; }
    std::string_view View() const { return {data_.get(), static_cast<size_t>(length_)}; }
    char operator[](int32_t position) const { return data_[position]; }

private:
    static int32_t SizeOf(std::string_view text);
    bool FitsWithSpare(int64_t length) const;
    bool KeepsBlockForAssign(int32_t length) const;
    void NewBlock(int32_t length);
    void ReplaceContents(const char* text, int32_t length);

    std::unique_ptr<char[]> data_;
    int32_t length_ = 0;
    int32_t capacity_ = 0;
    int32_t growBy_ = kDefaultGrowBy;
};
