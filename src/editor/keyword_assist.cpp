/*
 * Ties the completion list, the parameter hint and the keyword help to the editor's caret. Keys,
 * typed characters and caret changes arrive through the handler methods, which open, move or close
 * the two popups. Accepting an entry rewrites the word at the caret through the view and, after a
 * "(", opens the hint. The hint's calls are kept on a stack, which later caret moves consult to
 * decide what the tip shows.
 */
#include "editor/keyword_assist.h"

#include <QFocusEvent>

#include "editor/formula_view.h"
#include "editor/keyword_list.h"
#include "editor/signature_tip.h"
#include "engine/keyword_table.h"
#include "help/show_help.h"
#include "lang/completion_rules.h"
#include "lang/signature_rows.h"

CKeywordAssist::CKeywordAssist(CFormulaView* view)
    : QObject(view), view(view), list(new CKeywordList(view)), tip(new CSignatureTip(view)) {
    // The window is looked up when help is asked for, not now, so the view may still be moved into
    // another window.
    keywordHelp = [view](const std::string& word) { ShowKeywordHelp(view->window(), word); };
    connect(list, &CKeywordList::acceptRequested, this, [this] { Accept('\0'); });
    // The list has already hidden itself when it emits dismissed, which leaves just the hint to
    // close.
    connect(list, &CKeywordList::dismissed, this, &CKeywordAssist::HideHint);
    view->installEventFilter(this);
}

// The popups float above every window: they go when the editor loses the focus to another
// window or widget, or is hidden.
bool CKeywordAssist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view) {
        // A focus loss caused by a popup, such as a context menu, leaves the list and the hint
        // open.
        bool leaves = event->type() == QEvent::Hide ||
                      (event->type() == QEvent::FocusOut &&
                       static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason);
        if (leaves) {
            HideAll();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CKeywordAssist::HideAll() {
    if (list->IsShown()) {
        list->HideList();
    }
    HideHint();
}

const std::string& CKeywordAssist::CaretLine() const {
    const FormulaEditModel& model = view->Model();
    return model.Text().LineBytes(model.Caret().line);
}

QPoint CKeywordAssist::ScreenCell(TextPos pos) const {
    return view->viewport()->mapToGlobal(view->CellOf(pos));
}

// below the caret's cell; to the left of it when it would stick out on the right and fits there
void CKeywordAssist::OpenList() {
    TextPos caret = view->Model().Caret();
    QPoint cell = view->CellOf(caret);
    QWidget* viewport = view->viewport();
    if (cell.y() < 0 || cell.y() >= viewport->height()) {
        return;
    }
    int x = cell.x();
    // In a viewport 400 wide, a list 250 wide at x = 300 moves to 50. At x = 200 it would start at
    // -50, so it stays where it is and sticks out.
    if (x + list->width() > viewport->width() && x - list->width() >= 0) {
        x -= list->width();
    }
    bool wasShown = list->IsShown();
    list->ShowAt(viewport->mapToGlobal(QPoint(x, cell.y() + view->Metrics().lineHeight)));
    // CaretOrTextChanged runs this again while the list is open; the focus is set just on the
    // first showing.
    if (!wasShown) {
        view->setFocus(Qt::OtherFocusReason);
    }
    // This has to follow ShowAt, which clears the selection.
    WordSpan word = WordAtCaret(CaretLine(), caret.column);
    list->Synchronise(std::string_view(CaretLine()).substr(word.begin, word.end - word.begin));
}

bool CKeywordAssist::Accept(char c) {
    const KeywordEntry* entry = list->SelectedEntry();
    // A false return comes before any edit, so the text and the list stay as they were.
    if (!list->IsShown() || entry == nullptr || !AcceptsCharacter(*entry, c)) {
        return false;
    }
    TextPos caret = view->Model().Caret();
    WordSpan word = WordAtCaret(CaretLine(), caret.column);
    std::string completion = entry->name;
    if (c != '\0') {
        completion += c;
    }
    // Hidden before the edit, because CaretOrTextChanged would place and synchronise a list that
    // is still open again. With "si" typed and "sin" selected, a "(" replaces the word by "sin(".
    list->HideList();
    view->Select({caret.line, word.begin}, {caret.line, word.end});
    view->PasteText(completion);
    if (c == '(') {
        OpenHintAtCaret();
    }
    return true;
}

void CKeywordAssist::HideHint() {
    // The stack goes with the tip, so no old call is left to be followed when the next hint opens.
    tip->HideTip();
    stack.Clear();
}

bool CKeywordAssist::IsListOpen() const {
    return list->IsShown();
}

bool CKeywordAssist::HandleFunctionKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F1:
        // The key counts as handled even when the list is already open or a selection keeps it
        // from opening.
        if (!list->IsShown() && !view->Model().HasSelection()) {
            OpenList();
        }
        return true;
    case Qt::Key_F2:
        // Setting an empty function through SetKeywordHelp leaves F2 unhandled.
        if (!keywordHelp) {
            return false;
        }
        keywordHelp(HelpWord());
        return true;
    default:
        return false;
    }
}

