#pragma once

#include <cstdint>
#include <string>

class CSentenceList;

// Names and defines, after the sentences are split and their names known to be unique.
//
// A define may use the names of the defines above it, a formula those of the formulas above it
// and of every define. Wherever a define's name stands as an identifier, its text is pasted in,
// exactly as it stands after its own expansion: no brackets are added. Identifiers are runs of
// word characters that start with a letter; digit-led runs ("2x") and strings are passed over.

// The text of one sentence may not grow beyond this by expansion, nor all of them together by
// more than kMaxExpansionGrowth: defines that use each other repeatedly multiply their text.
inline constexpr int32_t kMaxExpandedSentence = 16 * 1024 * 1024;
inline constexpr int64_t kMaxExpansionGrowth = 64 * 1024 * 1024;

// C001-06 for a define that uses a define below it, C001-09 for one that uses its own name (its
// expansion would never end), then C001-07 for a formula that uses a formula below it.
bool CheckNameOrder(const CSentenceList& list, std::string& error);

// Pastes the defines into the defines below them, in list order, then into every calculable
// sentence; C001-10 and C001-11 when the text grows past its bounds.
bool ExpandDefines(CSentenceList& list, std::string& error);
