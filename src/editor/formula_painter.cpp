#include "editor/formula_painter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

EditorFontMetrics EditorFontMetrics::FromSystemFont() {
    return FromFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

EditorFontMetrics EditorFontMetrics::FromFont(const QFont& base) {
    QFontMetrics metrics(base);
    EditorFontMetrics result{base, metrics.horizontalAdvance(QStringLiteral("1234567890")) / 10,
                             metrics.height() + 1, metrics.ascent()};
    result.charWidth = std::max(result.charWidth, 1);
    // Glyph advances may be fractional; the grid is whole pixels. Spacing the letters by the
    // difference keeps drawn text on the grid that the caret and the mouse use.
    qreal natural = QFontMetricsF(base).horizontalAdvance(QStringLiteral("1234567890")) / 10.0;
    if (natural != result.charWidth) {
        result.font.setLetterSpacing(QFont::AbsoluteSpacing, result.charWidth - natural);
    }
    return result;
}

QColor ColourFromWord(uint32_t word) {
    return QColor(int(word & 0xFF), int((word >> 8) & 0xFF), int((word >> 16) & 0xFF));
}

void DrawFormulaLine(QPainter& painter, std::string_view line, const SyntaxVocabulary& vocabulary,
                     const TextColours& colours, const EditorFontMetrics& metrics, int firstColumn,
                     int columnCount, int top) {
    painter.setFont(metrics.font);
    int baseline = top + metrics.ascent;
    // one column more on each side for glyphs that reach over their cell
    int from = firstColumn - 1;
    int to = firstColumn + columnCount + 1;
    for (const SyntaxToken& token : ScanSyntaxLine(line, vocabulary)) {
        // a piece holds no tab, so its bytes and columns correspond one to one
        int skip = std::max(0, from - token.column);
        int end = std::min(token.length, to - token.column);
        if (skip >= end) {
            continue;
        }
        painter.setPen(ColourFromWord(colours[static_cast<int>(token.colour)]));
        int x = (token.column + skip - firstColumn) * metrics.charWidth;
        painter.drawText(x, baseline,
                         QString::fromLatin1(line.data() + token.begin + skip, end - skip));
    }
}