// the selection when it lies in one line, else the identifier around the caret
std::string CKeywordAssist::HelpWord() const {
    const FormulaEditModel& model = view->Model();
    if (model.HasSelection() && model.SelectionStart().line == model.SelectionEnd().line) {
        return model.SelectedText();
    }
    WordSpan word = IdentifierAroundCaret(CaretLine(), model.Caret().column);
    return CaretLine().substr(word.begin, word.end - word.begin);
}

void CKeywordAssist::HandleListKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no entry selected, Accept does nothing and the list stays open.
        Accept('\0');
        break;
    case Qt::Key_Escape:
        HideAll();
        break;
    default:
        list->MoveSelection(qtKey);
        break;
    }
}

bool CKeywordAssist::AcceptTypedChar(char c) {
    return IsAcceptCharacter(c) && Accept(c);
}

void CKeywordAssist::CharInserted(char c) {
    if (c == '(') {
        OpenHintAtCaret();
    }
}

void CKeywordAssist::CaretOrTextChanged() {
    if (list->IsShown()) {
        // Reopening moves the open list to the caret and selects again by the word now there.
        OpenList();
    }
    if (tip->IsShown()) {
        FollowHint();
    }
}

void CKeywordAssist::MousePressed() {
    HideHint();
}

// A "(" after a keyword opens its hint at the caret. Keywords without parameters (constants and
// headers) have nothing to show.
void CKeywordAssist::OpenHintAtCaret() {
    TextPos caret = view->Model().Caret();
    std::optional<OpeningCall> call = FindOpeningCall(CaretLine(), caret.column);
    if (!call) {
        return;
    }
    const KeywordEntry* entry = g_keywordTable.Find(call->name);
    if (entry == nullptr || BuildSignatureRows(*entry).empty()) {
        return;
    }
    ShowTip(*entry, caret);
    // The tip first appears at the caret, but the stack records the column of the name, where
    // FollowHint shows the tip later. It keeps a pointer to the table entry, not a copy.
    stack.Push(caret.line, {call->nameColumn, entry});
}

void CKeywordAssist::FollowHint() {
    TextPos caret = view->Model().Caret();
    switch (stack.Follow(caret.line, caret.column, CaretLine())) {
    case HintFollow::Hide:
        tip->HideTip();
        break;
    case HintFollow::Keep:
        break;
    case HintFollow::ShowTop:
        // Relies on Follow answering ShowTop only while a call is left on the stack.
        ShowTip(*stack.Top()->entry, {caret.line, stack.Top()->nameColumn});
        break;
    }
}

void CKeywordAssist::ShowTip(const KeywordEntry& entry, TextPos anchor) {
    tip->ShowFor(entry, ScreenCell(anchor));
}
