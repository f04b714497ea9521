#pragma once

#include <string>

class CSentenceList;

// The lexical group over the bodies of the calculable sentences, once the string functions are
// numbers: strings left over (C002-01), words side by side (C002-03), decimal points (C002-04)
// and number literals (C002-06). Each check runs over all sentences before the next starts; the
// first diagnostic ends the group. When all pass, every run of "+" and "-" (blanks between
// allowed) folds into one sign at its first position, the others becoming blanks: "-" for an odd
// count of "-", else "+".
bool RunLexicalChecks(CSentenceList& list, std::string& error);
