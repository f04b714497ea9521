#include "lang/compact_text.h"

CompactText::CompactText(CompactText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
}

CompactText& CompactText::operator=(const CompactText& other) {
    if (this != &other)
        *this = other.View();
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
    if (this != &other) {
        Free();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    return *this;
}

// The new text may view this one's own bytes, so it is copied before the old block goes.
CompactText& CompactText::operator=(std::string_view text) {
    CompactText copy(text);
    return *this = std::move(copy);
}

void CompactText::Set(std::string_view text) {
    if (text.size() <= kInlineLength) {
        if (!text.empty())
            std::memcpy(bytes_, text.data(), text.size());
        bytes_[text.size()] = '\0';
        bytes_[kTagByte] = static_cast<char>(text.size());
        return;
    }
    // Sentence texts are shorter than the text buffer's limit, far below 4 GiB.
    const auto length = static_cast<uint32_t>(text.size());
    char* block = new char[length + 1];
    std::memcpy(block, text.data(), length);
    block[length] = '\0';
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + sizeof block, &length, sizeof length);
    bytes_[kTagByte] = static_cast<char>(kOnHeap);
}

void CompactText::Free() {
    if (OnHeap())
        delete[] HeapData();
    std::memset(bytes_, 0, sizeof bytes_);
}
