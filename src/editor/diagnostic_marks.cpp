/*
 * Turns a byte offset into a line and column, and finds the first mark that covers a position.
 */
#include "editor/diagnostic_marks.h"

TextPos PositionOfOffset(const FormulaText& text, int32_t offset) {
    int32_t rest = offset < 0 ? 0 : offset;
    for (int line = 0; line < text.LineCount(); ++line) {
        if (rest <= text.LineLength(line))
            return {line, rest};
        rest -= text.LineLength(line) + 1;
    }
    return text.End();
}

const DiagnosticMark* MarkAt(const std::vector<DiagnosticMark>& marks, TextPos pos) {
    for (const DiagnosticMark& mark : marks) {
        if (mark.from <= pos && pos <= mark.to)
            return &mark;
    }
    return nullptr;
}
