/*
 * Shows the text model in a scrolling viewport and keeps the screen in step with it. The scroll
 * bars count lines and columns, not pixels, and a position becomes a pixel by subtracting the
 * bar's value and multiplying by the cell size. An edit runs through one function that applies it
 * to the model, queues the changed area for repainting, adjusts the scroll ranges, brings the
 * caret into view and tells the assist. Repaints are only queued, so areas that depend on the old
 * caret or selection have to be worked out before the model changes.
 */
#include "editor/formula_view.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>

#include "editor/editor_menu.h"
#include "editor/formula_assist.h"
#include "ui/icon_menu.h"

namespace {

// Five ticks of 100 ms make the caret change between shown and hidden every 500 ms.
constexpr int kBlinkIntervalMs = 100;
constexpr int kTicksPerBlink = 5;
// the vertical range reaches this many lines past the text, the horizontal one this many columns
constexpr int kExtraLines = 5;
constexpr int kExtraColumns = 36;

// A range [0, maximum] seen a page at a time: the position goes up to maximum - page + 1.
void SetRange(QScrollBar* bar, int maximum, int page) {
    // With 40 lines, 5 extra and a page of 20, the last position is 45 - 20 + 1 = 26. When all
    // fits in a page, the range is 0 to 0.
    bar->setSingleStep(1);
    bar->setPageStep(std::max(page, 1));
    bar->setRange(0, std::max(0, maximum - page + 1));
}

// Whole steps a coordinate lies outside [0, limit), rounded away from zero.
int Overshoot(int coordinate, int limit, int step) {
    // With a step of 16, -1 and -16 both give -1, and -17 gives -2. At the other end the limit
    // itself is already outside, so it gives 1, and 16 pixels further gives 2.
    if (coordinate < 0) {
        return -((-coordinate + step - 1) / step);
    }
    if (coordinate >= limit) {
        return (coordinate - limit) / step + 1;
    }
    return 0;
}

} // namespace

CFormulaView::CFormulaView(QWidget* parent)
    : QAbstractScrollArea(parent), metrics(EditorFontMetrics::FromSystemFont()) {
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    contextMenu = CIconMenu::FromTemplate(this, EditorMenuTemplate(), true);
    contextMenu->AddIcons(EditorMenuIcons());

    blinkTimer.start(kBlinkIntervalMs, this);
    ResetScroll();
}

CFormulaView::~CFormulaView() = default;

void CFormulaView::SetText(const std::string& bytes) {
    model.SetText(bytes);
    // The scroll position is reset before the caret is shown, since the caret's rectangle is
    // computed from it.
    ResetScroll();
    ShowCaret();
    NotifyAssist();
    emit textEdited();
}

void CFormulaView::RepaintAll() {
    viewport()->update();
}

int CFormulaView::FirstLine() const {
    return verticalScrollBar()->value();
}
int CFormulaView::FirstColumn() const {
    return horizontalScrollBar()->value();
}
int CFormulaView::VisibleLines() const {
    return viewport()->height() / metrics.lineHeight;
}
int CFormulaView::VisibleColumns() const {
    return viewport()->width() / metrics.charWidth;
}

QPoint CFormulaView::CellOf(TextPos pos) const {
    int column = DisplayColumnOf(model.Text().LineBytes(pos.line), pos.column);
    return {(column - FirstColumn()) * metrics.charWidth,
            (pos.line - FirstLine()) * metrics.lineHeight};
}

// line from y, then the byte whose display span holds x, by its nearer side
TextPos CFormulaView::HitTest(const QPoint& point) const {
    const FormulaText& text = model.Text();
    // Points above the first line or below the last are held to those lines. For the column, x =
    // 20 with cells 8 wide and first column 3 gives 2.5 + 3 = 5.5, the middle of a cell; the
    // fraction is kept so that the nearer side can be chosen.
    int line = std::clamp(point.y() / metrics.lineHeight + FirstLine(), 0, text.LineCount() - 1);
    double position = double(point.x()) / metrics.charWidth + FirstColumn();
    return {line, ColumnNearest(text.LineBytes(line), position)};
}

