// Keyboard, mouse, context menu and clipboard commands of the formula view.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "editor/editor_menu.h"
#include "editor/formula_assist.h"
#include "editor/formula_view.h"
#include "platform/clipboard_text.h"
#include "ui/icon_menu.h"

namespace {

// Keys the editor claims from window shortcuts. With the completion list open, the same set
// decides which otherwise unused keys are swallowed.
bool IsEditingKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// These are the letters HandleControlKey acts on. A command added there needs its key here as
// well, or a window shortcut on the same keys would win.
bool IsControlCommandKey(int key) {
    return key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V || key == Qt::Key_Z ||
           key == Qt::Key_Y;
}

// Typed codes that are inserted: 3 to 126, except the ones that arrive as keys.
bool IsInsertableCode(int code) {
    return code >= 3 && code <= 126 && code != 8 && code != 9 && code != 10 && code != 13;
}

// Text made only of CR and NUL counts as nothing, because PasteText would drop all of it.
bool ClipboardHasPastableText() {
    std::optional<std::string> text = GetClipboardText();
    return text && !WithoutCarriageReturns(*text).empty();
}

} // namespace

// Qt asks with ShortcutOverride before it fires a shortcut, and accepting it makes the key arrive
// as an ordinary key press instead. Tab is passed on directly, since the base class would use it
// to move the focus. Ctrl+Enter is neither editing nor typed here, so it goes to the base class.
bool CFormulaView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab is a character here, never a move to the next control
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    } else if (event->type() == QEvent::ShortcutOverride) {
        // the editor's own keys win over shortcuts of the window
        auto* key = static_cast<QKeyEvent*>(event);
        bool control = key->modifiers() & Qt::ControlModifier;
        bool alt = key->modifiers() & Qt::AltModifier;
        bool typed = !key->text().isEmpty() && key->key() != Qt::Key_Escape && !control && !alt;
        bool closesList = key->key() == Qt::Key_Escape && assist != nullptr && assist->IsListOpen();
        // Ctrl+Enter is the window's Calculate
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        bool editing = IsEditingKey(key->key()) && !(control && enter);
        if (!alt &&
            (editing || typed || closesList || (control && IsControlCommandKey(key->key())))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// The order of the tests decides who gets a key: an open list takes Escape first, then Alt
// combinations and Escape go back to the window, then come the function keys, the editing and
// movement keys, Ctrl commands and typed text. Ctrl is tested after movement, so Ctrl+Left moves
// like Left. An ignored event travels on to the parent widget.
void CFormulaView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Escape closes the completion list, and only when none is open belongs to the window
    if (key == Qt::Key_Escape && assist != nullptr && assist->IsListOpen()) {
        assist->HandleListKey(key);
        return;
    }
    // Alt combinations belong to the window's menus
    if ((modifiers & Qt::AltModifier) || key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_F1 || key == Qt::Key_F2) {
        if (assist == nullptr || !assist->HandleFunctionKey(key)) {
            event->ignore();
        }
        return;
    }
    bool listOpen = assist != nullptr && assist->IsListOpen();
    if (listOpen ? HandleListOpenKey(key)
                 : HandleEditingKey(key) || HandleMovementKey(key, modifiers & Qt::ShiftModifier)) {
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        if (!HandleControlKey(key)) {
            event->ignore();
        }
        return;
    }
    if (!HandleTypedText(event->text())) {
        event->ignore();
    }
}

// True means the key was consumed, even if the edit changed nothing. Tab goes through TypeChar, so
// the assist can take it as a character, while Enter goes straight to the model.
bool CFormulaView::HandleEditingKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        RunEdit([this] { return model.Backspace(); });
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        TypeChar('\t');
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunEdit([this] { return model.Enter(); });
        return true;
    case Qt::Key_Delete:
        RunEdit([this] { return model.DeleteForward(); });
        return true;
    default:
        return false;
    }
}

