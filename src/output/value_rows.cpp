/*
 * Writes a value of several elements as rows of aligned cells. The elements are first all turned
 * into text, then each column is measured over all rows, and only then are the cells padded and
 * joined, since a later row can widen a column.
 */
#include "output/value_rows.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/numeric_text.h"

namespace {

// Widths of one column over every row that reaches it.
struct CellColumn {
    size_t intWidth = 0;  // characters before the "."
    size_t fracWidth = 0; // characters from the "." on, the point included
};

using CellTexts = std::vector<std::vector<std::string>>;

CellTexts WriteCells(const CCalcValue& value, const CalcSettings& settings) {
    CellTexts cells(static_cast<size_t>(value.RowCount()));
    for (int32_t r = 0; r < value.RowCount(); ++r) {
        for (double element : value.Row(r)) {
            cells[static_cast<size_t>(r)].push_back(FormatNumber(element, settings));
        }
    }
    return cells;
}

std::vector<CellColumn> MeasureColumns(const CellTexts& cells) {
    std::vector<CellColumn> columns;
    for (const auto& row : cells) {
        // Rows may differ in length; the columns grow to the longest row, and shorter rows do not
        // affect the columns they lack.
        if (row.size() > columns.size()) {
            columns.resize(row.size());
        }
        for (size_t j = 0; j < row.size(); ++j) {
            size_t point = row[j].find('.');
            size_t intLength = point == std::string::npos ? row[j].size() : point;
            size_t fracLength = point == std::string::npos ? 0 : row[j].size() - point;
            columns[j].intWidth = std::max(columns[j].intWidth, intLength);
            columns[j].fracWidth = std::max(columns[j].fracWidth, fracLength);
        }
    }
    return columns;
}

void AppendPadded(std::string& out, size_t width, const std::string& text, bool alignRight) {
    size_t padding = text.size() < width ? width - text.size() : 0;
    if (alignRight) {
        out.append(padding, ' ');
    }
    out += text;
    if (!alignRight) {
        out.append(padding, ' ');
    }
}

// Pads both sides of the point so that each cell of a column has the same width. With intWidth 2
// and fracWidth 3, "1.25" becomes " 1.25" and "10" becomes "10" with three blanks, which stand in
// for the point and two digits.
void AppendCell(std::string& out, const std::string& text, const CellColumn& column) {
    size_t point = text.find('.');
    if (point == std::string::npos) {
        AppendPadded(out, column.intWidth, text, true);
        out.append(column.fracWidth, ' ');
        return;
    }
    AppendPadded(out, column.intWidth, text.substr(0, point), true);
    AppendPadded(out, column.fracWidth, text.substr(point), false);
}

} // namespace

std::string FormatValueRows(const CCalcValue& value, const CalcSettings& settings,
                            const std::string& blankPrefix) {
    CellTexts cells = WriteCells(value, settings);
    std::vector<CellColumn> columns = MeasureColumns(cells);
    if (columns.empty()) {
        return {};
    }
    std::string text;
    for (size_t r = 0; r < cells.size(); ++r) {
        // The first row gets no prefix, because the layout puts the name column in front of the
        // whole text.
        if (r > 0) {
            text += '\n';
            text += blankPrefix;
        }
        for (size_t j = 0; j < cells[r].size(); ++j) {
            AppendCell(text, cells[r][j], columns[j]);
            // The comma goes between cells only; the last cell still keeps its padding.
            if (j + 1 < cells[r].size()) {
                text += ',';
            }
        }
    }
    return text;
}
