#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CSentenceList;

// The sentence names of one list, for the name checks and the define expansion, which look a
// name up for every identifier of every sentence. One open-addressed table of positions keyed by
// the sentences' own name texts, so it must not outlive a change of the list or of a name.
class CNameTable {
public:
    explicit CNameTable(const CSentenceList& list);

    // Position of the first sentence that carries the name, or -1.
    int32_t Find(std::string_view name) const;

    // The earliest position whose name comes again, with the first position that repeats it;
    // false when every name is unique.
    bool FirstRepeat(int32_t& first, int32_t& second) const;

private:
    struct Slot {
        std::size_t hash = 0;
        int32_t position = -1; // -1: empty
    };

    std::size_t SlotOf(std::string_view name, std::size_t hash) const;

    const CSentenceList& list_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int32_t repeatFirst_ = -1;
    int32_t repeatSecond_ = -1;
};
