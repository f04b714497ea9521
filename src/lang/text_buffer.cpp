#include "lang/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kSpareBytes = 4096;

} // namespace

CTextBuffer::CTextBuffer() = default;

CTextBuffer::CTextBuffer(std::string_view text) { Assign(text); }

CTextBuffer::CTextBuffer(const CTextBuffer& other) { Assign(other.View()); }

CTextBuffer::CTextBuffer(CTextBuffer&& other) noexcept
    : data_(std::move(other.data_)), capacity_(other.capacity_), length_(other.length_) {
    other.capacity_ = 0;
    other.length_ = 0;
}

CTextBuffer& CTextBuffer::operator=(const CTextBuffer& other) {
    if (this != &other)
        Assign(other.View());
    return *this;
}

CTextBuffer& CTextBuffer::operator=(CTextBuffer&& other) noexcept {
    if (this != &other) {
        data_ = std::move(other.data_);
        capacity_ = other.capacity_;
        length_ = other.length_;
        other.capacity_ = 0;
        other.length_ = 0;
    }
    return *this;
}

CTextBuffer::~CTextBuffer() = default;

char* CTextBuffer::EnsureBlock() {
    if (!data_)
        Reserve(0);
    return data_.get();
}

// Makes room for `length` bytes plus the NUL; the text so far is kept.
bool CTextBuffer::Reserve(int64_t length) {
    if (length > kMaxLength)
        return false;
    if (data_ && length <= capacity_)
        return true;
    int64_t newCapacity = length + kSpareBytes;
    auto block = std::make_unique<char[]>(static_cast<std::size_t>(newCapacity) + 1);
    if (data_)
        std::memcpy(block.get(), data_.get(), static_cast<std::size_t>(length_) + 1);
    else
        block[0] = '\0';
    data_ = std::move(block);
    capacity_ = static_cast<int32_t>(newCapacity);
    return true;
}

bool CTextBuffer::Assign(std::string_view text) {
    return Replace(0, length_, text.data(), static_cast<int32_t>(std::min<size_t>(
                                                 text.size(), static_cast<std::size_t>(INT32_MAX))));
}

bool CTextBuffer::Replace(int32_t begin, int32_t end, std::string_view source) {
    if (source.size() > static_cast<std::size_t>(kMaxLength))
        return false;
    return Replace(begin, end, source.data(), static_cast<int32_t>(source.size()));
}

bool CTextBuffer::Replace(int32_t begin, int32_t end, const char* source, int32_t length) {
    begin = std::clamp(begin, 0, length_);
    end = std::clamp(end, begin, length_);
    length = std::max(length, 0);
    int64_t newLength = int64_t{length_} - (end - begin) + length;
    // The source may lie inside this text; keep it alive across a reallocation.
    std::unique_ptr<char[]> oldBlock;
    if (newLength > capacity_ || !data_) {
        if (newLength > kMaxLength)
            return false;
        oldBlock = std::move(data_);
        auto block = std::make_unique<char[]>(static_cast<std::size_t>(newLength + kSpareBytes) + 1);
        if (oldBlock) {
            std::memcpy(block.get(), oldBlock.get(), static_cast<std::size_t>(begin));
            std::memcpy(block.get() + begin + length, oldBlock.get() + end,
                        static_cast<std::size_t>(length_ - end));
        }
        if (length > 0)
            std::memcpy(block.get() + begin, source, static_cast<std::size_t>(length));
        data_ = std::move(block);
        capacity_ = static_cast<int32_t>(newLength + kSpareBytes);
    } else {
        char* text = data_.get();
        bool overlaps = source < text + capacity_ + 1 && source + length > text;
        if (overlaps) {
            // Copy the source first: moving the tail may overwrite it.
            std::string_view copySource(source, static_cast<std::size_t>(length));
            std::unique_ptr<char[]> copy = std::make_unique<char[]>(copySource.size() + 1);
            std::memcpy(copy.get(), copySource.data(), copySource.size());
            std::memmove(text + begin + length, text + end, static_cast<std::size_t>(length_ - end));
            std::memcpy(text + begin, copy.get(), copySource.size());
        } else {
            std::memmove(text + begin + length, text + end, static_cast<std::size_t>(length_ - end));
            if (length > 0)
                std::memcpy(text + begin, source, static_cast<std::size_t>(length));
        }
    }
    length_ = static_cast<int32_t>(newLength);
    data_[length_] = '\0';
    return true;
}

void CTextBuffer::Delete(int32_t begin, int32_t end) { Replace(begin, end, nullptr, 0); }

void CTextBuffer::RemoveSpaces() {
    if (!data_)
        return;
    char* text = data_.get();
    char* out = std::remove(text, text + length_, ' ');
    length_ = static_cast<int32_t>(out - text);
    text[length_] = '\0';
}

std::string_view CTextBuffer::View(int32_t begin, int32_t end) const {
    begin = std::clamp(begin, 0, length_);
    end = std::clamp(end, begin, length_);
    return {Data() + begin, static_cast<std::size_t>(end - begin)};
}