bool CFormulaView::HandleMovementKey(int key, bool extend) {
    TextPos caret = model.Caret();
    TextPos target;
    switch (key) {
    case Qt::Key_Home:
        target = model.HomeOfCaret();
        break;
    case Qt::Key_End:
        target = model.EndOfCaret();
        break;
    case Qt::Key_Left:
        target = model.LeftOfCaret();
        break;
    case Qt::Key_Right:
        target = model.RightOfCaret();
        break;
    case Qt::Key_Up:
        // On the first line Up aims at the caret's own position, and Down does so on the last; the
        // move still runs.
        target = caret.line > 0 ? model.OnLineKeepingColumn(caret.line - 1) : caret;
        break;
    case Qt::Key_Down:
        target = caret.line < model.Text().LineCount() - 1
                     ? model.OnLineKeepingColumn(caret.line + 1)
                     : caret;
        break;
    case Qt::Key_PageUp:
        target = PageUpTarget();
        break;
    case Qt::Key_PageDown:
        target = PageDownTarget();
        break;
    default:
        return false;
    }
    MoveCaretTo(target, extend);
    // Scrolling comes before ShowCaret, whose rectangle depends on the scroll position.
    ScrollCaretIntoView();
    ShowCaret();
    NotifyAssist();
    return true;
}

// to the top visible line first, then a page at a time
TextPos CFormulaView::PageUpTarget() const {
    int line = model.Caret().line;
    int first = FirstLine();
    int target = line > first ? first : line - std::max(VisibleLines(), 1);
    return model.OnLineKeepingColumn(std::max(target, 0));
}

// to the last fully visible line first, then a page at a time
TextPos CFormulaView::PageDownTarget() const {
    int line = model.Caret().line;
    int lastVisible = FirstLine() + std::max(VisibleLines(), 1) - 1;
    int target = line < lastVisible ? lastVisible : line + std::max(VisibleLines(), 1);
    return model.OnLineKeepingColumn(std::min(target, model.Text().LineCount() - 1));
}

// While the completion list is open only these keys act; the list takes its own.
bool CFormulaView::HandleListOpenKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return HandleEditingKey(key);
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Shift is ignored while the list is open, so these keys move the caret without extending
        // the selection.
        return HandleMovementKey(key, false);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
        assist->HandleListKey(key);
        return true;
    default:
        // Of the editing keys only Tab and Backtab get this far; true swallows them without
        // effect. For other keys false lets keyPressEvent go on to Ctrl commands and typed text,
        // so letters still reach the list through TypeChar.
        return IsEditingKey(key);
    }
}

bool CFormulaView::HandleControlKey(int key) {
    switch (key) {
    case Qt::Key_C:
        Copy();
        return true;
    case Qt::Key_X:
        Cut();
        return true;
    case Qt::Key_V:
        Paste();
        return true;
    case Qt::Key_Z:
        Undo();
        return true;
    case Qt::Key_Y:
        Redo();
        return true;
    default:
        return false;
    }
}

// One key event may carry several characters. Those outside the range are skipped, and if none was
// inserted the event is ignored: code 65 goes in, 233 does not. The range also makes the cast to
// char lossless.
bool CFormulaView::HandleTypedText(const QString& text) {
    bool used = false;
    for (QChar ch : text) {
        int code = ch.unicode();
        if (IsInsertableCode(code)) {
            TypeChar(static_cast<char>(code));
            used = true;
        }
    }
    return used;
}

void CFormulaView::TypeChar(char c) {
    // An open list is offered the character first, and if it takes it, nothing is inserted here.
    if (assist != nullptr && assist->IsListOpen() && assist->AcceptTypedChar(c)) {
        return;
    }
    RunEdit([this, c] { return model.InsertChar(c); });
    // By now RunEdit has told the assist about the changed text, so CharInserted comes after
    // CaretOrTextChanged.
    if (assist != nullptr) {
        assist->CharInserted(c);
    }
}

void CFormulaView::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave caret and selection alone, so a right click keeps the selection for the
    // menu's commands.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (assist != nullptr) {
        assist->MousePressed();
    }
    // The caret moves before the focus is taken, so gaining focus already shows it at the new
    // place.
    MoveCaretTo(HitTest(event->position().toPoint()), false);
    setFocus(Qt::MouseFocusReason);
    ShowCaret();
    NotifyAssist();
}

// dragging moves the selection's caret end; outside the view it scrolls by the overshoot
void CFormulaView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    QPoint point = event->position().toPoint();
    // Scrolls first, so that the hit test below sees the lines just brought in. With 20 rows of 16
    // pixels, y = 330 scrolls one line and is then held to 319, the last whole row. The lower
    // limit of 1 keeps the clamp bounds in order when not even one cell fits.
    ScrollByOvershoot(point);
    int right = std::max(VisibleColumns() * Metrics().charWidth, 1) - 1;
    int bottom = std::max(VisibleLines() * Metrics().lineHeight, 1) - 1;
    point = {std::clamp(point.x(), 0, right), std::clamp(point.y(), 0, bottom)};
    MoveCaretTo(HitTest(point), true);
    ShowCaret();
    NotifyAssist();
}

