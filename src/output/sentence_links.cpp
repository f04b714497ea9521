/*
 * Connects the lines of the result text with the places in the formula text they come from.
 * LinkSentences goes through the records for the line links, then through the whole sentence list
 * for the diagnostics, so a sentence without a record still reports its error. The run's own error
 * comes last and is placed by LocateDiagnostic.
 */
#include "output/sentence_links.h"

#include <algorithm>

#include "lang/diagnostic_target.h"
#include "lang/sentence_list.h"

namespace {

// The whole line `line` (1-based) of the text; the start of the text when it has fewer lines.
SourceRange LineRange(std::string_view text, int32_t line) {
    std::size_t begin = 0;
    for (int32_t n = 1; n < line; ++n) {
        const std::size_t lineFeed = text.find('\n', begin);
        if (lineFeed == std::string_view::npos)
            return {};
        begin = lineFeed + 1;
    }
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    return {static_cast<int32_t>(begin), static_cast<int32_t>(end), line, 1};
}

} // namespace

SourceRange LocateDiagnostic(std::string_view diagnostic, const CSentenceList& list,
                             std::string_view text) {
    const DiagnosticTarget target = FindDiagnosticTarget(diagnostic);
    switch (target.kind) {
    case DiagnosticTarget::Kind::Line:
        return LineRange(text, target.number);
    case DiagnosticTarget::Kind::Sentence:
        // Sentence numbers in diagnostics start at 1, positions in the list at 0.
        if (target.number <= list.Count())
            return list.At(target.number - 1).source;
        return {};
    case DiagnosticTarget::Kind::None:
        break;
    }
    return {};
}

SentenceLinks LinkSentences(const OutputRecords& records, const CSentenceList& list,
                            std::string_view text, const std::string& error, int32_t errorLine) {
    SentenceLinks links;
    links.lines.reserve(records.size() + 1); // one block, with room for the run's diagnostic
    for (const OutputRecordView record : records) {
        // Records without a sentence keep the index -1 and get no link.
        if (record.sentenceIndex >= 0 && record.sentenceIndex < list.Count())
            links.lines.push_back(
                {record.firstLine, record.lineCount, list.At(record.sentenceIndex).source});
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CSentence& sentence = list.At(i);
        if (!sentence.error.empty())
            links.diagnostics.push_back({sentence.source, sentence.error.String()});
    }
    if (!error.empty()) {
        const SourceRange source = LocateDiagnostic(error, list, text);
        links.lines.push_back({errorLine, 1, source});
        links.diagnostics.push_back({source, error});
    }
    return links;
}
