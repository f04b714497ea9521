#pragma once

#include <string>
#include <string_view>

#include "editor/formula_text.h"
#include "editor/undo_history.h"

// What an edit changed, so that the view repaints just enough.
struct EditOutcome {
    enum class Kind {
        Nothing,    // the text is unchanged
        OneByte,    // one byte typed or removed inside `line`; `lineBefore` is the old line
        Line,       // only `line` changed
        Everything, // lines were added or removed, or a selection was replaced
    };

    Kind kind = Kind::Nothing;
    int line = 0;
    std::string lineBefore;
    char typed = 0;

    bool Changed() const { return kind != Kind::Nothing; }

    static EditOutcome OneByteIn(int line, std::string before, char typed = 0) {
        return {Kind::OneByte, line, std::move(before), typed};
    }
    static EditOutcome OnlyLine(int line) { return {Kind::Line, line, {}, 0}; }
    static EditOutcome WholeText() { return {Kind::Everything, 0, {}, 0}; }
};

// The editor's text with its caret, selection and undo history, and every editing primitive. It
// knows nothing of windows: the view turns keys and clicks into these calls and repaints after
// them.
//
// The selection has its own two ends (anchor and caret end); they follow the caret except after
// SelectAll, which spans the whole text and leaves the caret where it is.
class FormulaEditModel {
public:
    const FormulaText& Text() const { return text; }
    const UndoHistory& History() const { return history; }

    void SetText(std::string_view bytes);
    std::string GetText() const { return text.GetText(); }

    TextPos Caret() const { return caret; }
    int CaretDisplayColumn() const { return caretDisplayColumn; }
    TextPos Anchor() const { return anchor; }
    TextPos SelectionCaret() const { return selectionCaret; }
    bool HasSelection() const { return anchor != selectionCaret; }
    TextPos SelectionStart() const { return std::min(anchor, selectionCaret); }
    TextPos SelectionEnd() const { return std::max(anchor, selectionCaret); }
    std::string SelectedText() const;

    // Editing primitives; each collapses the selection onto the caret afterwards.
    EditOutcome InsertChar(char c);
    EditOutcome Backspace();
    EditOutcome DeleteForward();
    EditOutcome Enter();
    // Replaces the selection by `bytes` (already free of CRs) as one undo step.
    EditOutcome Paste(std::string_view bytes);
    // Removes the selection as one undo step (cut and the menu's Delete).
    EditOutcome DeleteSelection();
    EditOutcome Undo();
    EditOutcome Redo();

    // Caret targets of the movement keys.
    TextPos LeftOfCaret() const;
    TextPos RightOfCaret() const;
    TextPos HomeOfCaret() const { return {caret.line, 0}; }
    TextPos EndOfCaret() const { return {caret.line, text.LineLength(caret.line)}; }
    // Same display column as the caret on another line (clamped to the text).
    TextPos OnLineKeepingColumn(int line) const;

    // Moves the caret and the selection's caret end; without `extend` the anchor follows.
    void MoveCaret(TextPos to, bool extend);
    void CollapseSelection();
    void SelectAll();
    // Double-click rule: a run of name characters and dots, a single other character, or nothing
    // on a blank or at the line end.
    void SelectWordAtCaret();
    // Selects from `from` to `to`, the caret going to `to`.
    void Select(TextPos from, TextPos to);

private:
    // Removes the selection if any and returns its text; the caret goes to its start.
    std::string TakeSelection();
    // Takes `takeOut` away at `pos` (it must stand there) and puts `putIn` in its place.
    EditOutcome Replace(TextPos pos, const std::string& takeOut, const std::string& putIn);
    void PlaceCaret(TextPos pos);
    EditOutcome RemoveOneByte(TextPos at);
    EditOutcome JoinWithNextLine(int line);

    FormulaText text;
    UndoHistory history;
    TextPos caret;
    int caretDisplayColumn = 0;
    TextPos anchor;
    TextPos selectionCaret;
};
