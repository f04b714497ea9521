#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "lang/sentence.h"

// The ordered sentences of one calculation; owns them. Sentence numbers in messages are 1-based
// positions in this list.
//
// The sentences stand in blocks that never move, one block for each growth of the capacity, so
// that appending allocates nothing per sentence and a sentence keeps its address while the list
// grows; an array of addresses gives their order. The slot of a removed sentence is reused.
//
// Names are looked up for every node of every sentence, so the list keeps an index from name to
// the ascending positions that carry it: an open-addressed table of the first position of each
// name, keyed by the sentences' own names, and a chain from each position to the next one of the
// same name. The index is rebuilt on the first lookup after a sentence was removed or renamed;
// lookups give exactly what a scan from position 0 would. A lookup tries the sentence after the
// one it found last before the table: a chained sentence names the sentence just before it.
class CSentenceList {
public:
    CSentenceList() = default;
    CSentenceList(const CSentenceList&) = delete;
    CSentenceList& operator=(const CSentenceList&) = delete;
    ~CSentenceList();

    // Appends a sentence made from the text; an empty text appends nothing.
    void Append(std::string_view text);
    void Append(const char* begin, const char* end);
    void RemoveAt(int32_t index);
    // Removes every sentence the predicate holds for, keeping the order of the others.
    void RemoveWhere(const std::function<bool(const CSentence&)>& remove);

    int32_t Count() const { return static_cast<int32_t>(order_.size()); }
    CSentence& At(int32_t index) { return *order_[static_cast<std::size_t>(index)]; }
    const CSentence& At(int32_t index) const { return *order_[static_cast<std::size_t>(index)]; }

    // Position of the first define (or calculable) sentence among 0..limit-1 whose name equals
    // `name` byte for byte; -1 when there is none.
    int32_t FindDefine(std::string_view name, int32_t limit) const;
    int32_t FindFormula(std::string_view name, int32_t limit) const;
    // The tree of the sentence FindFormula finds, or nullptr.
    CFuncNode* FormulaRoot(std::string_view name, int32_t limit);
    const CFuncNode* FormulaRoot(std::string_view name, int32_t limit) const;
    // The earliest position whose non-empty name comes again, with the first position that
    // repeats it; false when every name is unique.
    bool FirstRepeatedName(int32_t& first, int32_t& second) const;

    // Call after assigning a sentence's `name` directly (SetName calls it itself).
    void NamesChanged() { indexValid_ = false; }
    // Frees the name index, for a list that is looked up no more for a while; the next lookup
    // builds it again.
    void ReleaseNameIndex();

    // Room for sentences before the list must take a new block. Without a grow-by it doubles, to
    // at least 4 sentences.
    int32_t Capacity() const { return capacity_; }
    void SetGrowBy(int32_t growBy) { growBy_ = growBy; }

private:
    // Eight bytes, so that the table of a long list stays small enough for the caches.
    struct NameSlot {
        uint32_t tag = 0;   // the high half of the name's hash
        int32_t first = -1; // -1: empty
    };

    struct Block {
        CSentence* slots;
        int32_t size;
    };
    // What the slot of a removed sentence holds until a new sentence takes it.
    struct FreeSlot {
        FreeSlot* next;
    };

    void Grow();
    CSentence* NewSentence(std::string_view text);
    void Destroy(CSentence* sentence) noexcept;
    void BuildIndex() const;
    void IndexPosition(int32_t position, std::size_t hash) const;
    int32_t FirstOfName(std::string_view name) const;
    std::size_t SlotOf(std::string_view name, std::size_t hash) const;
    template <typename Kind>
    int32_t FindFirst(std::string_view name, int32_t limit, Kind isKind) const;

    std::vector<CSentence*> order_; // the sentences in list order
    std::vector<Block> blocks_;     // together capacity_ slots
    FreeSlot* freeSlots_ = nullptr; // the slots of removed sentences, linked through themselves
    int32_t usedInLastBlock_ = 0;   // slots of the last block handed out, free ones included
    int32_t capacity_ = 0;
    int32_t growBy_ = 0;
    mutable std::vector<NameSlot> slots_;       // a power of two, at most half full
    mutable std::vector<int32_t> nextSameName_; // per position; -1 ends a chain
    mutable std::vector<int32_t> lastSameName_; // per position: its chain's end if it starts one,
                                                // else -1
    mutable int32_t recentFirst_ = -1;          // the chain start found last
    mutable bool indexValid_ = false;
};
