#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/formula_text.h"

// A stretch of the editor text whose calculation ended in a diagnostic; the editor underlines it
// and shows the diagnostic as a tool tip.
struct DiagnosticMark {
    TextPos from;
    TextPos to;
    std::string text;
};

// The position of byte `offset` of the document (the lines joined by LF), held inside the text.
TextPos PositionOfOffset(const FormulaText& text, int32_t offset);

// The mark whose stretch holds `pos` (its end included, so the byte just typed after a sentence
// still shows it); nullptr when none does.
const DiagnosticMark* MarkAt(const std::vector<DiagnosticMark>& marks, TextPos pos);
