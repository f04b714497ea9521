#pragma once

#include <string>

class CSentenceList;

// The symbol group over the rewritten bodies of the calculable sentences: bytes the language
// does not know (C002-02), then bad sequences of brackets, commas and operator symbols such as
// "()", ",,", ",)" or a trailing "," (C002-05). Each check runs over all sentences before the
// next starts; the first diagnostic ends the group.
bool RunSymbolChecks(const CSentenceList& list, std::string& error);
