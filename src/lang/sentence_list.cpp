#include "lang/sentence_list.h"

#include <algorithm>

namespace {

constexpr int32_t kMinGrowth = 4;
constexpr int32_t kMaxGrowth = 1024;

} // namespace

void CSentenceList::Append(std::string_view text) {
    if (text.empty())
        return;
    if (Count() == capacity_)
        Grow();
    sentences_.push_back(std::make_unique<CSentence>(text));
    sentences_.back()->owner_ = this;
    if (indexValid_)
        index_[std::string()].push_back(Count() - 1);
}

void CSentenceList::Append(const char* begin, const char* end) {
    if (begin == nullptr || end <= begin)
        return;
    Append(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

void CSentenceList::RemoveAt(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    sentences_.erase(sentences_.begin() + index);
    indexValid_ = false;
}

void CSentenceList::RemoveWhere(const std::function<bool(const CSentence&)>& remove) {
    const std::size_t removed =
        std::erase_if(sentences_, [&](const std::unique_ptr<CSentence>& s) { return remove(*s); });
    if (removed > 0)
        indexValid_ = false;
}

// The array grows by the grow-by when one is set, else by size/8 within [4, 1024].
void CSentenceList::Grow() {
    int32_t growth = growBy_ > 0 ? growBy_ : std::clamp(Count() / 8, kMinGrowth, kMaxGrowth);
    capacity_ = Count() + growth;
    sentences_.reserve(static_cast<std::size_t>(capacity_));
}

const CSentenceList::NameIndex& CSentenceList::Index() const {
    if (!indexValid_) {
        index_.clear();
        for (int32_t i = 0; i < Count(); ++i)
            index_[At(i).name].push_back(i);
        indexValid_ = true;
    }
    return index_;
}

// Positions under one name are ascending, so the first of the wanted kind below the limit is
// the one a scan from the start would find.
template <typename Kind>
int32_t CSentenceList::FindFirst(std::string_view name, int32_t limit, Kind isKind) const {
    const NameIndex& index = Index();
    auto found = index.find(name);
    if (found == index.end())
        return -1;
    for (int32_t position : found->second) {
        if (position >= limit)
            break;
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