void CFormulaView::ResetScroll() {
    // Ranges come first, because a bar limits its value to its current range.
    UpdateVerticalRange();
    UpdateHorizontalRange();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    RepaintAll();
}

void CFormulaView::UpdateVerticalRange() {
    // The count is remembered so that UpdateRangesAfterEdit can tell whether this bar needs new
    // limits; the width below serves the other bar in the same way.
    rangeLineCount = model.Text().LineCount();
    SetRange(verticalScrollBar(), rangeLineCount + kExtraLines, VisibleLines());
}

void CFormulaView::UpdateHorizontalRange() {
    rangeLineWidth = model.Text().MaxLineWidth();
    SetRange(horizontalScrollBar(), rangeLineWidth + kExtraColumns, VisibleColumns());
}

// after an edit only the bar whose input changed is updated
void CFormulaView::UpdateRangesAfterEdit() {
    if (model.Text().LineCount() != rangeLineCount) {
        UpdateVerticalRange();
    }
    if (model.Text().MaxLineWidth() != rangeLineWidth) {
        UpdateHorizontalRange();
    }
}

// The pages follow the view's size; the first visible line and column stay (as far as the new
// ranges allow).
void CFormulaView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateVerticalRange();
    UpdateHorizontalRange();
}

void CFormulaView::scrollContentsBy(int dx, int dy) {
    // The deltas arrive in the bars' units, columns and lines, and are turned into pixels here.
    // The existing picture is shifted, and only the uncovered strip needs painting.
    viewport()->scroll(dx * metrics.charWidth, dy * metrics.lineHeight);
}

// caret line to the top when above the view, to the bottom when below; columns by jumps
void CFormulaView::ScrollCaretIntoView() {
    TextPos caret = model.Caret();
    int first = FirstLine();
    int page = std::max(VisibleLines(), 1);
    if (caret.line < first) {
        verticalScrollBar()->setValue(caret.line);
    } else if (caret.line > first + page - 1) {
        verticalScrollBar()->setValue(caret.line - page + 1);
    }
    int column = model.CaretDisplayColumn();
    int left = FirstColumn();
    int width = VisibleColumns();
    if (column < left) {
        // Going left keeps up to 20 columns visible before the caret: column 50 puts column 30 at
        // the left edge.
        horizontalScrollBar()->setValue(std::max(0, column - 20));
    } else if (column > left + width + 1) {
        int maximum = model.Text().MaxLineWidth() + kExtraColumns;
        // Going right leaves room after the caret: at column 100 in a view of 80 the left edge
        // becomes 100 - 80 + 37 = 57, so the caret stands 43 cells in.
        horizontalScrollBar()->setValue(std::min(column - width + kExtraColumns + 1, maximum));
    }
}

// An edit moves the view only as far as it takes to show the caret cell whole.
void CFormulaView::ScrollCaretIntoViewAfterEdit() {
    TextPos caret = model.Caret();
    int page = std::max(VisibleLines(), 1);
    int first = FirstLine();
    if (caret.line < first) {
        verticalScrollBar()->setValue(caret.line);
    } else if (caret.line > first + page - 1) {
        verticalScrollBar()->setValue(caret.line - page + 1);
    }
    int column = model.CaretDisplayColumn();
    int width = std::max(VisibleColumns(), 1);
    int left = FirstColumn();
    if (column < left) {
        horizontalScrollBar()->setValue(column);
    } else if (column > left + width - 1) {
        // The caret lands in the last whole column: column 80 in a view of 80 moves the left edge
        // to 1.
        horizontalScrollBar()->setValue(column - width + 1);
    }
}

void CFormulaView::ScrollByOvershoot(const QPoint& point) {
    // The limits are whole cells, so a pointer over a partly visible last row or column already
    // counts as outside.
    int lines = Overshoot(point.y(), VisibleLines() * metrics.lineHeight, metrics.lineHeight);
    int columns = Overshoot(point.x(), VisibleColumns() * metrics.charWidth, metrics.charWidth);
    if (lines != 0) {
        verticalScrollBar()->setValue(FirstLine() + lines);
    }
    if (columns != 0) {
        horizontalScrollBar()->setValue(FirstColumn() + columns);
    }
}

