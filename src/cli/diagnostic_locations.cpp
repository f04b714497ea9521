/*
 * Builds one line of text per diagnostic, in the order of the list; a list without diagnostics
 * gives an empty string.
 */
#include "cli/diagnostic_locations.h"

std::string DiagnosticLocations(const SentenceLinks& links, std::string_view fileName) {
    std::string lines;
    for (const LocatedDiagnostic& diagnostic : links.diagnostics) {
        lines += fileName;
        lines += ':' + std::to_string(diagnostic.source.line) + ':' +
                 std::to_string(diagnostic.source.column) + ": ";
        lines += diagnostic.text;
        lines += '\n';
    }
    return lines;
}
