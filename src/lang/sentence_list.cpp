#include "lang/sentence_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr int32_t kMinCapacity = 4;

std::size_t NameHash(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

// The low bits of a hash choose the slot; the high half tells most other names apart without
// reading them.
uint32_t TagOf(std::size_t hash) {
    return static_cast<uint32_t>(static_cast<uint64_t>(hash) >> 32);
}

} // namespace

CSentenceList::~CSentenceList() {
    for (CSentence* sentence : order_)
        sentence->~CSentence();
    std::allocator<CSentence> allocator;
    for (const Block& block : blocks_)
        allocator.deallocate(block.slots, static_cast<std::size_t>(block.size));
}

void CSentenceList::Append(std::string_view text) {
    if (text.empty())
        return;
    if (Count() == capacity_)
        Grow();
    order_.push_back(NewSentence(text)); // the order has room for every slot
    order_.back()->owner_ = this;
    if (!indexValid_)
        return;
    // The table stays at most half full; past that the next lookup rebuilds it twice as large.
    if (static_cast<std::size_t>(Count()) * 2 + 2 > slots_.size()) {
        indexValid_ = false;
        return;
    }
    IndexPosition(Count() - 1, NameHash(order_.back()->name));
}

void CSentenceList::Append(const char* begin, const char* end) {
    if (begin == nullptr || end <= begin)
        return;
    Append(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

void CSentenceList::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    Destroy(order_[static_cast<std::size_t>(index)]);
    order_.erase(order_.begin() + index);
    indexValid_ = false;
}

void CSentenceList::RemoveWhere(const std::function<bool(const CSentence&)>& remove) {
    const std::size_t removed = std::erase_if(order_, [&](CSentence* sentence) {
        if (!remove(*sentence))
            return false;
        Destroy(sentence);
        return true;
    });
    if (removed > 0)
        indexValid_ = false;
}

// Every slot below the capacity holds a sentence, is free, or is one of the last block not handed
// out yet: the list grows only when all hold sentences. A sentence that runs out of memory while
// it is made leaves its slot free.
CSentence* CSentenceList::NewSentence(std::string_view text) {
    if (freeSlots_ == nullptr) {
        CSentence* sentence = new (blocks_.back().slots + usedInLastBlock_) CSentence(text);
        ++usedInLastBlock_;
        return sentence;
    }
    FreeSlot* slot = freeSlots_;
    FreeSlot* next = slot->next;
    try {
        CSentence* sentence = new (slot) CSentence(text);
        freeSlots_ = next;
        return sentence;
    } catch (...) {
        freeSlots_ = new (slot) FreeSlot{next};
        throw;
    }
}

// The slot joins the free ones without allocating, so that removing cannot fail.
void CSentenceList::Destroy(CSentence* sentence) noexcept {
    static_assert(sizeof(FreeSlot) <= sizeof(CSentence) && alignof(FreeSlot) <= alignof(CSentence));
    sentence->~CSentence();
    freeSlots_ = new (sentence) FreeSlot{freeSlots_};
}

// The capacity grows by the grow-by when one is set, else it doubles (to at least 4), so that
// appending a million sentences copies each address only a few times. The new slots come in one
// block.
void CSentenceList::Grow() {
    const int64_t doubled = std::max<int64_t>(int64_t{Count()} * 2, kMinCapacity);
    const int32_t grown = growBy_ > 0 ? Count() + growBy_
                                      : static_cast<int32_t>(std::min<int64_t>(doubled, INT32_MAX));
    const int32_t added = grown - capacity_;
    // A growth that runs out of memory leaves the list as it was.
    order_.reserve(static_cast<std::size_t>(grown));
    std::allocator<CSentence> allocator;
    CSentence* slots = allocator.allocate(static_cast<std::size_t>(added));
    try {
        blocks_.push_back({slots, added});
    } catch (...) {
        allocator.deallocate(slots, static_cast<std::size_t>(added));
        throw;
    }
    usedInLastBlock_ = 0;
    capacity_ = grown;
}

void CSentenceList::ReleaseNameIndex() {
    std::vector<NameSlot>().swap(slots_);
    std::vector<int32_t>().swap(nextSameName_);
    std::vector<int32_t>().swap(lastSameName_);
    indexValid_ = false;
}

// The slots are read in hash order, which for a long list misses the caches nearly every time;
// so the hash of a position a few ahead is taken early and its slot fetched while the positions
// before it are added.
void CSentenceList::BuildIndex() const {
    slots_.assign(std::bit_ceil(static_cast<std::size_t>(Count()) * 2 + 2), NameSlot());
    nextSameName_.clear();
    nextSameName_.reserve(static_cast<std::size_t>(Count())); // appends after a build are rare
    lastSameName_.clear();
    lastSameName_.reserve(static_cast<std::size_t>(Count()));
    constexpr int32_t kAhead = 16;
    std::array<std::size_t, kAhead> hashes{};
    const auto fetch = [&](int32_t position) {
        const std::size_t hash = NameHash(At(position).name);
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        hashes[static_cast<std::size_t>(position % kAhead)] = hash;
    };
    for (int32_t i = 0; i < std::min(kAhead, Count()); ++i)
        fetch(i);
    for (int32_t i = 0; i < Count(); ++i) {
        const std::size_t hash = hashes[static_cast<std::size_t>(i % kAhead)];
        if (i + kAhead < Count())
            fetch(i + kAhead);
        IndexPosition(i, hash);
    }
    indexValid_ = true;
}

// Adds the position, which follows every position already in the index, at the end of the chain
// of its name. Only a chain's first position keeps its chain's end; the others hold -1.
void CSentenceList::IndexPosition(int32_t position, std::size_t hash) const {
    const std::string_view name = At(position).name;
    NameSlot& slot = slots_[SlotOf(name, hash)];
    nextSameName_.push_back(-1);
    if (slot.first < 0) {
        lastSameName_.push_back(position);
        slot = {TagOf(hash), position};
        return;
    }
    lastSameName_.push_back(-1);
    int32_t& last = lastSameName_[static_cast<std::size_t>(slot.first)];
    nextSameName_[static_cast<std::size_t>(last)] = position;
    last = position;
}

// The slot that holds the name, or the empty slot where it would go (linear probing).
std::size_t CSentenceList::SlotOf(std::string_view name, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const uint32_t tag = TagOf(hash);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = slots_[at];
        if (slot.first < 0 || (slot.tag == tag && At(slot.first).name == name))
            return at;
    }
}

