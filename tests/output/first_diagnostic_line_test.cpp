// Where the first diagnostic stands in the result text of a calculation.

#include <gtest/gtest.h>

#include <string>

#include "output/calculate_text.h"

namespace {

struct DiagnosticLineCase {
    const char* name;
    const char* text;
    bool formulaBreak;
    const char* firstDiagnostic; // the start of that line, or null for none
};

// The text of line `line` of `text` (lines end in LF).
std::string LineOf(const std::string& text, int line) {
    size_t start = 0;
    for (int i = 0; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return "<no such line>";
        ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
}

TEST(FirstDiagnosticLine, PointsAtTheFirstDiagnosticOrIsMinusOne) {
    const DiagnosticLineCase cases[] = {
        {"clean", "a = 1; b = a + 1;", false, nullptr},
        {"sentence error after rows and a text",
         "text: \"x\"; p = (1, 2, 3); b = 1 / 0; c = sqrt(-1);", false, "b = E"},
        {"formula break lines", "a = 1; b = 2; c = 1 / 0;", true, "c = E"},
        {"front end, after every not-calculated line", "a = 1; b = (2;", false, "C0"},
    };
    for (const DiagnosticLineCase& c : cases) {
        CalcSettings settings;
        settings.formulaBreak = c.formulaBreak;
        CalculationOutput output;
        ASSERT_EQ(CalculateText(c.text, settings, output), CalculationStatus::Calculated) << c.name;
        if (c.firstDiagnostic == nullptr) {
            EXPECT_EQ(output.firstDiagnosticLine, -1) << c.name;
            continue;
        }
        ASSERT_GE(output.firstDiagnosticLine, 0) << c.name << "\n" << output.resultText;
        const std::string line = LineOf(output.resultText, output.firstDiagnosticLine);
        EXPECT_EQ(line.rfind(c.firstDiagnostic, 0), 0u) << c.name << ": " << line;
    }
}

} // namespace
