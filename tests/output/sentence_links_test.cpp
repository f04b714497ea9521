#include "output/sentence_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/calculate_text.h"

namespace {

struct Link {
    int32_t firstLine;
    int32_t lineCount;
    int32_t line; // where the linked sentence starts in the formula text
    int32_t column;
};

bool operator==(const Link& a, const Link& b) {
    return a.firstLine == b.firstLine && a.lineCount == b.lineCount && a.line == b.line &&
           a.column == b.column;
}

void PrintTo(const Link& l, std::ostream* os) {
    *os << "{" << l.firstLine << ", " << l.lineCount << ", " << l.line << ", " << l.column << "}";
}

CalculationOutput Calculate(const std::string& text, bool formulaBreak = false) {
    CalcSettings settings;
    settings.formulaBreak = formulaBreak;
    CalculationOutput output;
    EXPECT_EQ(CalculateText(text, settings, output), CalculationStatus::Calculated);
    return output;
}

std::vector<Link> Links(const CalculationOutput& output) {
    std::vector<Link> links;
    for (const OutputLink& l : output.links.lines)
        links.push_back({l.firstLine, l.lineCount, l.source.line, l.source.column});
    return links;
}

TEST(SentenceLinks, ResultLinesPointAtTheirSentences) {
    // a hidden sentence and a define have no line; the text sentence gets the break-text line
    // before it, the matrix one line per row
    const std::string text = "a = 1;\ndefine: k = 2;\nhide: 3;\ntext: hi;\n"
                             "  m = matrix_inv([1,2],[3,4]);\nb = k;";
    EXPECT_EQ(Links(Calculate(text)),
              (std::vector<Link>{{0, 1, 1, 1}, {2, 1, 4, 1}, {3, 2, 5, 3}, {5, 1, 6, 1}}));
    // with formula breaks each calculated line is followed by an empty line
    EXPECT_EQ(Links(Calculate("1;\n2;", true)), (std::vector<Link>{{0, 1, 1, 1}, {2, 1, 2, 1}}));
}

TEST(SentenceLinks, DiagnosticsPointAtTheirSentenceOrLine) {
    const struct {
        const char* text;
        int32_t line; // of the last diagnostic
        int32_t column;
        int32_t resultLine; // where the result text shows it
    } cases[] = {
        {"1;\n  sqrt(1,2);", 2, 3, 1},          // an evaluation diagnostic
        {"1;\n2;\n x = hex: 3;", 3, 2, 3},      // a front-end one naming a sentence
        {"1;\n2;\n\"unclosed;\n", 3, 1, 0},     // one naming a line, before any sentence
        {"a = 1;\n  b = 2;\n a = 3;", 1, 1, 3}, // the first of the sentences it names
    };
    for (const auto& c : cases) {
        const CalculationOutput output = Calculate(c.text);
        ASSERT_FALSE(output.links.diagnostics.empty()) << c.text;
        const LocatedDiagnostic& last = output.links.diagnostics.back();
        EXPECT_EQ(last.source.line, c.line) << c.text;
        EXPECT_EQ(last.source.column, c.column) << c.text;
        EXPECT_NE(output.resultText.find(last.text), std::string::npos) << c.text;
        // the line of the result text that shows the diagnostic links to the same place
        const OutputLink& shown = output.links.lines.back();
        EXPECT_EQ(shown.firstLine, c.resultLine) << c.text;
        EXPECT_EQ(shown.source.line, c.line) << c.text;
    }
}

TEST(SentenceLinks, EverySentenceDiagnosticInListOrder) {
    const CalculationOutput output = Calculate("sqrt(1,2);\n2;\nx = y + 1;");
    ASSERT_EQ(output.links.diagnostics.size(), 2u);
    EXPECT_EQ(output.links.diagnostics[0].source.line, 1);
    EXPECT_EQ(output.links.diagnostics[1].source.line, 3);
}

} // namespace
