/*
 * Turns the records into the result text in two passes. MeasureNumbers first finds the column
 * widths over all numeric records, because no number can be aligned before the widest one is
 * known. The first pass then finishes each line, counts where it will stand and stores both in the
 * records; the second joins the stored lines. Both passes apply the same rules for empty lines,
 * and the stored line numbers are right only while they agree. The ruler is built from the same
 * widths.
 */
#include "output/output_layout.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// The ruler strings: digit k mod 10 at position k from the point, the tens below every tenth one.
constexpr std::string_view kLeftDigits =
    " 987654321 987654321 987654321 987654321 987654321 987654321 987654321 987654321 987654321 "
    "987654321";
constexpr std::string_view kLeftTens =
    " ---------9---------8---------7---------6---------5---------4---------3---------2---------1"
    "---------";
constexpr std::string_view kRightDigits =
    "123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 "
    "123456789 ";
constexpr std::string_view kRightTens =
    "---------1---------2---------3---------4---------5---------6---------7---------8---------9"
    "---------";
static_assert(kLeftDigits.size() == 100 && kLeftTens.size() == 100);
static_assert(kRightDigits.size() == 100 && kRightTens.size() == 99);

struct NumberColumn {
    size_t maxInt = 0;  // characters before the first "."
    size_t maxFrac = 0; // characters after it
    bool any = false;
};

// The widths are maxima taken separately, so they may come from different records: "123" and
// "4.56" give maxInt 3 and maxFrac 2. A minus sign counts as a character before the point, and a
// suffix after the point counts into maxFrac.
NumberColumn MeasureNumbers(const OutputRecords& records) {
    NumberColumn column;
    for (const OutputRecordView record : records) {
        if (!record.isNumeric) {
            continue;
        }
        column.any = true;
        const std::string_view text = record.valueText;
        size_t point = text.find('.');
        size_t intLength = point == std::string_view::npos ? text.size() : point;
        size_t fracLength = point == std::string_view::npos ? 0 : text.size() - point - 1;
        column.maxInt = std::max(column.maxInt, intLength);
        column.maxFrac = std::max(column.maxFrac, fracLength);
    }
    return column;
}

// where a number is cut for alignment: at its point, else at its blank (" %"), else at its "%"
size_t AlignmentCut(std::string_view text) {
    for (char mark : {'.', ' ', '%'}) {
        size_t at = text.find(mark);
        if (at != std::string_view::npos) {
            return at;
        }
    }
    return text.size();
}

// Pads on the left up to the cut and on the right up to the full column. With maxInt 3 and maxFrac
// 2, "12.5" gets one blank on each side, and "7" gets two before it and three after it.
void AppendAlignedNumber(std::string& line, std::string_view text, const NumberColumn& column) {
    // The line already holds the name column, so the width of the number is measured from here.
    const size_t start = line.size();
    size_t cut = AlignmentCut(text);
    if (cut < column.maxInt) {
        line.append(column.maxInt - cut, ' ');
    }
    line.append(text);
    if (column.maxFrac > 0) {
        // The 1 stands for the point, which neither width includes.
        size_t width = column.maxInt + column.maxFrac + 1;
        if (line.size() - start < width) {
            line.append(width - (line.size() - start), ' ');
        }
    }
}

// Writes the finished line of the record into `line`.
void FinishLine(const OutputRecordView& record, const NumberColumn& column, std::string& line) {
    line.clear();
    // This test comes first because a text sentence is written without a name column, whatever its
    // other flags say.
    if (!record.isCalculated) {
        line.append(record.valueText);
    } else if (!record.isNumeric) {
        line.append(record.nameColumn).append(record.valueText);
    } else {
        line.append(record.nameColumn);
        AppendAlignedNumber(line, record.valueText, column);
        // The blank and TAB are written even when the note is empty, so each numeric line has
        // them.
        line.append(" \t").append(record.note);
    }
}

std::string_view LastChars(std::string_view text, size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string_view FirstChars(std::string_view text, size_t count) {
    return text.substr(0, std::min(count, text.size()));
}

std::string Ruler(const NumberColumn& column, int nameWidth) {
    // The 3 leaves room for the " = " after the name, so that the ruler starts where the numbers
    // do.
    std::string prefix(nameWidth >= 1 ? static_cast<size_t>(nameWidth) + 3 : 0, ' ');
    std::string digits = prefix;
    // The left half is cut from its end and the right half from its start, which keeps digit 1
    // next to the point on both sides: widths 3 and 2 give "321.12".
    digits.append(LastChars(kLeftDigits, column.maxInt));
    std::string tens = prefix;
    tens.append(LastChars(kLeftTens, column.maxInt));
    if (column.maxFrac > 0) {
        digits.append(".").append(FirstChars(kRightDigits, column.maxFrac));
        tens.append(" ").append(FirstChars(kRightTens, column.maxFrac));
    }
    return digits + "\r\n" + tens + "\r\n";
}

} // namespace

std::string LayOutRecords(OutputRecords& records, const CalcSettings& settings, int nameWidth,
                          std::string& rulerText) {
    NumberColumn column = MeasureNumbers(records);
    std::string line; // one buffer for every line on its way into the records
    size_t length = 0;
    int32_t lines = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const bool isCalculated = records[i].isCalculated;
        FinishLine(records[i], column, line);
        if (settings.breakText && !isCalculated) {
            ++lines;
        }
        // A value of rows holds its own line feeds: two of them make three lines.
        const auto lineCount = 1 + static_cast<int32_t>(std::count(line.begin(), line.end(), '\n'));
        records.SetLine(i, line, lines, lineCount);
        lines += lineCount;
        if (settings.formulaBreak && isCalculated) {
            ++lines;
        }
        length += line.size() + 3; // the line, its end and the empty lines around it
    }
    std::string result;
    result.reserve(length); // one block, however many lines
    // The views are taken only after the last SetLine, since each SetLine may move the block they
    // point into.
    for (const OutputRecordView record : records) {
        if (settings.breakText && !record.isCalculated) {
            result += '\n';
        }
        result += record.line;
        result += '\n';
        if (settings.formulaBreak && record.isCalculated) {
            result += '\n';
        }
    }
    rulerText.clear();
    if (settings.positionLine && column.any) {
        rulerText = Ruler(column, nameWidth);
    }
    return result;
}