void CFormulaView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    TextPos oldStart = model.SelectionStart();
    TextPos oldEnd = model.SelectionEnd();
    EraseCaret();
    // The first click of the pair has already put the caret at the pointer, so no hit test is
    // needed.
    model.SelectWordAtCaret();
    RepaintSelectionChange(oldStart, oldEnd);
    ShowCaret();
    NotifyAssist();
}

// at the click point; from the keyboard's menu key, below the caret
void CFormulaView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        at = viewport()->mapToGlobal(CellOf(model.Caret()) + QPoint(0, Metrics().lineHeight));
    }
    // The items are set just before the menu opens, because selection, clipboard and history may
    // have changed since the last time. The popup's result goes straight to RunCommand, which does
    // nothing for an id it doesn't know.
    UpdateMenuItems();
    RunCommand(contextMenu->SubMenu(0)->TrackPopup(at));
}

void CFormulaView::UpdateMenuItems() {
    bool selection = model.HasSelection();
    contextMenu->EnableItem(EditorCommand::Cut, selection);
    contextMenu->EnableItem(EditorCommand::Copy, selection);
    contextMenu->EnableItem(EditorCommand::Paste, ClipboardHasPastableText());
    contextMenu->EnableItem(EditorCommand::Delete, selection);
    contextMenu->EnableItem(EditorCommand::Undo, model.History().CanUndo());
    contextMenu->EnableItem(EditorCommand::Redo, model.History().CanRedo());
    contextMenu->EnableItem(EditorCommand::SelectAll, true);
}

void CFormulaView::RunCommand(int commandId) {
    switch (commandId) {
    case EditorCommand::Cut:
        Cut();
        break;
    case EditorCommand::Copy:
        Copy();
        break;
    case EditorCommand::Paste:
        Paste();
        break;
    case EditorCommand::Delete:
        DeleteSelection();
        break;
    case EditorCommand::Undo:
        Undo();
        break;
    case EditorCommand::Redo:
        Redo();
        break;
    case EditorCommand::SelectAll:
        SelectAll();
        break;
    default:
        break;
    }
}

void CFormulaView::Copy() {
    // Without a selection the clipboard keeps what it holds.
    if (model.HasSelection()) {
        PutClipboardText(model.SelectedText());
    }
}

void CFormulaView::Cut() {
    if (model.HasSelection()) {
        // The text is copied before the deletion, which would leave nothing to copy.
        PutClipboardText(model.SelectedText());
        DeleteSelection();
    }
}

void CFormulaView::Paste() {
    if (std::optional<std::string> text = GetClipboardText()) {
        PasteText(*text);
    }
}

void CFormulaView::PasteText(const std::string& bytes) {
    // Cleaned before it reaches the model, since inserting into the store does not filter bytes.
    // Capturing the local by reference works because RunEdit calls the function before it returns.
    std::string clean = WithoutCarriageReturns(bytes);
    RunEdit([this, &clean] { return model.Paste(clean); });
}

void CFormulaView::DeleteSelection() {
    // Goes through RunEdit like undo and redo below, so with nothing to change there is no repaint
    // and no signal.
    RunEdit([this] { return model.DeleteSelection(); });
}

void CFormulaView::Undo() {
    RunEdit([this] { return model.Undo(); });
}

void CFormulaView::Redo() {
    RunEdit([this] { return model.Redo(); });
}

// the whole text selected; the caret stays where it is
void CFormulaView::SelectAll() {
    model.SelectAll();
    RepaintAll();
}

// Sets the selection without scrolling. The old ends and the old caret's area are taken before the
// model changes, so that the rows of both selections are repainted.
void CFormulaView::Select(TextPos from, TextPos to) {
    TextPos oldStart = model.SelectionStart();
    TextPos oldEnd = model.SelectionEnd();
    EraseCaret();
    model.Select(from, to);
    RepaintSelectionChange(oldStart, oldEnd);
    ShowCaret();
    NotifyAssist();
}
