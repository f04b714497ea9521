#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CSentenceList;

// Names and defines, after the sentences are split and their names known to be unique.
//
// A define may use the names of the defines above it, a formula those of the formulas above it
// and of every define. Wherever a define's name stands as an identifier, its text is pasted in,
// exactly as it stands after its own expansion: no brackets are added. Identifiers are runs of
// word characters that start with a letter; digit-led runs ("2x") and strings are passed over.

// No sentence may be longer than this once expanded, nor may expansion make all of them together
// longer by more than kMaxExpansionGrowth: defines that use each other repeatedly multiply their
// text, and the later stages hold a few copies of a sentence. The calculable sentences together
// may grow by kMaxFormulaGrowth only: every byte of theirs becomes a few hundred bytes of tree and
// costs about a microsecond, so a short text that multiplies its defines stays well under a
// second and a few hundred megabytes.
inline constexpr int32_t kMaxExpandedSentence = 16 * 1024 * 1024;
inline constexpr int64_t kMaxExpansionGrowth = int64_t{64} * 1024 * 1024;
inline constexpr int64_t kMaxFormulaGrowth = int64_t{1024} * 1024;

// C001-06 for a define that uses a define below it, C001-09 for one that uses its own name (its
// expansion would never end), then C001-07 for a formula that uses a formula below it.
bool CheckNameOrder(const CSentenceList& list, std::string& error);

// Pastes defines into sentences: first into each define, in list order, the defines above it,
// then into each calculable sentence every define. C001-10 and C001-11 when a text grows past
// its bounds.
class CDefineExpander {
public:
    explicit CDefineExpander(CSentenceList& list);

    bool HasDefines() const { return hasDefines_; }
    bool ExpandDefine(int32_t index, std::string& error);
    bool ExpandFormula(int32_t index, std::string& error);

private:
    bool Expand(int32_t index, int32_t limit, std::string& error);
    bool Grow(std::size_t length, std::size_t added, int32_t index, std::string& error);

    CSentenceList& list_;
    bool hasDefines_ = false;
    int64_t growth_ = 0;
    int64_t formulaGrowth_ = 0;
    std::string out_;
};
