/*
 * Builds a hash table from sentence names to list positions in the constructor, which also notes
 * the earliest repeated name. Slots hold no text, so lookups compare against the names in the list
 * itself.
 */
#include "lang/name_table.h"

#include <bit>
#include <functional>
#include <string>

#include "lang/sentence_list.h"

CNameTable::CNameTable(const CSentenceList& list) : list_(list) {
    int32_t named = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
        named += list.At(i).name.empty() ? 0 : 1;
    // More than twice as many slots as names leaves some empty, which ends every probe. The power
    // of two lets the mask replace a modulo: 5 names give 12, rounded up to 16.
    slots_.resize(std::bit_ceil(static_cast<std::size_t>(named) * 2 + 2));
    mask_ = slots_.size() - 1;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::string& name = list.At(i).name;
        if (name.empty())
            continue;
        const std::size_t hash = std::hash<std::string_view>{}(name);
        Slot& slot = slots_[SlotOf(name, hash)];
        if (slot.position < 0) {
            // Names `a b b a` first record the pair (1, 2), then (0, 3), as position 0 is earlier.
            slot = {hash, i};
        } else if (repeatFirst_ < 0 || slot.position < repeatFirst_) {
            // Positions come in ascending order, so the first repetition of a name is kept.
            repeatFirst_ = slot.position;
            repeatSecond_ = i;
        }
    }
}

// The slot that holds the name, or the empty slot where it would go (linear probing).
std::size_t CNameTable::SlotOf(std::string_view name, std::size_t hash) const {
    for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
        const Slot& slot = slots_[at];
        if (slot.position < 0 || (slot.hash == hash && list_.At(slot.position).name == name))
            return at;
    }
}

int32_t CNameTable::Find(std::string_view name) const {
    if (name.empty())
        return -1;
    // A missing name ends at an empty slot, whose position is already -1.
    return slots_[SlotOf(name, std::hash<std::string_view>{}(name))].position;
}

bool CNameTable::FirstRepeat(int32_t& first, int32_t& second) const {
    first = repeatFirst_;
    second = repeatSecond_;
    return repeatFirst_ >= 0;
}
