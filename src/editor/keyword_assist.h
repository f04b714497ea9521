#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

#include "editor/formula_assist.h"
#include "editor/formula_text.h"
#include "lang/hint_stack.h"

class CFormulaView;
class CKeywordList;
class CSignatureTip;
struct KeywordEntry;

// The editor's assistance: the keyword completion list opened with F1, the parameter hint that
// follows the calls around the caret, and the keyword help of F2. The view tells it about every
// key, edit and caret move through FormulaAssist.
class CKeywordAssist : public QObject, public FormulaAssist {
    Q_OBJECT

public:
    // The two popups are made hidden, as windows of `view`.
    explicit CKeywordAssist(CFormulaView* view);

    CKeywordList* List() const { return list; }
    CSignatureTip* Tip() const { return tip; }
    const HintStack& Stack() const { return stack; }

    // What F2 does with the word it found; by default it opens the keyword's help page.
    using KeywordHelp = std::function<void(const std::string& word)>;
    void SetKeywordHelp(KeywordHelp help) { keywordHelp = std::move(help); }

    // Places the list below the caret's cell, shows it and synchronises it with the word at the
    // caret; nothing happens while the caret's line is out of view.
    void OpenList();
    // Replaces the word at the caret by the selected keyword followed by `c` (0 for none) as one
    // undo step; false when nothing is selected or the keyword does not take `c`.
    bool Accept(char c);
    void HideHint();

    bool IsListOpen() const override;
    bool HandleFunctionKey(int qtKey) override;
    void HandleListKey(int qtKey) override;
    bool AcceptTypedChar(char c) override;
    void CharInserted(char c) override;
    void CaretOrTextChanged() override;
    void MousePressed() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideAll();
    const std::string& CaretLine() const;
    std::string HelpWord() const;
    void OpenHintAtCaret();
    void FollowHint();
    void ShowTip(const KeywordEntry& entry, TextPos anchor);
    QPoint ScreenCell(TextPos pos) const;

    CFormulaView* view;
    CKeywordList* list;
    CSignatureTip* tip;
    HintStack stack;
    KeywordHelp keywordHelp;
};
