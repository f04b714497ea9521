#include "lang/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "compat/std_compat.h"

namespace {

// Room added when a text must grow: most later rewrites then move bytes inside the block.
constexpr int32_t kSpareBytes = 4096;
// A fresh text gets only a little room: a run holds one buffer per sentence, and most sentences
// are never rewritten far beyond their first length.
constexpr int32_t kFirstSpareBytes = 32;

} // namespace

CTextBuffer::CTextBuffer() = default;

CTextBuffer::CTextBuffer(std::string_view text) {
    Assign(text);
}

CTextBuffer::CTextBuffer(const CTextBuffer& other) {
    Assign(other.View());
}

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
        Replace(0, 0, nullptr, 0);
    return data_.get();
}

bool CTextBuffer::Assign(std::string_view text) {
    return Replace(0, length_, text);
}

bool CTextBuffer::Reset(std::string_view text) {
    const bool fits = text.size() <= static_cast<std::size_t>(capacity_) &&
                      static_cast<std::size_t>(capacity_) - text.size() <=
                          static_cast<std::size_t>(kFirstSpareBytes);
    if (data_ && fits)
        return Assign(text);
    *this = CTextBuffer(text); // empty when the text is too long, as a fresh one would be
    return static_cast<std::size_t>(length_) == text.size();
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
    const int64_t newLength = int64_t{length_} - (end - begin) + length;
    if (newLength > kMaxLength)
        return false;
    if (!data_ || newLength > capacity_) {
        MoveToNewBlock(begin, end, source, length, static_cast<int32_t>(newLength));
    } else if (Holds(source, length)) {
        // Moving the tail could overwrite a source inside this text: copy it first.
        const std::string copy(source, static_cast<std::size_t>(length));
        ReplaceInBlock(begin, end, copy.data(), length);
    } else {
        ReplaceInBlock(begin, end, source, length);
    }
    length_ = static_cast<int32_t>(newLength);
    data_[length_] = '\0';
    return true;
}

bool CTextBuffer::Holds(const char* source, int32_t length) const {
    if (!data_ || length == 0)
        return false;
    std::less<const char*> before;
    const char* block = data_.get();
    return !before(source, block) && before(source, block + capacity_ + 1);
}

// Builds the new text in a fresh block of the new length plus spare room (a little for the first
// block, more for a text that grows). The old block lives until the copy is done, so the source
// may lie inside it.
void CTextBuffer::MoveToNewBlock(int32_t begin, int32_t end, const char* source, int32_t length,
                                 int32_t newLength) {
    const int32_t spare = data_ ? kSpareBytes : kFirstSpareBytes;
    const int32_t capacity =
        static_cast<int32_t>(std::min<int64_t>(int64_t{newLength} + spare, kMaxLength));
    auto block = compat::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity) + 1);
    if (data_) {
        std::memcpy(block.get(), data_.get(), static_cast<std::size_t>(begin));
        std::memcpy(block.get() + begin + length, data_.get() + end,
                    static_cast<std::size_t>(length_ - end));
    }
    if (length > 0 && source != nullptr)
        std::memcpy(block.get() + begin, source, static_cast<std::size_t>(length));
    data_ = std::move(block);
    capacity_ = capacity;
}

void CTextBuffer::ReplaceInBlock(int32_t begin, int32_t end, const char* source, int32_t length) {
    char* text = data_.get();
    std::memmove(text + begin + length, text + end, static_cast<std::size_t>(length_ - end));
    if (length > 0 && source != nullptr)
        std::memcpy(text + begin, source, static_cast<std::size_t>(length));
}

void CTextBuffer::Delete(int32_t begin, int32_t end) {
    Replace(begin, end, nullptr, 0);
}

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
