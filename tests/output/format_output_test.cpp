/*
 * Checks the exact text that FormatOutput builds from a list of sentences, without running the
 * calculation that would normally fill them. AddSentence sets the sentences up by hand; Format
 * wraps the case where the text alone matters, while tests that also look at the records or the
 * ruler hold those outputs themselves. The expected texts spell out blanks, tabs and line ends, so
 * a column that is one place too wide fails. The last test goes one level lower and calls
 * FormatValueRows directly.
 */
#include "output/format_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lang/sentence_list.h"
#include "output/value_rows.h"

namespace {

// A sentence as the pipeline leaves it: header, name, text, and a value or a diagnostic.
struct SentenceRow {
    std::string header;
    std::string name;
    std::string body;
    std::optional<double> number;
    std::string error;
};

// Append gets a dummy text and the fields are then overwritten one by one, so what Append made of
// the text does not matter. NamesChanged has to come last, because the name is written straight
// into the sentence. Without a number the root stays unevaluated, which is how a failed or
// uncalculated sentence is made.
void AddSentence(CSentenceList& list, const SentenceRow& row) {
    list.Append("placeholder");
    CSentence& sentence = list.At(list.Count() - 1);
    sentence.header = row.header;
    sentence.name = row.name;
    sentence.body.Assign(row.body);
    sentence.error = row.error;
    if (row.number) {
        sentence.root.value.SetNumber(*row.number);
        sentence.root.evaluated = true;
    }
    list.NamesChanged();
}

std::string Format(const std::vector<SentenceRow>& rows, const CalcSettings& settings = {}) {
    CSentenceList list;
    for (const SentenceRow& row : rows) {
        AddSentence(list, row);
    }
    OutputRecords records;
    std::string ruler;
    return FormatOutput(records, list, settings.ForRun(nullptr), ComputeExactIntLimits(), ruler);
}

TEST(FormatOutput, EmptyListGivesEmptyTexts) {
    CSentenceList list;
    OutputRecords records = {OutputRecord(), OutputRecord()}; // stale records of an earlier run
    std::string ruler = "stale";
    CalcSettings settings;
    // Asks for the ruler, so that its empty result comes from the empty list and not from the
    // option being off.
    settings.positionLine = true;
    EXPECT_EQ(FormatOutput(records, list, settings, ComputeExactIntLimits(), ruler), "");
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(ruler, "");
}

// The decimal is padded to the width of the base number: "0h00000010" takes 10 places, so "+8"
// gets 8 blanks before it.
TEST(FormatOutput, NumbersInDecimalAndBaseShareOneColumn) {
    EXPECT_EQ(Format({{"", "a", "power(2,3)", 8, ""}, {"hex", "b", "times(a,2)", 16, ""}}),
              "a =         +8 \t\n"
              "b = 0h00000010 \t\n");
}

// The width of the name column comes from the shown sentences only. In the first list the long
// names leave "u = " as it is; in the second the shown "novalue" has 7 letters, so "u" is padded
// to 7 before " = ".
TEST(FormatOutput, HiddenAndDefineSentencesAreLeftOut) {
    EXPECT_EQ(Format({
                  {"define", "a_very_long_define", "1 + 2", std::nullopt, ""},
                  {"hide", "a_long_hidden_name", "5", 5, ""},
                  {"", "u", "times(a_long_hidden_name,2)", 10, ""},
              }),
              "u = +10 \t\n");
    // a hidden sentence that failed or has no value is shown, and counts for the name width
    EXPECT_EQ(Format({
                  {"hide", "failed", "f(1)", std::nullopt,
                   "E001-01 sentence  1: function \"f\": unknown function."},
                  {"hide", "novalue", "x", std::nullopt, ""},
                  {"", "u", "1", 1, ""},
              }),
              "failed  = E001-01 sentence  1: function \"f\": unknown function.\n"
              "novalue = sentence 2  was not calculated.\n"
              "u       = +1 \t\n");
}

TEST(FormatOutput, NotCalculatedSentencesShowTheirNumberInTwoPlaces) {
    std::vector<SentenceRow> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back({"", "", "1", std::nullopt, ""});
    }
    rows[4] = {"text", "", " a text\n  of two lines", std::nullopt, ""};
    std::string text = Format(rows);
    EXPECT_TRUE(text.starts_with("sentence 1  was not calculated.\n"
                                 "sentence 2  was not calculated.\n"))
        << text;
    // The first line end closes sentence 4 and the second is the empty line before a text. The
    // text prints no number but still uses up number 5, so the next line says 6.
    EXPECT_NE(text.find("\n\n a text\n  of two lines\nsentence 6  was"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\nsentence 10 was not calculated.\n")) << text;
}

TEST(FormatOutput, UnnamedSentencesStartInTheValueColumn) {
    CalcSettings settings;
    settings.positionLine = true;
    CSentenceList list;
    AddSentence(list, {"", "abc", "1", 1, ""});
    AddSentence(list, {"", "", "2.5", 2.5, ""});
    OutputRecords records;
    std::string ruler;
    // "+2.5" has two characters from the point on, so "+1" gets two blanks in their place and then
    // the one blank that stands before the tab. The unnamed row gets six blanks, the length of
    // "abc = ".
    EXPECT_EQ(FormatOutput(records, list, settings, ComputeExactIntLimits(), ruler),
              "abc = +1   \t\n"
              "      +2.5 \t\n");
    EXPECT_EQ(ruler, "      21.1\r\n      -- -\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1].isNumeric);
    EXPECT_EQ(records[1].nameColumn, "      ");
}

TEST(FormatOutput, MatrixRowsAreAlignedPerColumnUnderTheValueColumn) {
    CSentenceList list;
    AddSentence(list, {"", "m", "matrix((1,2.5),(10,-3))", std::nullopt, ""});
    // The matrix is built in place: AppendRow gives the new row for its first element, and Row(i)
    // reaches it again for the second.
    CCalcValue& m = list.At(0).root.value;
    m.AppendRow().Add(1);
    m.Row(0).Add(2.5);
    m.AppendRow().Add(10);
    m.Row(1).Add(-3);
    list.At(0).root.evaluated = true;
    AddSentence(list, {"", "z", "complex(3,-4.25)", std::nullopt, ""});
    list.At(1).root.value.SetComplex(3, -4.25);
    list.At(1).root.evaluated = true;
    OutputRecords records;
    std::string ruler;
    CalcSettings settings;
    // Each matrix column is aligned on its own point: "+1" is moved right under "+10", and "-3"
    // gets two blanks for the missing ".5". The complex value below has no part in these widths,
    // and neither kind of value ends in a tab.
    EXPECT_EQ(FormatOutput(records, list, settings, ComputeExactIntLimits(), ruler),
              "m =  +1,+2.5\n"
              "    +10,-3  \n"
              "z = +3,-4.25\n");
    EXPECT_FALSE(records[0].isNumeric);
}

// The third argument goes before the rows after the first, since the first row follows a name
// already written. So the two blanks before 1.25 are alignment to the three digits of 100, while
// those before 100 are the indent. A short row ends without a comma, and rows without elements
// give no text at all.
TEST(FormatValueRows, RaggedAndEmptyValues) {
    CalcSettings settings;
    settings.showSign = false;
    CCalcValue empty;
    EXPECT_EQ(FormatValueRows(empty, settings, "  "), "");
    CCalcValue emptyRows;
    emptyRows.AppendRow();
    emptyRows.AppendRow();
    EXPECT_EQ(FormatValueRows(emptyRows, settings, "  "), "");
    CCalcValue ragged;
    ragged.AppendRow().Add(1.25);
    ragged.AppendRow().Add(100);
    ragged.Row(1).Add(0.5);
    EXPECT_EQ(FormatValueRows(ragged, settings, "  "), "  1.25\n  100   ,0.5");
}

} // namespace
