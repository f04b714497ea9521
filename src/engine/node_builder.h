#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CFuncNode;
class CSentenceList;

// Builds the tree of sentence sentenceIndex (zero-based) from its body in function form: names,
// number literals, "(", ")" and ",". A bare name of an earlier calculable sentence of list takes
// that sentence's value. The first diagnostic is written into error and ends building; the
// nodes built before it stay in the tree. Building walks the text with an explicit stack and
// reads it once, so any nesting depth the text can hold builds in linear time.
void BuildRoot(CFuncNode& root, const CSentenceList& list, std::string_view body,
               int32_t sentenceIndex, std::string& error);
