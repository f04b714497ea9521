/*
 * Carries out every edit on the text and keeps caret, selection and undo history in step with it.
 * An edit first takes out the selection, then changes the text, pushes one record of position,
 * removed bytes and inserted bytes, and places the caret. Undo and redo run such a record backward
 * or forward through Replace. The returned EditOutcome tells the caller how much to repaint.
 * Positions count bytes, while the caret's display column is kept beside them for moves between
 * lines.
 */
#include "editor/formula_edit_model.h"

#include <algorithm>

#include "lang/syntax_scanner.h"

namespace {

bool BelongsToWord(unsigned char c) {
    return IsNameChar(c) || c == '.';
}

} // namespace

void FormulaEditModel::SetText(std::string_view bytes) {
    text.SetText(bytes);
    // The history is not cleared, so older records may no longer fit; Replace checks for that.
    PlaceCaret({0, 0});
}

std::string FormulaEditModel::SelectedText() const {
    return text.TextBetween(anchor, selectionCaret);
}

// Pushes no undo record: the caller must put the returned bytes into its own, so that replacing a
// selection is undone in one step.
std::string FormulaEditModel::TakeSelection() {
    if (!HasSelection()) {
        return {};
    }
    TextPos start = SelectionStart();
    std::string removed = SelectedText();
    text.Remove(anchor, selectionCaret);
    PlaceCaret(start);
    return removed;
}

// Does not clamp: pos must be valid in the text as it is now, so call this after the text has
// changed.
void FormulaEditModel::PlaceCaret(TextPos pos) {
    caret = pos;
    caretDisplayColumn = DisplayColumnOf(text.LineBytes(pos.line), pos.column);
    anchor = selectionCaret = pos;
}

// insert character c: over the selection, one record per keystroke
EditOutcome FormulaEditModel::InsertChar(char c) {
    // Read first, because TakeSelection collapses the selection.
    bool replacing = HasSelection();
    std::string removed = TakeSelection();
    // Copies the line before the insert, since lineBefore must hold the old bytes. With a
    // selection replaced, other lines may have changed too, and this outcome is dropped for
    // WholeText.
    EditOutcome outcome = EditOutcome::OneByteIn(caret.line, text.LineBytes(caret.line), c);
    TextPos at = caret;
    text.Insert(at, std::string_view(&c, 1));
    history.Push({at, std::move(removed), std::string(1, c)});
    PlaceCaret({at.line, at.column + 1});
    if (replacing) {
        return EditOutcome::WholeText();
    }
    return outcome;
}

EditOutcome FormulaEditModel::Backspace() {
    if (HasSelection()) {
        return DeleteSelection();
    }
    if (caret.column > 0) {
        return RemoveOneByte({caret.line, caret.column - 1});
    }
    if (caret.line > 0) {
        // At column 0 the byte to the left is the LF of the line above.
        return JoinWithNextLine(caret.line - 1);
    }
    return {};
}

EditOutcome FormulaEditModel::DeleteForward() {
    if (HasSelection()) {
        return DeleteSelection();
    }
    if (caret.column < text.LineLength(caret.line)) {
        return RemoveOneByte(caret);
    }
    if (caret.line < text.LineCount() - 1) {
        return JoinWithNextLine(caret.line);
    }
    return {};
}

EditOutcome FormulaEditModel::RemoveOneByte(TextPos at) {
    EditOutcome outcome = EditOutcome::OneByteIn(at.line, text.LineBytes(at.line));
    std::string removed = text.LineBytes(at.line).substr(at.column, 1);
    text.Remove(at, {at.line, at.column + 1});
    history.Push({at, std::move(removed), {}});
    PlaceCaret(at);
    return outcome;
}

// The LF is recorded as removed at the end of the upper line: joining "ab" and "cd" stores "\n" at
// column 2, and undo splits the line there again.
EditOutcome FormulaEditModel::JoinWithNextLine(int line) {
    TextPos end{line, text.LineLength(line)};
    text.Remove(end, {line + 1, 0});
    history.Push({end, "\n", {}});
    PlaceCaret(end);
    return EditOutcome::WholeText();
}

EditOutcome FormulaEditModel::Enter() {
    std::string removed = TakeSelection();
    TextPos at = caret;
    text.Insert(at, "\n");
    history.Push({at, std::move(removed), "\n"});
    PlaceCaret({at.line + 1, 0});
    return EditOutcome::WholeText();
}

EditOutcome FormulaEditModel::Paste(std::string_view bytes) {
    // Leaves before TakeSelection, so an empty paste does not delete the selection.
    if (bytes.empty()) {
        return {};
    }
    std::string removed = TakeSelection();
    TextPos at = caret;
    TextPos end = text.Insert(at, bytes);
    history.Push({at, std::move(removed), std::string(bytes)});
    PlaceCaret(end);
    return EditOutcome::WholeText();
}

