/*
 * Keyword table entries are turned into signature rows, which are checked as whole texts, as typed
 * pieces, and then by row count over the entire table. Each row stands for one alternative form of
 * a function's main parameters. Expected texts depend on the table's real entries, so changing a
 * keyword's parameters there can require a change here.
 */
#include "lang/signature_rows.h"

#include <gtest/gtest.h>

#include "engine/keyword_table.h"

#include <string>
#include <vector>

namespace {

using K = HintPieceKind;

// Joins each row's pieces into one string, which makes spacing and commas part of the comparison
// but drops the piece kinds; a separate test covers those.
std::vector<std::string> RowTexts(const char* name) {
    const KeywordEntry* entry = g_keywordTable.Find(name);
    EXPECT_NE(entry, nullptr) << name;
    std::vector<std::string> texts;
    for (const HintRow& row : BuildSignatureRows(*entry)) {
        texts.push_back(row.Text());
    }
    return texts;
}

struct RowsCase {
    const char* name;
    std::vector<std::string> rows;
};

class SignatureRowsTest : public testing::TestWithParam<RowsCase> {};

TEST_P(SignatureRowsTest, RowTextsFollowTheSignatureNotation) {
    EXPECT_EQ(RowTexts(GetParam().name), GetParam().rows);
}

// The keyword also becomes the test's suffix, so it must be unique among the cases and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keywords, SignatureRowsTest,
    testing::Values(
        RowsCase{"sin", {"float sin ( float radian )"}},
        RowsCase{"days", {"int days ( uint yyyy ,uint mm ,uint dd )"}},
        RowsCase{"max", {"float max ( float ,float ,... )"}},
        RowsCase{"dot_product", {"float dot_product ( point ,point ,point )"}},
        // alternatives: each "/" form of the main parameters with the same form of the optional
        // ones; later rows have a lead of the first row's width
        RowsCase{"length", {"float length ( float ,float ,... )", "float length ( point )"}},
        RowsCase{"polygon_edges",
                 {"float polygon_edges ( point ,point ,... )",
                  "float polygon_edges ( float ,float ,... )"}},
        RowsCase{"if",
                 {"formula if ( int condition )", "formula if ( int condition ,select positive )",
                  "formula if ( select none-zero ,select zero )",
                  "formula if ( select zero ,select negative )"}},
        RowsCase{"integral_area_xy",
                 {"float integral_area_xy ( variable name ,float left-endpoint ,float "
                  "right-endpoint ,pint steps ,function Y(name) ,boolean option )"}},
        // no main parameters, no rows
        RowsCase{"pi", {}}, RowsCase{"hex", {}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST(SignatureRows, PiecesCarryTheirKinds) {
    std::vector<HintRow> rows = BuildSignatureRows(*g_keywordTable.Find("length"));
    ASSERT_EQ(rows.size(), 2u);
    // Spaces belong to the pieces: the return type carries its trailing space, and the commas and
    // parentheses carry theirs. The first "float" is a main parameter, while the second and the
    // dots are optional.
    std::vector<HintPiece> first = {
        {"float ", K::ReturnType}, {"length", K::Name},       {" ( ", K::Punctuation},
        {"float", K::MainParam},   {" ,", K::Punctuation},    {"float", K::OptionalParam},
        {" ,", K::Punctuation},    {"...", K::OptionalParam}, {" )", K::Punctuation}};
    EXPECT_EQ(rows[0].pieces, first);
    // In later rows the return type and name merge into one Lead piece, "float length", as wide as
    // the two pieces it replaces.
    std::vector<HintPiece> second = {{"float length", K::Lead},
                                     {" ( ", K::Punctuation},
                                     {"point", K::MainParam},
                                     {" )", K::Punctuation}};
    EXPECT_EQ(rows[1].pieces, second);
}

TEST(SignatureRows, RoleWordsAndFormulaArgumentsStayOneWord) {
    std::vector<HintRow> rows = BuildSignatureRows(*g_keywordTable.Find("series"));
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> words;
    for (const HintPiece& piece : rows[0].pieces) {
        // Keeping only main parameters drops the commas and outer parentheses, while those inside
        // "term(name)" survive because they are part of the word.
        if (piece.kind == K::MainParam) {
            words.push_back(piece.text);
        }
    }
    std::vector<std::string> expected = {"variable", "name", "float", "lower-limit", "float",
                                         "step-len", "pint", "steps", "function",    "term(name)"};
    EXPECT_EQ(words, expected);
}

TEST(SignatureRows, EveryFunctionHasAsManyRowsAsMainAlternatives) {
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        const KeywordEntry& entry = *g_keywordTable.entries[i];
        std::vector<HintRow> rows = BuildSignatureRows(entry);
        // Comparing with the splitter's own count ties the two functions together for every table
        // entry.
        EXPECT_EQ(rows.size(), SplitAlternatives(entry.mainParams).size()) << entry.name;
        // Constants and headers must give no rows, and every other group at least one, so a new
        // function entry without main parameters fails here.
        bool callable = entry.group != kGroupConstant && entry.group != kGroupHeader;
        EXPECT_EQ(!rows.empty(), callable) << entry.name;
    }
}

// Null and empty text mean no alternatives at all, but a trailing slash adds an empty one: "a/"
// gives two. Keeping it preserves positions, by which main and optional forms are paired. Commas
// do not split.
TEST(SignatureRows, SplitAlternativesKeepsEmptyForms) {
    EXPECT_EQ(SplitAlternatives(nullptr), std::vector<std::string>{});
    EXPECT_EQ(SplitAlternatives(""), std::vector<std::string>{});
    EXPECT_EQ(SplitAlternatives("a/"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(SplitAlternatives("a,b/c"), (std::vector<std::string>{"a,b", "c"}));
}

} // namespace