// A chained sentence names the sentence just before it, and a sentence often names one sentence
// twice: so the position that starts the chain found last, and the one after it, are tried before
// the table, whose slot is most likely not in the caches. A position starts the chain of its name
// when it keeps the chain's end.
int32_t CSentenceList::FirstOfName(std::string_view name) const {
    for (const int32_t hint : {recentFirst_ + 1, recentFirst_}) {
        if (hint >= 0 && hint < Count() && lastSameName_[static_cast<std::size_t>(hint)] >= 0 &&
            At(hint).name == name)
            return recentFirst_ = hint;
    }
    const int32_t first = slots_[SlotOf(name, NameHash(name))].first;
    if (first >= 0)
        recentFirst_ = first;
    return first;
}

// The chain of a name is ascending, so the first of the wanted kind below the limit is the one a
// scan from the start would find.
template <typename Kind>
int32_t CSentenceList::FindFirst(std::string_view name, int32_t limit, Kind isKind) const {
    if (!indexValid_)
        BuildIndex();
    for (int32_t position = FirstOfName(name); position >= 0 && position < limit;
         position = nextSameName_[static_cast<std::size_t>(position)]) {
        if (isKind(At(position)))
            return position;
    }
    return -1;
}

int32_t CSentenceList::FindDefine(std::string_view name, int32_t limit) const {
    return FindFirst(name, limit, [](const CSentence& s) { return s.IsDefine(); });
}

int32_t CSentenceList::FindFormula(std::string_view name, int32_t limit) const {
    return FindFirst(name, limit, [](const CSentence& s) { return s.IsCalculable(); });
}

CFuncNode* CSentenceList::FormulaRoot(std::string_view name, int32_t limit) {
    const int32_t found = FindFormula(name, limit);
    return found < 0 ? nullptr : &At(found).root;
}

const CFuncNode* CSentenceList::FormulaRoot(std::string_view name, int32_t limit) const {
    const int32_t found = FindFormula(name, limit);
    return found < 0 ? nullptr : &At(found).root;
}

// The first position with a successor in its chain starts a chain: a later member of a chain
// has an earlier one with a successor too.
bool CSentenceList::FirstRepeatedName(int32_t& first, int32_t& second) const {
    if (!indexValid_)
        BuildIndex();
    for (int32_t i = 0; i < Count(); ++i) {
        const int32_t next = nextSameName_[static_cast<std::size_t>(i)];
        if (next >= 0 && !At(i).name.empty()) {
            first = i;
            second = next;
            return true;
        }
    }
    return false;
}
