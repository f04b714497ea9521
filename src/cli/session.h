#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/screen_text.h"
#include "cli/worksheet.h"

// What the session shows after a line, and whether it ends.
struct SessionReply {
    std::string text;
    bool quit = false;
};

// The calculator session without its terminal: lines in, screen text out. Lines are gathered
// until their text is complete; a complete text is added to the worksheet, and only the results
// of its sentences are shown. A line that starts with ":" is a command.
class CSession {
public:
    CSession(const CalcSettings& settings, bool colour);

    SessionReply EnterLine(std::string_view line, CalcProgress* progress);
    // Adds the sentences of a complete formula text and shows their results.
    SessionReply AddText(std::string_view text, CalcProgress* progress);
    // Adds the sentences of a formula file, as :load does.
    SessionReply Load(const std::string& path, CalcProgress* progress);

    // True while a sentence waits for more lines (the continuation prompt).
    bool Continuing() const { return !pending_.empty(); }
    void DropPendingLines() { pending_.clear(); }

    std::vector<std::string> Names() const { return worksheet_.Names(); }
    // The words of the ":" commands.
    static const std::vector<std::string>& CommandNames();
    const CWorksheet& Worksheet() const { return worksheet_; }

private:
    SessionReply RunCommand(std::string_view line, CalcProgress* progress);

    // the commands, with the text after the command word
    SessionReply Help(std::string_view argument) const;
    SessionReply Bits(std::string_view argument);
    SessionReply Precision(std::string_view argument);
    SessionReply Sign(std::string_view argument);
    SessionReply Results(CalcProgress* progress);
    SessionReply Save(const std::string& path) const;
    SessionReply Failure(const std::string& message) const;

    CWorksheet worksheet_;
    CScreenText screen_;
    std::string pending_;
};
