/*
 * Turns the global keyword table into display rows and sorts such rows. An entry with a return
 * text becomes function rows, whose parameters pass through the splitting and comma helpers, while
 * an entry without one becomes a single name row. Sorting works in place on rows already built, so
 * the table is not read again.
 */
#include "help/all_keywords_rows.h"

#include "engine/constants.h"
#include "engine/keyword_table.h"

#include <algorithm>

namespace {

void AddFunctionRows(const KeywordEntry& entry, std::vector<AllKeywordsRow>& rows) {
    std::vector<std::string> mainForms = SplitSignatureAlternatives(entry.mainParams);
    // A function without main parameters still needs a row, so one empty form stands in for the
    // missing list.
    if (mainForms.empty())
        mainForms.emplace_back();
    const std::vector<std::string> optionalForms = SplitSignatureAlternatives(entry.optionalParams);
    for (size_t k = 0; k < mainForms.size(); ++k) {
        AllKeywordsRow row;
        row.columns[0] = entry.returnText;
        row.columns[1] = entry.name;
        row.columns[2] = "(";
        row.columns[3] = SpacedCommas(mainForms[k]);
        // Forms pair by position: main "a,b/c" with optional "n" gives "a ,b" with " ,n", then "c"
        // with an empty optional column.
        if (k < optionalForms.size())
            row.columns[4] = " ," + SpacedCommas(optionalForms[k]);
        row.columns[5] = ")";
        rows.push_back(std::move(row));
    }
}

// An entry of neither group keeps an empty first column, and a constant without a text keeps an
// empty value column.
AllKeywordsRow NameRow(const KeywordEntry& entry) {
    AllKeywordsRow row;
    row.columns[1] = entry.name;
    if (entry.group == kGroupHeader) {
        row.columns[0] = "<header>";
    } else if (entry.group == kGroupConstant) {
        row.columns[0] = "<constant>";
        if (const char* text = ConstantText(entry.name))
            row.columns[3] = text;
    }
    return row;
}

} // namespace

std::vector<AllKeywordsRow> BuildAllKeywordsRows() {
    std::vector<AllKeywordsRow> rows;
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        const KeywordEntry& entry = *g_keywordTable.entries[i];
        if (entry.returnText != nullptr)
            AddFunctionRows(entry, rows);
        else
            rows.push_back(NameRow(entry));
    }
    return rows;
}

void SortAllKeywordsRows(std::vector<AllKeywordsRow>& rows, int column, bool descending) {
    if (column < 0 || column >= AllKeywordsRow::kColumnCount)
        return;
    const auto index = static_cast<size_t>(column);
    std::stable_sort(rows.begin(), rows.end(),
                     [index, descending](const AllKeywordsRow& a, const AllKeywordsRow& b) {
                         // std::string compares its bytes as unsigned values, like memcmp.
                         const int order = a.columns[index].compare(b.columns[index]);
                         // Both directions compare strictly, so equal texts count as equivalent;
                         // the sort requires this, and it keeps their order when descending too.
                         return descending ? order > 0 : order < 0;
                     });
}

std::vector<std::string> SplitSignatureAlternatives(const char* signature) {
    std::vector<std::string> forms;
    if (signature == nullptr)
        return forms;
    std::string_view rest(signature);
    for (;;) {
        const size_t slash = rest.find('/');
        forms.emplace_back(rest.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return forms;
}

std::string SpacedCommas(std::string_view parameters) {
    std::string text;
    text.reserve(parameters.size() + 8);
    for (char ch : parameters) {
        if (ch == ',')
            text += ' ';
        text += ch;
    }
    return text;
}
