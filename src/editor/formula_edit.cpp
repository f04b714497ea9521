/*
 * Joins the formula view and the keyword assist in one white frame and passes the window's calls
 * on to the view. Text, vocabulary and colours are reached through the view; the frame keeps no
 * copy of them. The view must exist before the assist, which is built on it, and only then can the
 * view be given the assist.
 */
#include "editor/formula_edit.h"

#include <QResizeEvent>

#include "editor/formula_view.h"
#include "editor/keyword_assist.h"
#include "engine/keyword_table.h"

CFormulaEdit::CFormulaEdit(QWidget* parent)
    : QFrame(parent), view(new CFormulaView(this)), assist(new CKeywordAssist(view)) {
    view->SetAssist(assist);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Giving the frame the focus puts it in the view, where typing goes.
    setFocusProxy(view);
}

void CFormulaEdit::SetText(const std::string& bytes) {
    view->SetText(bytes);
}

std::string CFormulaEdit::GetText() const {
    return view->GetText();
}

void CFormulaEdit::AddHeaderKeyword(std::string_view name) {
    view->Vocabulary().AddHeaderKeyword(name);
}

void CFormulaEdit::AddCommonKeyword(std::string_view name) {
    view->Vocabulary().AddCommonKeyword(name);
}

void CFormulaEdit::SetSymbolChars(std::string_view symbols) {
    view->Vocabulary().SetSymbolChars(symbols);
}

void CFormulaEdit::LoadKeywords(const KeywordTable& table) {
    for (int32_t i = 0; i < table.count; ++i) {
        const KeywordEntry& entry = *table.entries[i];
        if (entry.group == kGroupHeader) {
            AddHeaderKeyword(entry.name);
        } else {
            AddCommonKeyword(entry.name);
        }
    }
    SetSymbolChars(table.symbolChars);
}

TextColours& CFormulaEdit::Colours() {
    return view->Colours();
}

void CFormulaEdit::SetColours(const TextColours& colours) {
    view->Colours() = colours;
    // Writing through Colours() alone repaints nothing.
    RepaintAll();
}

void CFormulaEdit::RepaintAll() {
    view->RepaintAll();
}

// The view fills the frame from one pixel inside its top-left corner; it keeps its first visible
// line and column when the editor is resized.
void CFormulaEdit::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // contentsRect leaves out the frame's border, so the view does not cover it.
    view->setGeometry(contentsRect().adjusted(1, 1, 0, 0));
}