EditOutcome FormulaEditModel::DeleteSelection() {
    if (!HasSelection()) {
        return {};
    }
    TextPos start = SelectionStart();
    std::string removed = TakeSelection();
    history.Push({start, std::move(removed), {}});
    return EditOutcome::WholeText();
}

// undo: take the inserted text out again and put the removed text back
EditOutcome FormulaEditModel::Undo() {
    if (!history.CanUndo()) {
        return {};
    }
    const UndoRecord& record = history.UndoTarget();
    EditOutcome outcome = Replace(record.pos, record.insertedText, record.removedText);
    // The cursor moves only when the text did; a record that does not fit stays the next one to
    // undo.
    if (outcome.Changed()) {
        history.StepBack();
    }
    return outcome;
}

// redo: the opposite of undo on the record above the cursor
EditOutcome FormulaEditModel::Redo() {
    if (!history.CanRedo()) {
        return {};
    }
    const UndoRecord& record = history.RedoTarget();
    EditOutcome outcome = Replace(record.pos, record.removedText, record.insertedText);
    if (outcome.Changed()) {
        history.StepForward();
    }
    return outcome;
}

EditOutcome FormulaEditModel::Replace(TextPos pos, const std::string& takeOut,
                                      const std::string& putIn) {
    // the record must still fit the text exactly, or nothing is touched
    if (!text.IsValid(pos) || !text.TextStandsAt(pos, takeOut)) {
        return {};
    }
    if (!takeOut.empty()) {
        text.Remove(pos, PositionAfter(pos, takeOut));
    }
    // The caret ends after the text put in. If "x" was typed over "ab" at column 3, undo takes out
    // "x", puts back "ab" and leaves the caret at column 5.
    TextPos end = putIn.empty() ? pos : text.Insert(pos, putIn);
    PlaceCaret(end);
    bool linesChanged =
        takeOut.find('\n') != std::string::npos || putIn.find('\n') != std::string::npos;
    if (linesChanged) {
        return EditOutcome::WholeText();
    }
    return EditOutcome::OnlyLine(pos.line);
}

TextPos FormulaEditModel::LeftOfCaret() const {
    if (caret.column > 0) {
        return {caret.line, caret.column - 1};
    }
    if (caret.line > 0) {
        return {caret.line - 1, text.LineLength(caret.line - 1)};
    }
    return caret;
}

TextPos FormulaEditModel::RightOfCaret() const {
    if (caret.column < text.LineLength(caret.line)) {
        return {caret.line, caret.column + 1};
    }
    if (caret.line < text.LineCount() - 1) {
        return {caret.line + 1, 0};
    }
    return caret;
}

TextPos FormulaEditModel::OnLineKeepingColumn(int line) const {
    line = std::clamp(line, 0, text.LineCount() - 1);
    // Matches display columns, not byte columns, because a tab is one byte but can span several
    // columns.
    return {line, ColumnNearest(text.LineBytes(line), caretDisplayColumn)};
}

void FormulaEditModel::MoveCaret(TextPos to, bool extend) {
    to = text.Clamp(to);
    caret = to;
    caretDisplayColumn = DisplayColumnOf(text.LineBytes(to.line), to.column);
    selectionCaret = to;
    if (!extend) {
        anchor = to;
    }
}

void FormulaEditModel::CollapseSelection() {
    // Uses caret, not selectionCaret: after SelectAll the two can differ.
    anchor = selectionCaret = caret;
}

void FormulaEditModel::SelectAll() {
    anchor = {0, 0};
    selectionCaret = text.End();
}

void FormulaEditModel::SelectWordAtCaret() {
    const std::string& line = text.LineBytes(caret.line);
    int column = caret.column;
    // At the line end there is no byte under the caret to look at.
    if (column >= static_cast<int>(line.size())) {
        CollapseSelection();
        return;
    }
    auto at = [&line](int i) { return static_cast<unsigned char>(line[i]); };
    unsigned char c = at(column);
    if (c == ' ' || c == '\t') {
        CollapseSelection();
        return;
    }
    int from = column;
    int to = column + 1;
    // The run also grows over dots: from the b in "a.b + 1" it covers columns 0 to 3. Any other
    // character stays selected alone.
    if (IsNameChar(c)) {
        while (from > 0 && BelongsToWord(at(from - 1))) {
            --from;
        }
        while (to < static_cast<int>(line.size()) && BelongsToWord(at(to))) {
            ++to;
        }
    }
    Select({caret.line, from}, {caret.line, to});
}

void FormulaEditModel::Select(TextPos from, TextPos to) {
    // Must come first, as it sets the anchor to `to` as well.
    MoveCaret(to, false);
    anchor = text.Clamp(from);
}
