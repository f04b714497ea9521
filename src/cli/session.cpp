/*
 * Feeds typed lines and formula files into one worksheet and returns the text to show. EnterLine
 * sends a command to RunCommand and gathers other lines in pending_ until NeedsMoreLines finds the
 * text complete. Typed text and loaded files then meet in AddText, so both are treated alike.
 */
#include "cli/session.h"

#include "cli/read_input.h"
#include "cli/source_sentences.h"

namespace {

bool IsBlankText(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool IsCommandLine(std::string_view line) {
    size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == ':';
}

} // namespace

CSession::CSession(const CalcSettings& settings, bool colour)
    : worksheet_(settings), screen_(colour) {}

SessionReply CSession::EnterLine(std::string_view line, CalcProgress* progress) {
    // Inside an unfinished sentence a line that starts with ":" belongs to the sentence, so
    // commands are looked for only when nothing is pending.
    if (pending_.empty() && IsCommandLine(line)) {
        return RunCommand(line, progress);
    }
    if (pending_.empty() && IsBlankText(line)) {
        return {};
    }
    pending_ += line;
    pending_ += '\n';
    if (NeedsMoreLines(pending_)) {
        return {};
    }
    std::string text = std::move(pending_);
    // A moved-from string has no promised content; clearing it makes Continuing() false before the
    // calculation starts.
    pending_.clear();
    return AddText(text, progress);
}

SessionReply CSession::AddText(std::string_view text, CalcProgress* progress) {
    WorksheetAddition addition = worksheet_.Add(text, progress);
    SessionReply reply;
    for (const std::string& diagnostic : addition.rejected) {
        reply.text += screen_.Diagnostic(diagnostic);
    }
    if (addition.calculated && !addition.output.resultText.empty()) {
        reply.text += screen_.Result(addition.output);
    }
    return reply;
}

SessionReply CSession::Load(const std::string& path, CalcProgress* progress) {
    // ReadWholeInput would take either path as standard input, where the session may be reading
    // its own lines.
    if (path.empty() || path == "-") {
        return Failure(":load needs the path of a formula file");
    }
    std::string text;
    std::string failure;
    if (!ReadWholeInput(path, text, failure)) {
        return Failure(failure);
    }
    if (text.find('\0') != std::string::npos) {
        return Failure("'" + path + "' holds a NUL byte; a formula text cannot contain one");
    }
    return AddText(text, progress);
}

SessionReply CSession::Failure(const std::string& message) const {
    return {screen_.Diagnostic(message), false};
}
