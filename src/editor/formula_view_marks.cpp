/*
 * Underlines diagnostics with zigzag lines, shows their text as a tooltip and highlights the
 * bracket pair at the caret. The list stored by SetDiagnosticMarks serves both the painting and
 * the tooltip lookup. UpdateBracketMatch works out the pair beforehand from caret, selection and
 * text, and PaintBracketMatch just reads the stored result. A change to either state asks the
 * viewport for a repaint.
 */
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "editor/bracket_pair.h"
#include "editor/formula_view.h"
#include "platform/latin1_text.h"

namespace {

const QColor kMarkColour(224, 0, 0);
const QColor kBracketFill(255, 232, 140);
constexpr int kWaveStep = 2;

// A zigzag line along the bottom of a row, from x1 to x2.
void DrawWave(QPainter& painter, int x1, int x2, int bottom) {
    QPainterPath wave;
    wave.moveTo(x1, bottom);
    bool up = true;
    // With x1 = 0 and x2 = 5 the points lie at x = 2 (raised) and x = 4 (on the bottom), so the
    // wave may stop a pixel short of x2.
    for (int x = x1 + kWaveStep; x <= x2; x += kWaveStep, up = !up)
        wave.lineTo(x, up ? bottom - kWaveStep : bottom);
    painter.drawPath(wave);
}

} // namespace

void CFormulaView::SetDiagnosticMarks(std::vector<DiagnosticMark> newMarks) {
    if (newMarks.empty() && marks.empty())
        return;
    marks = std::move(newMarks);
    viewport()->update();
}

const DiagnosticMark* CFormulaView::MarkAtPoint(const QPoint& point) const {
    return MarkAt(marks, HitTest(point));
}

// Every mark is underlined on each of its lines; a mark of a single position gets one cell.
void CFormulaView::PaintMarks(QPainter& painter, int fromLine, int toLine) const {
    painter.save();
    painter.setPen(QPen(kMarkColour, 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DiagnosticMark& mark : marks) {
        const int first = std::max(mark.from.line, fromLine);
        const int last = std::min(mark.to.line, toLine);
        for (int line = first; line <= last; ++line) {
            TextPos start = line == mark.from.line ? mark.from : TextPos{line, 0};
            TextPos end =
                line == mark.to.line ? mark.to : TextPos{line, model.Text().LineLength(line)};
            const QPoint left = CellOf(start);
            int right = CellOf(end).x();
            // Also the case for an empty line inside a longer mark, or a last line where the mark
            // ends at column 0.
            if (right <= left.x())
                right = left.x() + metrics.charWidth;
            DrawWave(painter, left.x(), right, left.y() + metrics.lineHeight - 1);
        }
    }
    painter.restore();
}

void CFormulaView::PaintBracketMatch(QPainter& painter) const {
    if (!bracketMatch)
        return;
    // The fill is opaque, so the characters of these cells must be painted after it.
    for (TextPos pos : {bracketMatch->first, bracketMatch->second}) {
        const QPoint cell = CellOf(pos);
        painter.fillRect(cell.x(), cell.y(), metrics.charWidth, metrics.lineHeight, kBracketFill);
    }
}

bool CFormulaView::ShowMarkToolTip(QHelpEvent* help) {
    const DiagnosticMark* mark = MarkAtPoint(help->pos());
    if (mark == nullptr) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(help->globalPos(), Latin1(mark->text), this);
    return true;
}

bool CFormulaView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The event is consumed even when no mark lies under the pointer.
        ShowMarkToolTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

namespace {

bool IsBracket(char c) {
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

} // namespace

// Looks before the caret first, where a bracket just typed stands. The whole text is read only
// when a bracket stands beside the caret, so moving through other text costs nothing.
void CFormulaView::UpdateBracketMatch() {
    std::optional<std::pair<TextPos, TextPos>> found;
    const TextPos caret = model.Caret();
    const std::string& line = model.Text().LineBytes(caret.line);
    const bool before = caret.column > 0 && IsBracket(line[static_cast<size_t>(caret.column - 1)]);
    const bool after = caret.column < static_cast<int>(line.size()) &&
                       IsBracket(line[static_cast<size_t>(caret.column)]);
    if (!model.HasSelection() && (before || after)) {
        const std::string text = model.GetText();
        int32_t offset = caret.column;
        for (int l = 0; l < caret.line; ++l)
            offset += model.Text().LineLength(l) + 1;
        std::pair<int32_t, int32_t> at{-1, -1};
        if (const auto pair = MatchBracketAt(text, before ? offset - 1 : -1))
            at = *pair;
        // The bracket after the caret counts only when the one before it is absent or has no
        // partner; -1 stands for no bracket to try.
        if (const auto pair = MatchBracketAt(text, after && at.first < 0 ? offset : -1))
            at = *pair;
        if (at.first >= 0)
            found = std::make_pair(PositionOfOffset(model.Text(), at.first),
                                   PositionOfOffset(model.Text(), at.second));
    }
    if (found != bracketMatch) {
        bracketMatch = found;
        viewport()->update();
    }
}

// The end is scrolled into view first, then the start, which wins when both do not fit.
void CFormulaView::SelectAndShow(TextPos from, TextPos to) {
    // Select leaves the caret at its second argument, so the range is selected twice with its ends
    // swapped.
    Select(from, to);
    ScrollCaretIntoView();
    Select(to, from);
    ScrollCaretIntoView();
}
