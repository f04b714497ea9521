/*
 * Implements a byte string over one heap block that holds the text, its closing NUL and some
 * slack. An edit that can lengthen the text works out the new length, has FitsWithSpare check it,
 * and then either moves bytes inside the block or fills a new one from NewBlock. Where an edit
 * replaces the block, the old one lives on until the copy is done, because the source may lie
 * inside it.
 */
#include "store/byte_string.h"

#include <cstring>
#include <limits>

namespace {

// Any negative length means "up to the NUL", and null then counts as 0. A longer text is cut to
// the 32-bit maximum, which FitsWithSpare refuses because growBy_ is at least 2.
int32_t LengthOf(const char* text, int32_t length) {
    if (length >= 0)
        return length;
    if (text == nullptr)
        return 0;
    size_t size = std::strlen(text);
    return size > static_cast<size_t>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(size);
}

} // namespace

CByteString::CByteString() {
    NewBlock(0);
}

CByteString::CByteString(char byte) {
    NewBlock(1);
    data_[0] = byte;
    data_[1] = '\0';
    length_ = 1;
}

CByteString::CByteString(const char* text) : CByteString(std::string_view(text ? text : "")) {}

CByteString::CByteString(std::string_view text) {
    int32_t length = SizeOf(text);
    // A constructor has no result to refuse with, so a text that is too long gives an empty
    // string.
    if (!FitsWithSpare(length))
        length = 0;
    NewBlock(length);
    if (length > 0)
        std::memcpy(data_.get(), text.data(), static_cast<size_t>(length));
    data_[length] = '\0';
    length_ = length;
}

CByteString::CByteString(const CByteString& other) : growBy_(other.growBy_) {
    NewBlock(other.length_);
    std::memcpy(data_.get(), other.data_.get(), static_cast<size_t>(other.length_) + 1);
    length_ = other.length_;
}

CByteString::CByteString(CByteString&& other) noexcept
    : data_(std::move(other.data_)), length_(other.length_), capacity_(other.capacity_),
      growBy_(other.growBy_) {
    other.length_ = 0;
    other.capacity_ = 0;
    // The moved-from string gets a new empty block, so its Data() still points at a NUL and it can
    // be edited again.
    other.NewBlock(0);
}

// Keeps this string's own growBy_, unlike the copy constructor and the two moves, which take the
// other's.
CByteString& CByteString::operator=(const CByteString& other) {
    if (this != &other)
        Assign(other.Data(), other.Length());
    return *this;
}

CByteString& CByteString::operator=(CByteString&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        length_ = other.length_;
        capacity_ = other.capacity_;
        growBy_ = other.growBy_;
        other.length_ = 0;
        other.capacity_ = 0;
        other.NewBlock(0);
    }
    return *this;
}

bool CByteString::SetGrowBy(int32_t growBy) {
    if (growBy < 2)
        return false;
    // The block at hand keeps its size; the new value counts at once in the length and
    // keep-or-replace tests, and in the size of the next block.
    growBy_ = growBy;
    return true;
}

int32_t CByteString::SizeOf(std::string_view text) {
    constexpr size_t kMax = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    return text.size() > kMax ? std::numeric_limits<int32_t>::max()
                              : static_cast<int32_t>(text.size());
}

// Takes 64 bits so that a sum of two lengths arrives without wrapping. With growBy_ at 100 the
// longest accepted length is 2147483547, which keeps the addition in NewBlock within 32 bits.
bool CByteString::FitsWithSpare(int64_t length) const {
    return length >= 0 && length <= std::numeric_limits<int32_t>::max() - int64_t{growBy_};
}

// With capacity 1100 and growBy_ 100, lengths 900 to 1099 keep the block, while 899 and 1100 do
// not. For a small block the lower bound is negative, so only the upper one matters.
bool CByteString::KeepsBlockForAssign(int32_t length) const {
    return length < capacity_ && int64_t{length} >= int64_t{capacity_} - 2 * int64_t{growBy_};
}

// Allocates an uninitialised block for length bytes plus spare room; the caller fills it.
void CByteString::NewBlock(int32_t length) {
    capacity_ = length + growBy_;
    data_ = std::make_unique<char[]>(static_cast<size_t>(capacity_));
    data_[0] = '\0';
}

