/*
 * Turns calculation output into terminal text. Wrapped is the one place that adds escape codes,
 * and without colour it returns its text unchanged. Result walks through the result text once,
 * copying what lies between the records and handing each record's line to AppendRecordLine.
 */
#include "cli/screen_text.h"

namespace {

constexpr const char kRed[] = "\x1b[31m";
constexpr const char kDim[] = "\x1b[2m";
constexpr const char kReset[] = "\x1b[0m";

} // namespace

std::string CScreenText::Wrapped(std::string_view text, const char* start) const {
    if (!colour_ || text.empty()) {
        return std::string(text);
    }
    return start + std::string(text) + kReset;
}

std::string CScreenText::Plain(std::string_view line) const {
    return std::string(line) + "\n";
}

std::string CScreenText::Diagnostic(std::string_view line) const {
    return Wrapped(line, kRed) + "\n";
}

std::string CScreenText::Dim(std::string_view line) const {
    return Wrapped(line, kDim) + "\n";
}

void CScreenText::AppendRecordLine(std::string& screen, const OutputRecordView& record) const {
    const std::string_view line = record.line;
    if (record.isDiagnostic) {
        screen += Wrapped(line, kRed);
    } else if (!record.note.empty() && line.ends_with(record.note)) {
        screen.append(line, 0, line.size() - record.note.size());
        screen += Wrapped(record.note, kDim);
    } else {
        screen += line;
    }
}

std::string CScreenText::Result(const CalculationOutput& output) const {
    const std::string& text = output.resultText;
    std::string screen = output.rulerText;
    size_t at = 0;
    if (colour_) {
        // the records' lines stand in the result text in order, between the empty lines of the
        // break options
        for (const OutputRecordView record : output.records) {
            // Searching from the end of the previous match keeps equal lines apart: the second of
            // two identical records matches the second line. A record that is not found ends the
            // marking, and the rest is copied below.
            size_t found = text.find(record.line, at);
            if (found == std::string::npos) {
                break;
            }
            screen.append(text, at, found - at);
            AppendRecordLine(screen, record);
            at = found + record.line.size();
        }
    }
    // Takes the front end's diagnostic to be the tail of the result text: with 50 bytes of text
    // and a diagnostic of 12, it starts at 38.
    const size_t diagnosticAt = text.size() - output.frontEndDiagnostic.size();
    if (at <= diagnosticAt) {
        screen.append(text, at, diagnosticAt - at);
        screen += Wrapped(output.frontEndDiagnostic, kRed);
    } else {
        screen.append(text, at);
    }
    if (!screen.empty() && screen.back() != '\n') {
        screen += '\n';
    }
    return screen;
}
