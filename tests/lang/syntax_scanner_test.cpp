/*
 * Checks how one source line is cut into coloured pieces, and from which display column an edited
 * line has to be drawn again. Scan cases run as a value-parameterised table against a small fixed
 * vocabulary, so changes to the program's keyword table cannot disturb them. A separate test
 * builds the vocabulary from that table and checks colours alone. Repaint cases use a table of
 * their own, with a line before and after an edit. Expected positions are display columns, in
 * which a tab may count for several.
 */
#include "lang/syntax_scanner.h"

#include <gtest/gtest.h>

#include "engine/keyword_table.h"

#include <string>
#include <vector>

namespace {

using C = SyntaxColour;

// A piece as text: what the painter would draw, where and in which colour.
struct Piece {
    // Cut from the line by byte offset and length. It holds no tab, because a tab ends a piece
    // even inside a string or comment.
    std::string text;
    // Counted from 0 after tabs are widened, so it can differ from the byte offset: in "x\t//
    // a\tb" the "b" is byte 7 but column 12.
    int column;
    SyntaxColour colour;

    // Compares all three fields, so comparing two vectors of pieces also checks columns and
    // colours.
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; the colour
// appears as its enumerator's number.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", " << p.column << ", " << static_cast<int>(p.colour) << "}";
}

// The scan table depends on what is left out here as well: "#" is not a symbol character and
// "hexadecimal" is no header word, so both come out as normal text.
SyntaxVocabulary TestVocabulary() {
    SyntaxVocabulary v;
    for (const char* h : {"text", "hex", "define", "bin", "hide"}) {
        v.AddHeaderKeyword(h);
    }
    for (const char* k : {"sin", "max", "pi", "if", "cos"}) {
        v.AddCommonKeyword(k);
    }
    v.SetSymbolChars("^><=,.+-*/%{[()]}|;:");
    return v;
}

// Begin and length index bytes of the line, while the column is taken over from the token
// unchanged.
std::vector<Piece> Pieces(const std::string& line) {
    std::vector<Piece> out;
    for (const SyntaxToken& t : ScanSyntaxLine(line, TestVocabulary())) {
        out.push_back({line.substr(t.begin, t.length), t.column, t.colour});
    }
    return out;
}

struct ScanCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters and digits.
    const char* name;
    std::string line;
    std::vector<Piece> expected;
};

// The instantiated suite is called Cases/ScanLine, so the plain TEST(ScanLine, ...) tests further
// down form a separate suite and do not use this fixture.
class ScanLine : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanLine, GivesPiecesWithColumnsAndColours) {
    EXPECT_EQ(Pieces(GetParam().line), GetParam().expected);
}

