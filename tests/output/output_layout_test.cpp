/*
 * Checks how finished records are put together into the result text, the ruler and the line
 * positions. The small builders make the three kinds of record that the layout tells apart:
 * numbers, which are aligned and end in a tab before their note; other calculated lines; and plain
 * texts. LayOutRecords fills the ruler as an output and also writes line positions back into the
 * records, which is why the records are passed as a changeable list. Most expected texts are short
 * enough to count the blanks by hand.
 */
#include "output/output_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name column is passed complete, with its padding and " = ", because the layout writes it as
// it stands. isNumeric is what brings a record into the alignment.
OutputRecord Number(const std::string& nameColumn, const std::string& valueText,
                    const std::string& note = {}) {
    OutputRecord record;
    record.isCalculated = true;
    record.isNumeric = true;
    record.nameColumn = nameColumn;
    record.valueText = valueText;
    record.note = note;
    return record;
}

OutputRecord Calculated(const std::string& nameColumn, const std::string& valueText) {
    OutputRecord record;
    record.isCalculated = true;
    record.nameColumn = nameColumn;
    record.valueText = valueText;
    return record;
}

// Leaving isCalculated false is what marks a text; it decides on which side of the record an empty
// line may go.
OutputRecord Text(const std::string& valueText) {
    OutputRecord record;
    record.valueText = valueText;
    return record;
}

// The three flags are easy to swap at a call: empty line before texts, empty line after calculated
// lines, ruler.
CalcSettings Layout(bool breakText, bool formulaBreak, bool positionLine) {
    CalcSettings settings;
    settings.breakText = breakText;
    settings.formulaBreak = formulaBreak;
    settings.positionLine = positionLine;
    return settings;
}

TEST(LayOutRecords, AlignsNumbersOnTheirPointWithTheNoteColumnAfter) {
    OutputRecords records = {
        Number("a  = ", "+1.5"),
        Number("bb = ", "+10"),
        Number("c  = ", "0h2C", "(trim: 1 of +256)"),
        Number("d  = ", "+12.5 %"),
        Number("e  = ", "+40 %"),
    };
    std::string ruler = "stale";
    // The whole length of "+40 %" counts for the width 5, but the row is placed by its digits:
    // "+40" gets two blanks and ends where "+12" ends, and " %" then runs into the places after
    // the point. A number without a point leaves the place of the point blank as well, so the tabs
    // of these rows stand in one column.
    std::string text = LayOutRecords(records, Layout(true, false, false), 2, ruler);
    // before the point: "0h2C" and "+40 %" (no point: the whole length) set the width 5; after
    // it: "5 %" sets 3
    EXPECT_EQ(text, "a  =    +1.5   \t\n"
                    "bb =   +10     \t\n"
                    "c  =  0h2C     \t(trim: 1 of +256)\n"
                    "d  =   +12.5 % \t\n"
                    "e  =   +40 %   \t\n");
    EXPECT_EQ(ruler, "");
}

TEST(LayOutRecords, OtherRecordsAreNotPaddedAndCarryNoTab) {
    OutputRecords records = {
        Calculated("x = ", "E001-01 sentence  1: function \"f\": unknown function."),
        Text(" two\nlines"),
        Calculated("    ", "sentence 3  was not calculated."),
    };
    std::string ruler;
    // The long diagnostic neither gets padding nor widens anything. The line end inside the text
    // passes through unchanged.
    EXPECT_EQ(LayOutRecords(records, Layout(false, false, false), 1, ruler),
              "x = E001-01 sentence  1: function \"f\": unknown function.\n"
              " two\nlines\n"
              "    sentence 3  was not calculated.\n");
}

// The text break goes before a text and the formula break after a calculated line, whether it is
// numeric or not; a text gets none after it. With both on, the two add up, so two empty lines
// stand between "a" and the text.
TEST(LayOutRecords, BreakOptionsAddEmptyLines) {
    auto records = [] {
        return OutputRecords{Number("a = ", "+1"), Text(" Hi"),
                             Calculated("b = ", "sentence 3  was not calculated.")};
    };
    struct BreakCase {
        bool breakText;
        bool formulaBreak;
        std::string expected;
    };
    const BreakCase cases[] = {
        {false, false, "a = +1 \t\n Hi\nb = sentence 3  was not calculated.\n"},
        {true, false, "a = +1 \t\n\n Hi\nb = sentence 3  was not calculated.\n"},
        {false, true, "a = +1 \t\n\n Hi\nb = sentence 3  was not calculated.\n\n"},
        {true, true, "a = +1 \t\n\n\n Hi\nb = sentence 3  was not calculated.\n\n"},
    };
    for (const BreakCase& test : cases) {
        // A fresh list for each case, because the layout writes into its records.
        OutputRecords list = records();
        std::string ruler;
        EXPECT_EQ(LayOutRecords(list, Layout(test.breakText, test.formulaBreak, false), 1, ruler),
                  test.expected)
            << test.breakText << test.formulaBreak;
    }
}