void CFormulaView::RunEdit(const std::function<EditOutcome()>& edit) {
    // The old caret's area has to be taken before the edit, as it is computed from the model's
    // caret. An edit that changes nothing ends without repainting, notifying the assist or
    // emitting the signal.
    QRect oldCaret = CaretStrip();
    EditOutcome outcome = edit();
    if (!outcome.Changed()) {
        return;
    }
    viewport()->update(oldCaret);
    switch (outcome.kind) {
    case EditOutcome::Kind::OneByte:
        if (outcome.typed == ':') {
            // a colon can turn the word before it into a header keyword
            RepaintRows(outcome.line, outcome.line);
        } else {
            int column =
                RepaintColumnAfterEdit(outcome.lineBefore, model.Text().LineBytes(outcome.line));
            // An edit may start left of the visible columns, which would give a negative x; the
            // repaint then starts at the view's edge.
            RepaintRowFrom(outcome.line, std::max(0, (column - FirstColumn()) * metrics.charWidth));
        }
        break;
    case EditOutcome::Kind::Line:
        RepaintRows(outcome.line, outcome.line);
        break;
    case EditOutcome::Kind::Everything:
    case EditOutcome::Kind::Nothing:
        RepaintAll();
        break;
    }
    // Ranges are renewed before scrolling, since the caret may now be on a line or column that the
    // old range could not reach.
    UpdateRangesAfterEdit();
    const QPoint viewBefore(FirstColumn(), FirstLine());
    ScrollCaretIntoViewAfterEdit();
    // The areas queued above were computed for the earlier scroll position, so a moved view is
    // repainted whole.
    if (QPoint(FirstColumn(), FirstLine()) != viewBefore) {
        RepaintAll();
    }
    ShowCaret();
    NotifyAssist();
    emit textEdited();
}

void CFormulaView::MoveCaretTo(TextPos to, bool extend) {
    TextPos oldStart = model.SelectionStart();
    TextPos oldEnd = model.SelectionEnd();
    // Must come before the move, while the model still knows the old caret. The new caret is not
    // drawn here: callers go on with ShowCaret and NotifyAssist, after scrolling if they scroll.
    EraseCaret();
    model.MoveCaret(to, extend);
    RepaintSelectionChange(oldStart, oldEnd);
}

void CFormulaView::RepaintSelectionChange(TextPos oldStart, TextPos oldEnd) {
    bool hadSelection = oldStart != oldEnd;
    if (hadSelection || model.HasSelection()) {
        int from = hadSelection ? oldStart.line : model.SelectionStart().line;
        int to = hadSelection ? oldEnd.line : model.SelectionEnd().line;
        if (model.HasSelection()) {
            from = std::min(from, model.SelectionStart().line);
            to = std::max(to, model.SelectionEnd().line);
        }
        RepaintRows(from, to);
    }
}

void CFormulaView::RepaintRows(int fromLine, int toLine) {
    int top = (fromLine - FirstLine()) * metrics.lineHeight;
    int height = (toLine - fromLine + 1) * metrics.lineHeight;
    viewport()->update(QRect(0, top, viewport()->width(), height).intersected(viewport()->rect()));
}

void CFormulaView::RepaintRowFrom(int line, int x) {
    int top = (line - FirstLine()) * metrics.lineHeight;
    QRect row(x, top, viewport()->width() - x, metrics.lineHeight);
    viewport()->update(row.intersected(viewport()->rect()));
}

QRect CFormulaView::CaretStrip() const {
    QPoint cell = CellOf(model.Caret());
    return {cell.x(), cell.y(), 2, metrics.lineHeight};
}

// drawn at once, and the blink starts over so that the caret stays visible while typing
void CFormulaView::ShowCaret() {
    caretOn = true;
    blinkTicks = 0;
    viewport()->update(CaretStrip());
}

void CFormulaView::EraseCaret() {
    // Nothing is wiped here. The area is queued, and the paint that follows draws the caret only
    // where the model and the blink state then put it.
    viewport()->update(CaretStrip());
}

