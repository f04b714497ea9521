#pragma once

#include <string>
#include <string_view>

#include "output/calculate_text.h"

// Text for the terminal of a session, with colour or without: diagnostics red, notes dim.
class CScreenText {
public:
    explicit CScreenText(bool colour) : colour_(colour) {}

    bool Colour() const { return colour_; }

    // A line of its own (an LF is added).
    std::string Plain(std::string_view line) const;
    std::string Diagnostic(std::string_view line) const;
    std::string Dim(std::string_view line) const;

    // The ruler and result text of a calculation as the output pane shows them, ending in an LF.
    // With colour, the lines of the shown records are marked: a diagnostic red, a note dim.
    std::string Result(const CalculationOutput& output) const;

private:
    std::string Wrapped(std::string_view text, const char* start) const;
    void AppendRecordLine(std::string& screen, const OutputRecordView& record) const;

    bool colour_;
};
