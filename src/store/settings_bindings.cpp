/*
 * Ties settings variables to their stored form through pointers: flags to the bits of one mask,
 * words to numbered positions. Callers bind first, then apply defaults, read or write through the
 * binding. The variables are not owned and must outlive it.
 */
#include "store/settings_bindings.h"

bool FlagSet::Bind(bool& flag, bool defaultValue) {
    if (count_ >= kMaxFlags)
        return false;
    // Binding order is the stored format: a flag bound earlier than before shifts the bit of every
    // flag after it.
    flags_[static_cast<size_t>(count_)] = &flag;
    defaults_[static_cast<size_t>(count_)] = defaultValue;
    ++count_;
    return true;
}

void FlagSet::ApplyDefaults() {
    for (int bit = 0; bit < count_; ++bit)
        *flags_[static_cast<size_t>(bit)] = defaults_[static_cast<size_t>(bit)];
}

uint32_t FlagSet::Pack() const {
    uint32_t mask = 0;
    for (int bit = 0; bit < count_; ++bit) {
        // Flags true, false, true give bits 0 and 2, so the mask is 5.
        if (*flags_[static_cast<size_t>(bit)])
            mask |= uint32_t{1} << bit;
    }
    return mask;
}

void FlagSet::Unpack(uint32_t mask) {
    for (int bit = 0; bit < count_; ++bit)
        *flags_[static_cast<size_t>(bit)] = (mask >> bit) & 1U;
}

bool HexWordBinding::Bind(int position, uint32_t& word, uint32_t defaultValue) {
    if (position < 0 || position >= kWordCount)
        return false;
    words_[static_cast<size_t>(position)] = &word;
    defaults_[static_cast<size_t>(position)] = defaultValue;
    return true;
}

void HexWordBinding::ApplyDefaults() {
    for (int position = 0; position < kWordCount; ++position) {
        Set(position, defaults_[static_cast<size_t>(position)]);
    }
}

void HexWordBinding::Set(int position, uint32_t value) {
    if (position < 0 || position >= kWordCount)
        return;
    // An unbound position holds a null pointer.
    if (uint32_t* word = words_[static_cast<size_t>(position)])
        *word = value;
}

uint32_t HexWordBinding::Get(int position) const {
    if (position < 0 || position >= kWordCount)
        return 0;
    const uint32_t* word = words_[static_cast<size_t>(position)];
    return word ? *word : 0;
}
