#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/source_range.h"
#include "output/output_record.h"

class CSentenceList;

// Lines of the result text and the formula text they come from.
struct OutputLink {
    int32_t firstLine = 0; // 0-based line of the result text
    int32_t lineCount = 1;
    SourceRange source;
};

// A diagnostic and the place in the formula text it points at: its sentence, or the line it
// names; the start of the text when it names neither.
struct LocatedDiagnostic {
    SourceRange source;
    std::string text;
};

struct SentenceLinks {
    std::vector<OutputLink> lines;              // in result-text order
    std::vector<LocatedDiagnostic> diagnostics; // the sentences' in list order, then the run's
};

// The place a front-end diagnostic names in `text`, the formula text of the run.
SourceRange LocateDiagnostic(std::string_view diagnostic, const CSentenceList& list,
                             std::string_view text);

// Links every record to its sentence and, when the run ended in a front-end diagnostic, the line
// `errorLine` of the result text that holds it.
SentenceLinks LinkSentences(const OutputRecords& records, const CSentenceList& list,
                            std::string_view text, const std::string& error, int32_t errorLine);