// What the front ends read from the records once the layout is done: the texts as written, and
// each finished line with where it stands in the result text.
TEST(LayOutRecords, RecordsKeepTheirTextsAndTellWhereTheirLinesStand) {
    OutputRecords records = {Number("a = ", "+1.5", "(truncate: 0.25)"), Text(" two\nlines"),
                             Calculated("b = ", "(+1,+2)")};
    std::string ruler;
    const std::string text = LayOutRecords(records, Layout(true, true, false), 1, ruler);
    ASSERT_EQ(text, "a = +1.5 \t(truncate: 0.25)\n\n\n two\nlines\nb = (+1,+2)\n\n");
    struct Expected {
        std::string_view valueText, nameColumn, note, line;
        int32_t firstLine, lineCount;
    };
    const Expected expected[] = {
        {"+1.5", "a = ", "(truncate: 0.25)", "a = +1.5 \t(truncate: 0.25)", 0, 1},
        {" two\nlines", "", "", " two\nlines", 3, 2},
        {"(+1,+2)", "b = ", "", "b = (+1,+2)", 5, 1},
    };
    ASSERT_EQ(records.size(), 3u);
    std::size_t i = 0;
    for (const OutputRecordView record : records) {
        EXPECT_EQ(record.valueText, expected[i].valueText) << i;
        EXPECT_EQ(record.nameColumn, expected[i].nameColumn) << i;
        EXPECT_EQ(record.note, expected[i].note) << i;
        EXPECT_EQ(record.line, expected[i].line) << i;
        EXPECT_EQ(record.firstLine, expected[i].firstLine) << i;
        EXPECT_EQ(record.lineCount, expected[i].lineCount) << i;
        ++i;
    }
    EXPECT_EQ(i, 3u);
}

// Positions count outwards from the point and the sign takes one: "+12.5" has three before and one
// after. The third argument is the name width; 1 indents the ruler by four blanks, the length of
// "a = ", and 0 gives no indent.
TEST(LayOutRecords, RulerNumbersThePositionsAroundThePoint) {
    std::string ruler;
    OutputRecords records = {Number("a = ", "+12.5")};
    LayOutRecords(records, Layout(true, false, true), 1, ruler);
    EXPECT_EQ(ruler, "    321.1\r\n    --- -\r\n");

    // Every tenth position is blank in the upper line and carries its tens digit in the lower one.
    // The left side comes from the first record, 13 places with the sign, and the right side from
    // the second, 12 decimals.
    records = {Number("", "-123456789012.5"), Number("", "+1.123456789012")};
    LayOutRecords(records, Layout(true, false, true), 0, ruler);
    EXPECT_EQ(ruler, "321 987654321.123456789 12\r\n"
                     "---1--------- ---------1--\r\n");

    // No record has decimals, so the ruler ends at the last digit and shows no point.
    records = {Number("", "+7")};
    LayOutRecords(records, Layout(true, false, true), 0, ruler);
    EXPECT_EQ(ruler, "21\r\n--\r\n");
}

TEST(LayOutRecords, RulerWiderThanItsStringsShowsTheWholeStrings) {
    std::string ruler;
    OutputRecords records = {Number("", std::string(150, '9') + "." + std::string(120, '9'))};
    LayOutRecords(records, Layout(true, false, true), 0, ruler);
    std::string leftDigits;
    // Ten groups of ten places make 100, read from the point to the left. The number has 150
    // digits there, but the ruler stops at 100 and is not filled up with blanks.
    for (int i = 0; i < 10; ++i) {
        leftDigits += " 987654321";
    }
    std::string rightDigits;
    for (int i = 0; i < 10; ++i) {
        rightDigits += "123456789 ";
    }
    // The 4 taken off below are the two line ends of two characters each, so what remains is the
    // length of the lower line.
    size_t firstLineEnd = ruler.find("\r\n");
    EXPECT_EQ(ruler.substr(0, firstLineEnd), leftDigits + "." + rightDigits);
    // 100 positions on the left, a blank, the 99 of the right tens
    EXPECT_EQ(ruler.size() - firstLineEnd - 4, 200u);
}

TEST(LayOutRecords, RulerIsEmptyWithoutNumbersOrWhenNotWanted) {
    std::string ruler = "stale";
    // The two halves cover different causes: here the ruler is wanted but no record is numeric,
    // below there is a number but the option is off.
    OutputRecords records = {Text(" only text"), Calculated("", "(+1,+2)")};
    LayOutRecords(records, Layout(true, false, true), 0, ruler);
    EXPECT_EQ(ruler, "");
    records = {Number("", "+1")};
    ruler = "stale";
    LayOutRecords(records, Layout(true, false, false), 0, ruler);
    EXPECT_EQ(ruler, "");
}

} // namespace
