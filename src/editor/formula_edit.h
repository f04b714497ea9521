#pragma once

#include <QFrame>
#include <string>
#include <string_view>

#include "editor/formula_painter.h"

class CFormulaView;
class CKeywordAssist;
class KeywordTable;

// The formula editor as the main window sees it: a white, sunken frame holding the formula view
// one pixel in from its left and top edges. The window gives it the keyword lists and the colours
// and reads and replaces the whole text.
class CFormulaEdit : public QFrame {
    Q_OBJECT

public:
    explicit CFormulaEdit(QWidget* parent = nullptr);

    CFormulaView* View() const { return view; }
    // The completion list, the parameter hint and the keyword help.
    CKeywordAssist* Assist() const { return assist; }

    // Replaces the text; caret and scroll positions go back to the start, the undo history stays.
    void SetText(const std::string& bytes);
    // The lines joined by LF, without a trailing LF.
    std::string GetText() const;

    void AddHeaderKeyword(std::string_view name);
    void AddCommonKeyword(std::string_view name);
    void SetSymbolChars(std::string_view symbols);
    // Feeds the lists from the keyword table: the header keywords (group 1), every other keyword,
    // and the table's symbol characters.
    void LoadKeywords(const KeywordTable& table);

    // The seven colour words; after changing them, RepaintAll shows them.
    TextColours& Colours();
    void SetColours(const TextColours& colours);
    void RepaintAll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CFormulaView* view;
    CKeywordAssist* assist;
};
