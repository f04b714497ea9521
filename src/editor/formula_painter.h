#pragma once

#include <QFont>
#include <array>
#include <cstdint>
#include <string_view>

#include "lang/syntax_scanner.h"

class QPainter;

// The editor's one font and the two numbers every screen position is computed from.
struct EditorFontMetrics {
    QFont font;     // the system's fixed-pitch font, spaced so that every glyph is charWidth wide
    int charWidth;  // width of "1234567890" / 10
    int lineHeight; // text height + 1
    int ascent;

    static EditorFontMetrics FromSystemFont();
    static EditorFontMetrics FromFont(const QFont& base);
};

using TextColours = std::array<uint32_t, kSyntaxColourCount>;

// 0x00BBGGRR word as a colour.
QColor ColourFromWord(uint32_t word);

// Draws the part of one line's pieces that falls into `columnCount` display columns from
// `firstColumn`, at the row whose top is `top`, with a transparent background.
void DrawFormulaLine(QPainter& painter, std::string_view line, const SyntaxVocabulary& vocabulary,
                     const TextColours& colours, const EditorFontMetrics& metrics, int firstColumn,
                     int columnCount, int top);