// A header word gets its colour only if a colon follows, with blanks or a tab allowed between; a
// common keyword needs nothing after it, so "pi:" stays one. Neighbouring symbols join into one
// piece, but a slash stands alone, and two slashes start a comment unless they are inside a
// string. Tabs run to the next multiple of 4: in "\"a\t\tb\"" the first piece fills columns 0 and
// 1, the tabs lead to 4 and 8, and the rest starts at 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanLine,
    ::testing::Values(
        ScanCase{"HeaderBeforeColon",
                 "hex : 255;",
                 {{"hex", 0, C::HeaderKeyword},
                  {":", 4, C::Symbol},
                  {"255", 6, C::Number},
                  {";", 9, C::Symbol}}},
        ScanCase{"HeaderWordWithoutColonIsText",
                 "hexadecimal = 3;",
                 {{"hexadecimal", 0, C::NormalText},
                  {"=", 12, C::Symbol},
                  {"3", 14, C::Number},
                  {";", 15, C::Symbol}}},
        ScanCase{"HeaderNameWithoutColon",
                 "hex = 3",
                 {{"hex", 0, C::NormalText}, {"=", 4, C::Symbol}, {"3", 6, C::Number}}},
        ScanCase{"HeaderColonAfterTab",
                 "bin\t: 1",
                 {{"bin", 0, C::HeaderKeyword}, {":", 4, C::Symbol}, {"1", 6, C::Number}}},
        ScanCase{"FunctionCall",
                 "sin(x)",
                 {{"sin", 0, C::CommonKeyword},
                  {"(", 3, C::Symbol},
                  {"x", 4, C::NormalText},
                  {")", 5, C::Symbol}}},
        ScanCase{"CommonKeywordWinsOverColon",
                 "pi:",
                 {{"pi", 0, C::CommonKeyword}, {":", 2, C::Symbol}}},
        ScanCase{"HexLiteralIsOneNumber", "0x1F", {{"0x1F", 0, C::Number}}},
        ScanCase{"ExponentIsOneNumber", "3.14e5", {{"3.14e5", 0, C::Number}}},
        ScanCase{"LeadingDotIsSymbol", ".5", {{".", 0, C::Symbol}, {"5", 1, C::Number}}},
        ScanCase{"SlashSplitsSymbolRun",
                 "+/-",
                 {{"+", 0, C::Symbol}, {"/", 1, C::Symbol}, {"-", 2, C::Symbol}}},
        ScanCase{"DoubleSlashStartsComment", "+//", {{"+", 0, C::Symbol}, {"//", 1, C::Comment}}},
        ScanCase{"SymbolRun", "<<=(", {{"<<=(", 0, C::Symbol}}},
        ScanCase{"UnclosedString",
                 "a = \"x // y",
                 {{"a", 0, C::NormalText}, {"=", 2, C::Symbol}, {"\"x // y", 4, C::String}}},
        ScanCase{
            "ClosedStringThenText", "\"ab\"c", {{"\"ab\"", 0, C::String}, {"c", 4, C::NormalText}}},
        ScanCase{"CaseMatters",
                 "Sin(1)",
                 {{"Sin", 0, C::NormalText},
                  {"(", 3, C::Symbol},
                  {"1", 4, C::Number},
                  {")", 5, C::Symbol}}},
        ScanCase{"TabsInsideCommentSplitPieces",
                 "x\t// a\tb",
                 {{"x", 0, C::NormalText}, {"// a", 4, C::Comment}, {"b", 12, C::Comment}}},
        ScanCase{"TabsInsideString", "\"a\t\tb\"", {{"\"a", 0, C::String}, {"b\"", 8, C::String}}},
        ScanCase{"OtherBytesAreSingleTextPieces",
                 "#\xE9",
                 {{"#", 0, C::NormalText}, {"\xE9", 1, C::NormalText}}},
        ScanCase{"UnderscoreStartsName", "_a1 2", {{"_a1", 0, C::NormalText}, {"2", 4, C::Number}}},
        ScanCase{"EmptyLine", "", {}}, ScanCase{"BlanksOnly", " \t ", {}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// With no symbol set the "+" still forms a piece of its own between the two names; only its colour
// falls back to normal text.
TEST(ScanLine, SymbolsOutsideTheSetAreText) {
    SyntaxVocabulary empty;
    auto tokens = ScanSyntaxLine("a+b", empty);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].colour, C::NormalText);
}

// The slash gets its colour without help from SetSymbolChars, unlike the "+" in the test above.
TEST(ScanLine, LoneSlashIsSymbolEvenWithoutSymbolSet) {
    SyntaxVocabulary empty;
    auto tokens = ScanSyntaxLine("/", empty);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].colour, C::Symbol);
}

// The vocabulary as the main window builds it from the keyword table.
SyntaxVocabulary TableVocabulary() {
    SyntaxVocabulary v;
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        const KeywordEntry& entry = *g_keywordTable.entries[i];
        // Whatever is not in the header group counts as a common keyword, so entries of a further
        // group would be coloured as common ones.
        if (entry.group == kGroupHeader) {
            v.AddHeaderKeyword(entry.name);
        } else {
            v.AddCommonKeyword(entry.name);
        }
    }
    v.SetSymbolChars(g_keywordTable.symbolChars);
    return v;
}

TEST(ScanLine, ColoursWithTheKeywordTable) {
    SyntaxVocabulary v = TableVocabulary();
    // The vocabulary drops repeated words, so a name listed twice among the common keywords would
    // make this sum fall short of the table's size.
    EXPECT_EQ(v.HeaderKeywords().size() + v.CommonKeywords().size(), size_t(kKeywordCount));
    auto colours = [&v](const std::string& line) {
        std::vector<SyntaxColour> out;
        for (const SyntaxToken& t : ScanSyntaxLine(line, v)) {
            out.push_back(t.colour);
        }
        return out;
    };
    EXPECT_EQ(colours("hex : 255;"),
              (std::vector{C::HeaderKeyword, C::Symbol, C::Number, C::Symbol}));
    EXPECT_EQ(colours("hexadecimal = 3;"),
              (std::vector{C::NormalText, C::Symbol, C::Number, C::Symbol}));
    EXPECT_EQ(colours("sin(x)"),
              (std::vector{C::CommonKeyword, C::Symbol, C::NormalText, C::Symbol}));
    EXPECT_EQ(colours("Sin(pi)"),
              (std::vector{C::NormalText, C::Symbol, C::CommonKeyword, C::Symbol}));
    // A header word is recognised after a ";" in the middle of a line too, while "d", which is
    // followed by "=", stays normal text.
    EXPECT_EQ(colours("text: \"a\"; define: d = 1;"),
              (std::vector{C::HeaderKeyword, C::Symbol, C::String, C::Symbol, C::HeaderKeyword,
                           C::Symbol, C::NormalText, C::Symbol, C::Number, C::Symbol}));
}

