/*
 * Keeps the parameter hint in step with the caret. A call found by its opening parenthesis can be
 * pushed with its name's column, and Follow later drops what the caret has left, counting
 * parentheses afresh in the current line text. The columns have meaning on one line only, so a
 * change of line empties the stack.
 */
#include "lang/hint_stack.h"

#include <algorithm>

#include "lang/char_class.h"

void HintStack::Clear() {
    calls.clear();
    line = -1;
}

void HintStack::Push(int callLine, HintCall call) {
    if (line != callLine) {
        calls.clear();
        line = callLine;
    }
    calls.push_back(call);
}

HintFollow HintStack::Follow(int caretLine, int caretColumn, std::string_view lineText) {
    if (caretLine != line) {
        Clear();
        return HintFollow::Hide;
    }
    // A copy, because the removals below change the vector; the last line compares it with the new
    // top.
    std::optional<HintCall> shown;
    if (!calls.empty()) {
        shown = calls.back();
    }
    std::erase_if(calls,
                  [caretColumn](const HintCall& call) { return call.nameColumn >= caretColumn; });
    // Stops at the first open call. In "sum(max(1),2" with the caret at column 10, max counts 1
    // and 1 and is popped, while sum counts 2 opened and 1 closed and stays, so the result is
    // ShowTop.
    while (!calls.empty() && IsCallClosed(lineText, calls.back().nameColumn, caretColumn)) {
        calls.pop_back();
    }
    if (calls.empty()) {
        Clear();
        return HintFollow::Hide;
    }
    return calls.back() == shown ? HintFollow::Keep : HintFollow::ShowTop;
}

// parentheses from the name to the caret, strings skipped, a comment ending the count
bool IsCallClosed(std::string_view line, int nameColumn, int caretColumn) {
    int end = std::min(caretColumn, static_cast<int>(line.size()));
    int opened = 0;
    int closed = 0;
    for (int i = std::max(nameColumn, 0); i < end; ++i) {
        char c = line[i];
        if (c == '"') {
            size_t quote = line.find('"', i + 1);
            // The string reaches the caret or is never closed, so the counts so far decide.
            if (quote == std::string_view::npos || static_cast<int>(quote) >= end) {
                break;
            }
            i = static_cast<int>(quote);
        } else if (c == '/' && i + 1 < end && line[i + 1] == '/') {
            break;
        } else if (c == '(') {
            ++opened;
        } else if (c == ')') {
            ++closed;
        }
    }
    // Equal counts include 0 and 0: a caret between the name and its "(" also ends the call.
    return closed >= opened;
}

// "(" before the caret, then back over blanks to the name that ends there
std::optional<OpeningCall> FindOpeningCall(std::string_view line, int caretColumn) {
    // The shortest match is one name byte and "(", hence column 2 at least.
    if (caretColumn < 2 || caretColumn > static_cast<int>(line.size()) ||
        line[caretColumn - 1] != '(') {
        return std::nullopt;
    }
    int end = caretColumn - 1;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
        --end;
    }
    int begin = end;
    while (begin > 0 && IsWordChar(line[begin - 1])) {
        --begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    // For "max (" and column 5 this is column 0 and "max". The name views the line's bytes and
    // must not outlive them.
    return OpeningCall{begin, line.substr(begin, end - begin)};
}