void CFormulaView::NotifyAssist() {
    // The bracket pair is found anew even when no assist is set, because painting uses it too.
    UpdateBracketMatch();
    if (assist != nullptr) {
        assist->CaretOrTextChanged();
    }
}

void CFormulaView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blinkTimer.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // The phase keeps running without focus, but only a focused view repaints for it.
    if (++blinkTicks >= kTicksPerBlink) {
        blinkTicks = 0;
        caretOn = !caretOn;
        if (focused) {
            viewport()->update(CaretStrip());
        }
    }
}

void CFormulaView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    focused = true;
    ShowCaret();
}

// A popup menu takes the keyboard only for its own time: the selection is kept for its command.
void CFormulaView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // The view still counts as focused here, so the caret goes on blinking behind the popup.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    TextPos oldStart = model.SelectionStart();
    TextPos oldEnd = model.SelectionEnd();
    model.CollapseSelection();
    RepaintSelectionChange(oldStart, oldEnd);
    EraseCaret();
    // The queued caret area is painted after this, so the caret is left out and disappears.
    focused = false;
}

void CFormulaView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const FormulaText& text = model.Text();
    int first = FirstLine();
    int fromLine = first + area.top() / metrics.lineHeight;
    int toLine = std::min(first + area.bottom() / metrics.lineHeight, text.LineCount() - 1);

    // The order is the stacking: the bracket match lies under the text, the selection covers both,
    // then come the marks, and the caret is on top.
    PaintBracketMatch(painter);
    for (int line = fromLine; line <= toLine; ++line) {
        if (text.LineLength(line) > 0) {
            DrawFormulaLine(painter, text.LineBytes(line), vocabulary, colours, metrics,
                            FirstColumn(), VisibleColumns() + 1,
                            (line - first) * metrics.lineHeight);
        }
    }
    PaintSelection(painter, fromLine, toLine);
    PaintMarks(painter, fromLine, toLine);
    if (focused && caretOn) {
        QPoint cell = CellOf(model.Caret());
        painter.fillRect(cell.x(), cell.y(), 1, metrics.lineHeight, Qt::black);
    }
}

// The selection is filled in the palette's highlight from the first to the last selected byte of
// every line it touches, and its text is drawn again over that fill in the highlighted-text
// colour, so that no syntax colour can vanish into the fill.
void CFormulaView::PaintSelection(QPainter& painter, int fromLine, int toLine) {
    if (!model.HasSelection()) {
        return;
    }
    const FormulaText& text = model.Text();
    TextPos start = model.SelectionStart();
    TextPos end = model.SelectionEnd();
    const QColor fill = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor ink = palette().color(QPalette::Active, QPalette::HighlightedText);
    TextColours selectedColours;
    // Packs the ink as 0x00BBGGRR, the form ColourFromWord reads: red 0x10, green 0x20 and blue
    // 0x30 become 0x00302010. Every syntax class gets the same word.
    selectedColours.fill(static_cast<uint32_t>(ink.red() | ink.green() << 8 | ink.blue() << 16));
    for (int line = std::max(fromLine, start.line); line <= std::min(toLine, end.line); ++line) {
        const std::string& bytes = text.LineBytes(line);
        int from = line == start.line ? start.column : 0;
        int to = line == end.line ? end.column : text.LineLength(line);
        int left = DisplayColumnOf(bytes, from) - FirstColumn();
        int right = DisplayColumnOf(bytes, to) - FirstColumn();
        const int top = (line - FirstLine()) * metrics.lineHeight;
        const QRect cells(left * metrics.charWidth, top, (right - left) * metrics.charWidth,
                          metrics.lineHeight);
        // A selected empty line, or a last line selected only up to column 0, has no cells to
        // fill.
        if (cells.isEmpty()) {
            continue;
        }
        painter.save();
        // The whole visible line is drawn again, so the clip keeps the highlighted ink to the
        // selected cells. Restoring the painter lifts the clip before the next line.
        painter.setClipRect(cells);
        painter.fillRect(cells, fill);
        DrawFormulaLine(painter, bytes, vocabulary, selectedColours, metrics, FirstColumn(),
                        VisibleColumns() + 1, top);
        painter.restore();
    }
}