// Words are sorted by byte value, so "Zeta" comes before "abs", and the second "abs" is dropped.
// Looking up "ab" and "abss" makes sure that neither a prefix nor a longer word matches. Symbol
// characters are sorted in the same way.
TEST(SyntaxVocabulary, KeepsWordsSortedWithoutDuplicates) {
    SyntaxVocabulary v;
    for (const char* k : {"sin", "abs", "max", "abs", "Zeta"}) {
        v.AddCommonKeyword(k);
    }
    EXPECT_EQ(v.CommonKeywords(), (std::vector<std::string>{"Zeta", "abs", "max", "sin"}));
    EXPECT_TRUE(v.IsCommonKeyword("abs"));
    EXPECT_FALSE(v.IsCommonKeyword("ab"));
    EXPECT_FALSE(v.IsCommonKeyword("abss"));
    v.SetSymbolChars("+(-");
    EXPECT_EQ(v.SymbolChars(), "(+-");
    EXPECT_TRUE(v.IsSymbolChar('-'));
    EXPECT_FALSE(v.IsSymbolChar('*'));
}

// The second argument is a byte offset. In "abcd\tb" the tab stands at column 4, already a
// multiple of 4, and still advances to 8. An offset past the end gives the column of the line's
// end.
TEST(DisplayColumn, TabsAdvanceToMultiplesOfFour) {
    EXPECT_EQ(DisplayColumnOf("a\tb", 0), 0);
    EXPECT_EQ(DisplayColumnOf("a\tb", 1), 1);
    EXPECT_EQ(DisplayColumnOf("a\tb", 2), 4);
    EXPECT_EQ(DisplayColumnOf("abcd\tb", 5), 8);
    EXPECT_EQ(DisplayColumnOf("\t\t", 2), 8);
    EXPECT_EQ(DisplayColumnOf("ab", 10), 2);
}

struct RepaintCase {
    const char* name;
    std::string before;
    std::string after;
    // A display column, not a byte offset: "\t;" and "\t;;" first differ at byte 2, which is
    // column 5.
    int column;
};

class RepaintColumn : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(RepaintColumn, CoversEveryPieceThatMayChangeColour) {
    EXPECT_EQ(RepaintColumnAfterEdit(GetParam().before, GetParam().after), GetParam().column);
}

// The first differing byte is not always far enough left, since an edit can recolour what stands
// before it. "x = si" and "x = sin" differ at 6, but the word starts at 4. A second slash turns
// the first into a comment, so the column goes back to 2. A change at or before the colon goes
// back over blanks to the header word at 0. "1+" to "1+-" stays at 2, because the earlier symbol
// keeps its colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintColumn,
    ::testing::Values(RepaintCase{"TypedLetterRestartsWord", "x = si", "x = sin", 4},
                      RepaintCase{"DeletedLetterRestartsWord", "x = sin", "x = sn", 4},
                      RepaintCase{"WordLosesItsLastLetter", "ab+1", "a+1", 0},
                      RepaintCase{"SymbolAfterSymbol", "1+", "1+-", 2},
                      RepaintCase{"DigitAfterDot", "x = 3.", "x = 3.1", 6},
                      RepaintCase{"ChangeAfterTab", "\t;", "\t;;", 5},
                      RepaintCase{"WordAfterTab", "\tab", "\tabc", 4},
                      RepaintCase{"SecondSlashMakesComment", "1 /", "1 //", 2},
                      RepaintCase{"RemovedSlashLeavesSymbol", "1 //", "1 /", 2},
                      RepaintCase{"ColonRemovedAfterHeader", "hex:", "hex", 0},
                      RepaintCase{"ByteBetweenHeaderAndColon", "hex :", "hex +:", 0},
                      RepaintCase{"AppendAtEnd", "1;", "1;2", 2}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.name); });

} // namespace
