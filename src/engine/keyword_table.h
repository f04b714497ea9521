#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The family that evaluates a call of a keyword; evaluation switches on it.
// ORDER KeywordGroup: the editor's group labels are indexed by these numbers.
enum KeywordGroup : int32_t {
    kGroupConstant = 0, // replaced by its number before a sentence is built
    kGroupHeader = 1,   // sentence header, never called
    kGroupBits = 2,
    kGroupNormal = 3, // normal and statistics functions
    kGroupString = 4, // computed by the front end before evaluation
    kGroupPoint = 5,
    kGroupVector = 6,
    kGroupMatrix = 7,
    kGroupVariable = 8,
    kGroupCondition = 9,
    kGroupOperator = 10,
    kGroupComplex = 11,
};

// Help topic of a keyword: codes 0..3 are sentence pages, 4..19 function pages.
enum HelpTopic : int32_t {
    kHelpNumbers = 0,
    kHelpOutputKeywords = 1,
    kHelpTextSentence = 2,
    kHelpDefineSentence = 3,
    kHelpBits = 4,
    kHelpCondition = 5,
    kHelpLogic = 6,
    kHelpNormal = 7,
    kHelpPoint = 8,
    kHelpStatistics = 9,
    kHelpString = 10,
    kHelpVectorMatrix = 11,
    kHelpComplex = 12,
    kHelpOperator = 13,
    kHelpSeries = 14,
    kHelpProduct = 15,
    kHelpLocus = 16,
    kHelpEquation = 17,
    kHelpIntegralArea = 18,
    kHelpIntegralCurve = 19,
};

// One keyword of the language. Text fields are nullptr when empty. maxArgs -1 means any number;
// only the normal family reads the two counts, the others check their arguments themselves.
struct KeywordEntry {
    const char* name;
    const char* returnText;
    KeywordGroup group;
    int32_t minArgs;
    int32_t maxArgs;
    const char* mainParams;
    const char* optionalParams;
    HelpTopic helpTopic;
};

inline constexpr int32_t kKeywordCount = 164;

// Characters the lexical checks treat as expression symbols.
inline constexpr const char kExpressionSymbolChars[] = " ()+-*/%,.^><=|";

// Label of a group in the editor's keyword list: groups 0..9 and the complex group by their name,
// the operators as "normal", anything else "unknown".
const char* KeywordGroupLabel(int32_t group);

// Every row of the language, in the order written (not the order of names).
extern const KeywordEntry g_keywordRows[kKeywordCount];

// The position of a row (one of the table's own) among all rows, 0 .. kKeywordCount - 1: the index
// of tables that the families keep per keyword, so that a call finds its member without comparing
// names.
inline int32_t KeywordRowIndex(const KeywordEntry& entry) {
    return static_cast<int32_t>(&entry - g_keywordRows);
}

// The name of every row, by row index, with its length at hand.
extern const std::array<std::string_view, kKeywordCount> g_keywordNames;

// The sorted index over all keyword rows. It is constant data, complete before any dynamic
// initialisation runs, so it may be used from other static initialisers. Every lookup compares
// names exactly, byte by byte and case-sensitively, by bisection over `entries`.
class KeywordTable {
public:
    const char* symbolChars;            // the symbol characters the editor colours
    const KeywordEntry* const* entries; // every row, ascending by name (unsigned bytes)
    int32_t count;

    const KeywordEntry* Find(std::string_view name) const;
    const KeywordEntry* FindRange(const char* begin, const char* end) const;
    bool IsKeyword(std::string_view name) const;
    bool IsHeader(std::string_view name) const;
    bool IsStringFunctionRange(const char* begin, const char* end) const;
    // The row of a callable keyword: constants and headers give nullptr.
    const KeywordEntry* FindFunction(std::string_view name) const;
    const KeywordEntry* FindFunctionRange(const char* begin, const char* end) const;

    // The first of the longest names in sorted order, and the longest group word ("condition"):
    // the column widths of the editor's keyword list.
    void LongestName(std::string& name, std::string& groupWord) const;

    // Index of the first entry that shares the longest possible leading part with the typed text;
    // -1 when the length is below 1 or no name begins with the typed first character.
    int32_t PrefixIndex(const char* typed, int32_t length) const;
};

extern const KeywordTable g_keywordTable;
