#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/diagnostic_marks.h"

#include "editor/formula_edit_model.h"
#include "editor/formula_painter.h"
#include "lang/syntax_scanner.h"

class CIconMenu;
class FormulaAssist;
class QHelpEvent;

// The editing surface of the formula editor: draws the coloured lines, the selection and the
// caret, turns keys and mouse actions into edits, scrolls, and offers the clipboard commands in its
// context menu. Screen positions come from the font's character width and line height only.
class CFormulaView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CFormulaView(QWidget* parent = nullptr);
    ~CFormulaView() override;

    void SetText(const std::string& bytes);
    std::string GetText() const { return model.GetText(); }
    const FormulaEditModel& Model() const { return model; }

    SyntaxVocabulary& Vocabulary() { return vocabulary; }
    TextColours& Colours() { return colours; }
    void RepaintAll();

    const EditorFontMetrics& Metrics() const { return metrics; }
    int FirstLine() const;
    int FirstColumn() const;
    // Whole lines and columns that fit in the view.
    int VisibleLines() const;
    int VisibleColumns() const;
    // Top-left pixel of a text position's cell in the view.
    QPoint CellOf(TextPos pos) const;
    // The text position nearest to a point of the view.
    TextPos HitTest(const QPoint& point) const;
    // Both scroll ranges recomputed and both positions back to 0.
    void ResetScroll();

    void SetAssist(FormulaAssist* assist) { this->assist = assist; }
    CIconMenu* ContextMenu() const { return contextMenu; }
    bool IsCaretDrawn() const { return focused && caretOn; }

    // The commands of the context menu and of the Ctrl keys.
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelection();
    void Undo();
    void Redo();
    void SelectAll();
    // Replaces the selection by `bytes` (CRs dropped) as one undo step.
    void PasteText(const std::string& bytes);
    void Select(TextPos from, TextPos to);
    // Selects and scrolls the selection's end, then its start, into view.
    void SelectAndShow(TextPos from, TextPos to);

    // The stretches whose calculation ended in a diagnostic, underlined over the colours.
    void SetDiagnosticMarks(std::vector<DiagnosticMark> marks);
    const std::vector<DiagnosticMark>& DiagnosticMarks() const { return marks; }
    const DiagnosticMark* MarkAtPoint(const QPoint& point) const;
    // The bracket at the caret (just before it, else just after it) and its partner.
    const std::optional<std::pair<TextPos, TextPos>>& BracketMatch() const { return bracketMatch; }
    // Enables the context menu's items for the current state.
    void UpdateMenuItems();
    void RunCommand(int commandId);

signals:
    // The text changed, by an edit or by SetText.
    void textEdited();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // keys
    bool HandleEditingKey(int key);
    bool HandleMovementKey(int key, bool extend);
    bool HandleListOpenKey(int key);
    bool HandleControlKey(int key);
    bool HandleTypedText(const QString& text);
    void TypeChar(char c);
    TextPos PageUpTarget() const;
    TextPos PageDownTarget() const;
    // scrolling
    void UpdateVerticalRange();
    void UpdateHorizontalRange();
    void UpdateRangesAfterEdit();
    void ScrollCaretIntoView();
    void ScrollCaretIntoViewAfterEdit();
    void ScrollByOvershoot(const QPoint& point);
    // repainting
    // Runs one editing primitive and repaints what it changed.
    void RunEdit(const std::function<EditOutcome()>& edit);
    void MoveCaretTo(TextPos to, bool extend);
    void RepaintRows(int fromLine, int toLine);
    void RepaintRowFrom(int line, int x);
    void RepaintSelectionChange(TextPos oldStart, TextPos oldEnd);
    void PaintSelection(QPainter& painter, int fromLine, int toLine);
    // marks and the bracket pair, formula_view_marks.cpp
    void PaintMarks(QPainter& painter, int fromLine, int toLine) const;
    void PaintBracketMatch(QPainter& painter) const;
    void UpdateBracketMatch();
    bool ShowMarkToolTip(QHelpEvent* help);
    // caret
    QRect CaretStrip() const;
    void ShowCaret();
    void EraseCaret();
    void NotifyAssist();

    FormulaEditModel model;
    SyntaxVocabulary vocabulary;
    TextColours colours = kDefaultSyntaxColours;
    EditorFontMetrics metrics;
    FormulaAssist* assist = nullptr;
    CIconMenu* contextMenu = nullptr;
    QBasicTimer blinkTimer;
    int blinkTicks = 0;
    bool caretOn = false;
    bool focused = false;
    int rangeLineCount = -1;
    int rangeLineWidth = -1;
    std::vector<DiagnosticMark> marks;
    std::optional<std::pair<TextPos, TextPos>> bracketMatch;
};
