#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One row of the All-keywords table: return type or <header> / <constant>, the keyword, "(", the
// main parameters (or a constant's value), the optional parameters, ")".
struct AllKeywordsRow {
    static constexpr int kColumnCount = 6;
    std::array<std::string, kColumnCount> columns;
};

inline constexpr int kKeywordColumn = 1;

// The rows of every keyword in ascending name order. A function gives one row per "/" alternative
// of its main parameters, with the optional alternative of the same position; in both parameter
// columns each "," is shown as " ,", and optional parameters start with " ,".
std::vector<AllKeywordsRow> BuildAllKeywordsRows();

// Sorts by the text of one column, comparing bytes; rows with equal texts keep their order.
void SortAllKeywordsRows(std::vector<AllKeywordsRow>& rows, int column, bool descending);

// A signature text split at "/" into its alternatives; nullptr gives none.
std::vector<std::string> SplitSignatureAlternatives(const char* signature);

// A signature alternative with every "," shown as " ,".
std::string SpacedCommas(std::string_view parameters);
