/*
 * Splits a text into nested unit lists, one per bracket pair, finds operands inside one such list,
 * and turns the lists back into text. Assign fills the groups, the rewriting then edits them
 * through Units, AddGroup and the spare lists, and WriteText walks them from the top group. The
 * operand searches look at a single list and take a child group as one unit, so they need no
 * bracket matching of their own.
 */
#include "lang/operator_rewrite_groups.h"

#include "lang/char_class.h"

namespace {

bool IsBlankUnit(TextUnit unit) {
    return IsUnit(unit, ' ');
}

} // namespace

bool IsWordUnit(TextUnit unit) {
    // The range test must come before the cast: group 97 is unit 355, which would shrink to the
    // byte `c`.
    return unit < 256 && IsWordChar(static_cast<char>(unit));
}

bool IsLetterUnit(TextUnit unit) {
    return unit < 256 && IsLetter(static_cast<char>(unit));
}

// Which brackets have a partner: one pass with a stack of open positions.
void FindPairs(std::string_view text, std::vector<bool>& paired, std::vector<int32_t>& open) {
    // In `(a))(` positions 0 and 2 become a pair; the `)` at 3 finds the stack empty and the `(`
    // at 4 is never closed, so both stay unpaired.
    paired.assign(text.size(), false);
    open.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') {
            open.push_back(static_cast<int32_t>(i));
        } else if (text[i] == ')' && !open.empty()) {
            paired[static_cast<std::size_t>(open.back())] = true;
            paired[i] = true;
            open.pop_back();
        }
    }
}

void CRewriteGroups::Assign(std::string_view text) {
    FindPairs(text, paired_, open_);
    groupCount_ = 0;
    AddGroup();
    // The position stack of FindPairs is reused here as a stack of group numbers. The top group
    // stays at its bottom, since only a `)` whose `(` pushed a group pops. `2*(a+b)` gives the top
    // group `2`, `*`, 259 and group 1 `a`, `+`, `b`.
    open_.assign(1, kTopGroup);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' && paired_[i]) {
            const int32_t child = AddGroup();
            // The parent's list is looked up after AddGroup, not before: adding a group may
            // reallocate groups_ and leave earlier references from Units dangling.
            Units(open_.back()).push_back(UnitOf(child));
            open_.push_back(child);
        } else if (c == ')' && paired_[i]) {
            open_.pop_back();
        } else if (c == '(' || c == ')') {
            Units(open_.back()).push_back(c == '(' ? kLoneOpen : kLoneClose);
        } else {
            Units(open_.back()).push_back(ByteUnit(c));
        }
    }
}

int32_t CRewriteGroups::AddGroup() {
    if (groupCount_ == groups_.size())
        groups_.emplace_back();
    // A reused group still holds the units of an earlier text; clearing drops them but keeps the
    // storage.
    groups_[groupCount_].clear();
    return static_cast<int32_t>(groupCount_++);
}

std::vector<TextUnit> CRewriteGroups::TakeList() {
    if (spareLists_.empty())
        return {};
    std::vector<TextUnit> units = std::move(spareLists_.back());
    spareLists_.pop_back();
    return units;
}

void CRewriteGroups::GiveBack(std::vector<TextUnit>&& units) {
    // A list without storage would save no allocation later, so it is not kept.
    if (units.capacity() == 0)
        return;
    units.clear();
    spareLists_.push_back(std::move(units));
}

// Written with an explicit stack, kept from one text to the next: groups nest as deep as the
// text's brackets do.
void CRewriteGroups::WriteText(std::string& text) {
    text.clear();
    std::vector<WritePosition>& stack = writeStack_;
    stack.assign(1, {kTopGroup, 0});
    while (!stack.empty()) {
        WritePosition& at = stack.back();
        const std::vector<TextUnit>& units = groups_[static_cast<std::size_t>(at.group)];
        if (at.next == units.size()) {
            stack.pop_back();
            // The top group has no brackets of its own, so nothing is written when the stack runs
            // empty.
            if (!stack.empty())
                text += ')';
            continue;
        }
        // The position moves past the child before the child is pushed, so the parent resumes
        // behind it. The push may also move the stack's storage, after which `at` must not be
        // used.
        const TextUnit unit = units[at.next++];
        if (IsGroup(unit)) {
            text += '(';
            stack.push_back({GroupOf(unit), 0});
        } else if (unit == kLoneOpen || unit == kLoneClose) {
            text += unit == kLoneOpen ? '(' : ')';
        } else {
            text += static_cast<char>(unit);
        }
    }
}

// left operand: ")" goes back to its "(" and the function name before it; otherwise the run of
// word characters and points that ends the text before the operator
bool FindLeftOperand(const std::vector<TextUnit>& before, UnitRange& operand) {
    std::size_t end = before.size();
    while (end > 0 && IsBlankUnit(before[end - 1]))
        --end;
    if (end == 0)
        return false;
    const TextUnit last = before[end - 1];
    std::size_t begin = end - 1;
    if (CRewriteGroups::IsGroup(last)) {
        std::size_t name = begin;
        while (name > 0 && IsBlankUnit(before[name - 1]))
            --name;
        // Without a word before it the group alone is the operand. With `x + f (...)` the group is
        // unit 6, the name walk reaches `f` at 4, and the operand is [4, 7).
        if (name > 0 && IsWordUnit(before[name - 1])) {
            while (name > 0 && IsWordUnit(before[name - 1]))
                --name;
            begin = name;
        }
    } else if (IsWordUnit(last)) {
        while (begin > 0 && (IsWordUnit(before[begin - 1]) || IsUnit(before[begin - 1], '.')))
            --begin;
    } else {
        return false;
    }
    // Blanks behind the operand are outside the range; RewriteFactorial, which keeps them, copies
    // to the end of its list instead.
    operand = {begin, end};
    return true;
}

// right operand: signs, then "(" to its ")", or a word with points and, after a letter, a call
bool FindRightOperand(const std::vector<TextUnit>& units, std::size_t from, UnitRange& operand) {
    const std::size_t size = units.size();
    std::size_t start = from;
    while (start < size && IsBlankUnit(units[start]))
        ++start;
    // The range begins at the signs, not behind them, so they travel with the operand and are left
    // for the unary passes. Signs and blanks with nothing after them are no operand.
    std::size_t end = start;
    while (end < size &&
           (IsBlankUnit(units[end]) || IsUnit(units[end], '+') || IsUnit(units[end], '-')))
        ++end;
    if (end == size)
        return false;
    if (CRewriteGroups::IsGroup(units[end])) {
        operand = {start, end + 1};
        return true;
    }
    if (!IsWordUnit(units[end]))
        return false;
    while (end < size && (IsWordUnit(units[end]) || IsUnit(units[end], '.')))
        ++end;
    if (IsLetterUnit(units[start])) {
        // A separate index looks past the blanks, so they join the operand only if a group
        // follows: `f (...)` is taken whole, while `f ` ends right after the name.
        std::size_t call = end;
        while (call < size && IsBlankUnit(units[call]))
            ++call;
        if (call < size && CRewriteGroups::IsGroup(units[call]))
            end = call + 1;
    }
    operand = {start, end};
    return true;
}
