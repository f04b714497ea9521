#pragma once

#include <optional>
#include <string_view>
#include <vector>

struct KeywordEntry;

// One call the parameter hint follows: where its name starts on the line, and its keyword.
struct HintCall {
    int nameColumn = 0;
    const KeywordEntry* entry = nullptr;

    bool operator==(const HintCall&) const = default;
};

// What the hint must do after the caret moved or the line changed.
enum class HintFollow {
    Hide,    // no open call is left
    Keep,    // the call shown is still the innermost open one
    ShowTop, // another call became the innermost: show the top of the stack
};

// The calls open around the caret on one line, innermost on top. It belongs to the line of the
// last call pushed; -1 while empty.
class HintStack {
public:
    int Line() const { return line; }
    bool Empty() const { return calls.empty(); }
    const std::vector<HintCall>& Calls() const { return calls; }
    const HintCall* Top() const { return calls.empty() ? nullptr : &calls.back(); }

    void Clear();
    // A call opened on `callLine`; calls of another line are dropped first.
    void Push(int callLine, HintCall call);
    // Drops the calls the caret has left: all of them on another line, those whose name is at or
    // right of the caret, and from the top those that are closed before the caret.
    HintFollow Follow(int caretLine, int caretColumn, std::string_view lineText);

private:
    int line = -1;
    std::vector<HintCall> calls;
};

// True when the call whose name starts at `nameColumn` is closed before `caretColumn`: from the
// name to the caret there are at least as many ")" as "(". Bytes between double quotes do not
// count (an unclosed quote ends the count), and "//" ends it.
bool IsCallClosed(std::string_view line, int nameColumn, int caretColumn);

// The name of a call just opened by the "(" before the caret: blanks and tabs between name and
// parenthesis are skipped. Nothing when the byte before the caret is no "(" or no name precedes it.
struct OpeningCall {
    int nameColumn;
    std::string_view name;
};
std::optional<OpeningCall> FindOpeningCall(std::string_view line, int caretColumn);
