#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A sentence text held as nested bracket groups for the operator rewriting.
//
// Every operand rule and every rewrite stays inside the innermost bracket pair around its
// operator: operands end at a bracket of that pair, and a bracketed operand is taken whole. So the
// text is kept as groups, one per bracket pair, each a list of units: a byte, or a child group
// standing for "(" + its units + ")". A rewrite then moves a few units of one group into a new
// child group instead of shifting the whole text, and a bracketed operand is one unit however
// long its text is.
using TextUnit = int32_t;

class CRewriteGroups {
public:
    // Units 0..255 are bytes. A bracket without a partner is kept as a unit of its own that no
    // rule treats as a bracket; from kFirstGroup up a unit names a child group.
    static constexpr TextUnit kLoneOpen = 256;
    static constexpr TextUnit kLoneClose = 257;
    static constexpr TextUnit kFirstGroup = 258;
    static constexpr int32_t kTopGroup = 0;

    // The groups of a text; group kTopGroup holds the whole text. The storage of the groups
    // before is kept for reuse: a stage rewrites many sentences one after another.
    void Assign(std::string_view text);

    std::vector<TextUnit>& Units(int32_t group) { return groups_[static_cast<std::size_t>(group)]; }
    // Adds an empty group and returns its number.
    int32_t AddGroup();

    // An empty unit list, and one handed back for reuse.
    std::vector<TextUnit> TakeList();
    void GiveBack(std::vector<TextUnit>&& units);

    // The text the groups stand for.
    void WriteText(std::string& text);

    static bool IsGroup(TextUnit unit) { return unit >= kFirstGroup; }
    static int32_t GroupOf(TextUnit unit) { return unit - kFirstGroup; }
    static TextUnit UnitOf(int32_t group) { return group + kFirstGroup; }
    static TextUnit ByteUnit(char c) { return static_cast<unsigned char>(c); }

private:
    std::vector<std::vector<TextUnit>> groups_; // the first groupCount_ are in use
    std::size_t groupCount_ = 0;
    std::vector<std::vector<TextUnit>> spareLists_;
    std::vector<bool> paired_;
    std::vector<int32_t> open_;
    struct WritePosition {
        int32_t group;
        std::size_t next;
    };
    std::vector<WritePosition> writeStack_;
};

// Unit classes, matching the byte classes of the language; a group is none of them.
bool IsWordUnit(TextUnit unit);
bool IsLetterUnit(TextUnit unit);
inline bool IsUnit(TextUnit unit, char c) {
    return unit == CRewriteGroups::ByteUnit(c);
}

// A range [begin, end) of the units of one group.
struct UnitRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Left operand of an operator whose units before it are `before` (the operator's own group up to
// it). The last non-blank unit must be a bracket group or a word byte: a group is taken with the
// word run before it (a function name, blanks between allowed); a word byte with its run of word
// bytes and points. False when there is no left operand.
bool FindLeftOperand(const std::vector<TextUnit>& before, UnitRange& operand);

// Right operand starting at `from`: blanks skipped, then optional signs and blanks, then a group,
// or a run of word bytes and points that, when the operand starts with a letter, takes a bracket
// group after it (a function call). False when there is no right operand.
bool FindRightOperand(const std::vector<TextUnit>& units, std::size_t from, UnitRange& operand);
