/*
 * Stores header and name as copies, since callers then erase them from the body.
 */
#include "lang/sentence.h"

#include "lang/sentence_list.h"

CSentence::CSentence(std::string_view text) : body(text) {}

void CSentence::SetHeader(int32_t begin, int32_t end) {
    header = body.View(begin, end);
}

void CSentence::SetName(int32_t begin, int32_t end) {
    name = body.View(begin, end);
    // Null until CSentenceList::Append sets it.
    if (owner_ != nullptr)
        owner_->NamesChanged();
}