// Puts length bytes of text in place of the contents under the assign rule of the block.
void CByteString::ReplaceContents(const char* text, int32_t length) {
    if (KeepsBlockForAssign(length)) {
        if (length > 0)
            std::memmove(data_.get(), text, static_cast<size_t>(length));
    } else {
        // `text` may point into the old block, so that block is held until the end of this scope;
        // the branch above uses memmove for the same reason.
        std::unique_ptr<char[]> old = std::move(data_);
        NewBlock(length);
        if (length > 0)
            std::memcpy(data_.get(), text, static_cast<size_t>(length));
    }
    data_[length] = '\0';
    length_ = length;
}

bool CByteString::Assign(const char* text, int32_t length) {
    length = LengthOf(text, length);
    if (!FitsWithSpare(length))
        return false;
    ReplaceContents(text, length);
    return true;
}

bool CByteString::Append(const char* text, int32_t length) {
    length = LengthOf(text, length);
    if (length == 0)
        return true;
    int64_t newLength = int64_t{length_} + length;
    if (!FitsWithSpare(newLength))
        return false;
    int32_t total = static_cast<int32_t>(newLength);
    // Equality already needs a new block because the NUL takes a byte: with growBy_ 100, a block
    // of 150 holds 149 bytes, and a total of 150 moves to a block of 250.
    if (total >= capacity_) {
        std::unique_ptr<char[]> old = std::move(data_);
        NewBlock(total);
        std::memcpy(data_.get(), old.get(), static_cast<size_t>(length_));
        std::memcpy(data_.get() + length_, text, static_cast<size_t>(length));
    } else {
        std::memmove(data_.get() + length_, text, static_cast<size_t>(length));
    }
    data_[total] = '\0';
    length_ = total;
    return true;
}

bool CByteString::AppendByte(char byte) {
    return Append(&byte, 1);
}

bool CByteString::SetLength(int32_t length) {
    if (!FitsWithSpare(length))
        return false;
    if (length <= length_) {
        // The string is its own source here, so a deep cut also moves it to a smaller block.
        ReplaceContents(data_.get(), length);
        return true;
    }
    if (length >= capacity_) {
        std::unique_ptr<char[]> old = std::move(data_);
        NewBlock(length);
        std::memcpy(data_.get(), old.get(), static_cast<size_t>(length_));
    }
    // The extra byte is the closing NUL: going from length 3 to 5 clears the bytes at 3, 4 and 5.
    std::memset(data_.get() + length_, 0, static_cast<size_t>(length - length_) + 1);
    length_ = length;
    return true;
}

bool CByteString::Delete(int32_t position, int32_t count) {
    if (position < 0 || count <= 0 || int64_t{position} + count > length_)
        return false;
    int32_t newLength = length_ - count;
    // The same lower bound as for assigning: with capacity 1100 and growBy_ 100, deleting down to
    // 900 moves bytes in place, while 899 copies both remaining parts into a block of 999.
    if (int64_t{newLength} < int64_t{capacity_} - 2 * int64_t{growBy_}) {
        std::unique_ptr<char[]> old = std::move(data_);
        NewBlock(newLength);
        std::memcpy(data_.get(), old.get(), static_cast<size_t>(position));
        std::memcpy(data_.get() + position, old.get() + position + count,
                    static_cast<size_t>(newLength - position));
    } else {
        std::memmove(data_.get() + position, data_.get() + position + count,
                     static_cast<size_t>(newLength - position));
    }
    data_[newLength] = '\0';
    length_ = newLength;
    return true;
}

bool CByteString::Replace(int32_t position, int32_t count, const char* text, int32_t length) {
    if (position < 0 || count < 0 || int64_t{position} + count > length_)
        return false;
    length = LengthOf(text, length);
    int64_t newLength = int64_t{length_} - count + length;
    if (!FitsWithSpare(newLength))
        return false;
    // Built apart so that a source inside this string stays valid while it is copied.
    std::string result;
    result.reserve(static_cast<size_t>(newLength));
    result.append(data_.get(), static_cast<size_t>(position));
    if (length > 0)
        result.append(text, static_cast<size_t>(length));
    result.append(data_.get() + position + count, static_cast<size_t>(length_ - position - count));
    ReplaceContents(result.data(), static_cast<int32_t>(newLength));
    return true;
}

int32_t CByteString::ReverseFind(char byte, int32_t start) const {
    if (length_ == 0)
        return kNotFound;
    // A start past the end is pulled back to the last byte. A negative start other than kLastByte
    // skips the loop and finds nothing.
    if (start == kLastByte || start >= length_)
        start = length_ - 1;
    for (int32_t position = start; position >= 0; --position) {
        if (data_[position] == byte)
            return position;
    }
    return kNotFound;
}
