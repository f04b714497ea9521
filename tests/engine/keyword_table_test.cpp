/*
 * Pins the contents, the ordering and the lookups of the global keyword table. The tests read rows
 * directly from the entries array or through the lookup functions, which take either a terminated
 * name or a pair of pointers into a longer text. Order matters beyond display, because PrefixIndex
 * answers with a position in the sorted array. Several expectations are exact counts, so a row
 * added to the table has to be entered here too: in the total, in its group and in its help topic.
 */
#include "engine/keyword_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Looked up while this file's statics are initialised, in no guaranteed order relative to the
// table's own file: the table must already be complete.
const KeywordEntry* const kLookupDuringStaticInit = g_keywordTable.Find("sin");

// A plain scan that uses none of the table's own lookups, so the tests of order and of PrefixIndex
// have an independent reference. A name that is absent gives -1, the same value PrefixIndex uses
// for no match.
int32_t IndexOf(const char* name) {
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        if (std::strcmp(g_keywordTable.entries[i]->name, name) == 0)
            return i;
    }
    return -1;
}

// Makes a null column printable and comparable as a string, while a null still differs from an
// empty text.
std::string Text(const char* text) {
    return text == nullptr ? std::string("<none>") : text;
}

TEST(KeywordTable, IsUsableFromOtherStaticInitialisers) {
    // An assertion and not an expectation, since the next line reads through the pointer.
    ASSERT_NE(kLookupDuringStaticInit, nullptr);
    EXPECT_STREQ(kLookupDuringStaticInit->name, "sin");
}

TEST(KeywordTable, HoldsAllRowsStrictlyAscendingAsUnsignedBytes) {
    // The group counts and the topic counts further down each add up to this same 164.
    ASSERT_EQ(g_keywordTable.count, 164);
    for (int32_t i = 1; i < g_keywordTable.count; ++i) {
        // Comparing neighbours is enough to prove the whole order. Because the comparison is
        // strict, two equal names side by side fail as well, and in sorted order duplicates would
        // be neighbours.
        EXPECT_LT(std::strcmp(g_keywordTable.entries[i - 1]->name, g_keywordTable.entries[i]->name),
                  0)
            << i;
    }
    // Both sets are compared as whole strings, so a changed order of the characters fails just
    // like a missing one.
    EXPECT_STREQ(g_keywordTable.symbolChars, "^><=,.+-*/%{[()]}|;:");
    EXPECT_STREQ(kExpressionSymbolChars, " ()+-*/%,.^><=|");
}

TEST(KeywordTable, NamesAreLowerCaseWordsWithoutDuplicates) {
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        for (const char* p = g_keywordTable.entries[i]->name; *p != '\0'; ++p) {
            // The ranges are written out and not left to a library character test, so the result
            // does not depend on the locale.
            EXPECT_TRUE((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_')
                << g_keywordTable.entries[i]->name;
        }
    }
}

// Per-group and per-topic row counts catch a row filed under the wrong family or page.
TEST(KeywordTable, RowsPerGroupAndHelpTopic) {
    std::map<int32_t, int32_t> groups;
    std::map<int32_t, int32_t> topics;
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        // A key seen for the first time starts at 0, so no group has to be entered beforehand.
        ++groups[g_keywordTable.entries[i]->group];
        ++topics[g_keywordTable.entries[i]->helpTopic];
    }
    const std::map<int32_t, int32_t> expectedGroups = {{0, 4},  {1, 18}, {2, 15}, {3, 79},
                                                       {4, 3},  {5, 7},  {6, 4},  {7, 11},
                                                       {8, 13}, {9, 1},  {10, 8}, {11, 1}};
    const std::map<int32_t, int32_t> expectedTopics = {
        {0, 4},  {1, 16},  {2, 1},  {3, 1},  {4, 15}, {5, 1},  {6, 12}, {7, 47}, {8, 7},  {9, 20},
        {10, 3}, {11, 15}, {12, 1}, {13, 8}, {14, 1}, {15, 1}, {16, 3}, {17, 1}, {18, 4}, {19, 3}};
    // The maps are compared as a whole: an unexpected group or topic number shows up as an extra
    // key and fails, even if the other counts are right.
    EXPECT_EQ(groups, expectedGroups);
    EXPECT_EQ(topics, expectedTopics);
}

// One expected row, column by column. A null text means that the row has no entry in that column,
// and a maxArgs of -1 stands beside open parameter lists such as "float,...".
struct RowCase {
    const char* name;
    const char* returnText;
    int32_t group;
    int32_t minArgs;
    int32_t maxArgs;
    const char* mainParams;
    const char* optionalParams;
    int32_t helpTopic;
};

TEST(KeywordTable, RowsCarryEveryColumn) {
    const RowCase cases[] = {
        {"pi", nullptr, 0, 0, 0, nullptr, nullptr, 0},
        {"percent", nullptr, 1, 0, 0, nullptr, nullptr, 1},
        {"text", nullptr, 1, 0, 0, nullptr, nullptr, 2},
        {"define", nullptr, 1, 0, 0, nullptr, nullptr, 3},
        {"strsumspecial", "int", 4, 1, 1, "string", nullptr, 10},
        {"max_uint", "int", 2, 1, 1, "bits", nullptr, 4},
        {"bitwise_not", "int", 2, 2, 2, "uint,bits", nullptr, 4},
        {"right_shift", "int", 2, 3, 3, "uint,uint,bits", nullptr, 4},
        {"not", "boolean", 3, 1, 1, "float", nullptr, 6},
        {"bool", "int", 3, 1, 1, "float", nullptr, 6},
        {"rad", "float", 3, 1, 1, "float degree", nullptr, 7},
        {"ctg", "float", 3, 1, 1, "float radian", nullptr, 7},
        {"ctgh", "float", 3, 1, 1, "float", nullptr, 7},
        {"factorial", "int", 3, 1, 1, "uint", nullptr, 9},
        {"log", "float", 3, 2, 2, "pfloat base,pfloat", nullptr, 7},
        {"less_equals", "int", 3, 2, 2, "float,float", nullptr, 6},
        {"weekday", "int", 3, 3, 3, "uint yyyy,uint mm,uint dd", nullptr, 7},
        {"count", "int", 3, 1, -1, "float", "float,...", 9},
        {"summary_n", "float", 3, 1, -1, "float power,float", "float,...", 9},
        {"length", "float", 5, 1, -1, "float/point", "float,...", 8},
        {"angle_of_vectors", "float", 5, 2, 2, "point,point", "point", 8},
        {"polygon_edges_open", "float", 5, 1, -1, "point/float", "point,.../float,...", 8},
        {"vector_row", "row vector", 6, 1, -1, "float/point", "float,...", 11},
        {"matrix_rank", "uint", 7, 1, -1, "point,point/matrix", "point,...", 11},
        {"matrix_minor", "matrix", 7, 1, -1,
         "pint row,pint column,point,point/pint row,pint column,matrix", "point,...", 11},
        {"product", "float", 8, 5, 5,
         "variable name,float lower-limit,float step-len,pint steps,function term(name)", nullptr,
         15},
        {"integral_area_polar", "float", 8, 5, 6,
         "variable name,float start-radian,float end-radian,pint steps,function Radius(name)",
         "boolean option", 18},
        {"integral_area_parametric_polar", "float", 8, 6, 7,
         "variable name,float left-endpoint,float right-endpoint,pint steps,function X(name),"
         "function Y(name)",
         "boolean option", 18},
        {"locus_parametric", "1", 8, 6, 7,
         "variable name,float left-endpoint,float right-endpoint,pint steps,function X(name),"
         "function Y(name)",
         nullptr, 16},
        {"if", "formula", 9, 3, 4,
         "int condition/int condition,select positive/select none-zero,select zero/select "
         "zero,select negative",
         nullptr, 5},
        {"absolute", "float", 10, 1, -1, "any", nullptr, 13},
        {"complex", "complex,float", 11, -1, -1, "any,any", nullptr, 12},
    };
    for (const RowCase& c : cases) {
        const KeywordEntry* row = g_keywordTable.Find(c.name);
        // Stops the test at the first missing name, because the checks after it read through row.
        ASSERT_NE(row, nullptr) << c.name;
        // Going through Text lets one comparison serve rows with and without a return text.
        EXPECT_EQ(Text(row->returnText), Text(c.returnText)) << c.name;
        EXPECT_EQ(row->group, c.group) << c.name;
        EXPECT_EQ(row->minArgs, c.minArgs) << c.name;
        EXPECT_EQ(row->maxArgs, c.maxArgs) << c.name;
        EXPECT_EQ(Text(row->mainParams), Text(c.mainParams)) << c.name;
        EXPECT_EQ(Text(row->optionalParams), Text(c.optionalParams)) << c.name;
        EXPECT_EQ(row->helpTopic, c.helpTopic) << c.name;
    }
}

// The three answers expected for one name. In the cases below a header is not also a function, and
// constants such as "pi" are keywords without being either.
struct NameCase {
    const char* name;
    bool keyword;
    bool header;
    bool function;
};

TEST(KeywordTable, NameLookups) {
    // "si" and "sinx" lie on either side of "sin" and show that neither a beginning nor a longer
    // word counts as a match. "" and "_" sort before "abs", the first row, so they try the lookup
    // at the front end of the order.
    const NameCase cases[] = {
        {"pi", true, false, false},
        {"true", true, false, false},
        {"hex", true, true, false},
        {"text", true, true, false},
        {"define", true, true, false},
        {"strlen", true, false, true},
        {"sin", true, false, true},
        {"complex", true, false, true},
        {"if", true, false, true},
        {"SIN", false, false, false},
        {"Hex", false, false, false},
        {"si", false, false, false},
        {"sinx", false, false, false},
        {"", false, false, false},
        {"zzzz", false, false, false},
        {"_", false, false, false},
        {"integral_area_parametric_polar", true, false, true},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(g_keywordTable.IsKeyword(c.name), c.keyword) << c.name;
        EXPECT_EQ(g_keywordTable.Find(c.name) != nullptr, c.keyword) << c.name;
        EXPECT_EQ(g_keywordTable.IsHeader(c.name), c.header) << c.name;
        // Narrower than Find: "hex" is found there as a keyword but gives null here, because it is
        // a header.
        const KeywordEntry* function = g_keywordTable.FindFunction(c.name);
        EXPECT_EQ(function != nullptr, c.function) << c.name;
        if (function != nullptr) {
            EXPECT_STREQ(function->name, c.name);
        }
    }
}

// begin and end are offsets into text, with end exclusive. The text usually runs on behind the
// range, so the lookup has to stop at end and cannot wait for a terminator.
struct RangeCase {
    const char* text;
    int begin;
    int end;
    const char* found; // nullptr: nothing
    bool stringFunction;
};

TEST(KeywordTable, RangeLookupsCompareTheWholeRange) {
    // "sinx" finds nothing although it begins with "sin", and the range 0 to 5 of "strlen" covers
    // only "strle". The last two rows are an empty range and one whose end lies before its begin;
    // both must find nothing.
    const RangeCase cases[] = {
        {"x = sin(1)", 4, 7, "sin", false},
        {"x = sinx(1)", 4, 8, nullptr, false},
        {"x = sinh(1)", 4, 8, "sinh", false},
        {"strlen(\"ab\")", 0, 6, "strlen", true},
        {"strlen(\"ab\")", 0, 5, nullptr, false},
        {"hex: 1", 0, 3, "hex", false},
        {"sin", 1, 1, nullptr, false},
        {"sin", 2, 1, nullptr, false},
    };
    for (const RangeCase& c : cases) {
        const char* begin = c.text + c.begin;
        const char* end = c.text + c.end;
        const KeywordEntry* row = g_keywordTable.FindRange(begin, end);
        EXPECT_EQ(Text(row ? row->name : nullptr), Text(c.found)) << c.text;
        // Stricter than finding a row: "sin" is found but is no string function, and a range that
        // finds nothing gives false.
        EXPECT_EQ(g_keywordTable.IsStringFunctionRange(begin, end), c.stringFunction) << c.text;
    }
    const char* call = "hex(sin)";
    // The first three characters are the header "hex", which is a keyword but no function;
    // characters 4 to 6 are "sin".
    EXPECT_EQ(g_keywordTable.FindFunctionRange(call, call + 3), nullptr);
    EXPECT_STREQ(g_keywordTable.FindFunctionRange(call + 4, call + 7)->name, "sin");
}

TEST(KeywordTable, SortsUnderscoreBeforeLettersAndPrefixesFirst) {
    // The underscore has a smaller byte value than the lower-case letters, so "bit_not" comes
    // before "bitwise_and" and "max_int" before "maximum". A name that is the beginning of another
    // sorts first, as "max" does before "max_int".
    EXPECT_LT(IndexOf("bit_and"), IndexOf("bit_not"));
    EXPECT_LT(IndexOf("bit_not"), IndexOf("bitwise_and"));
    EXPECT_LT(IndexOf("max"), IndexOf("max_int"));
    EXPECT_LT(IndexOf("max_int"), IndexOf("maximum"));
    // Position 0 is a real row, so a caller of PrefixIndex has to test for -1 and not for zero.
    EXPECT_EQ(IndexOf("abs"), 0);
}

// The expected row is given by name and turned into a position when the test runs, so new rows
// that shift the positions do not disturb these cases.
struct PrefixCase {
    const char* typed;
    int32_t length;
    const char* expected; // nullptr: -1
};

TEST(KeywordTable, PrefixIndexFindsTheLongestSharedBeginning) {
    // The answer is the first row in sorted order that shares the most leading characters with the
    // typed text. For "maz" only "ma" is shared, so it gives the same row as "ma" itself. For
    // "sinhx" with length 2 just "si" counts, and "sign" sorts before "sin". A length of zero or
    // less gives -1 whatever the text is.
    const PrefixCase cases[] = {
        {"max_u", 5, "max_uint"},
        {"maz", 3, "matrix"}, // third letter follows "ma" in no name
        {"ma", 2, "matrix"},  // the first name beginning with "ma"
        {"q", 1, "quat"},
        {"max_uint", 8, "max_uint"},
        {"max_uintegral", 13, "max_uint"},
        {"sin", 3, "sin"},
        {"sinhx", 5, "sinh"},
        {"sinhx", 2, "sign"}, // only the given length counts
        {"e", 1, "e"},
        {"y", 1, nullptr},   // no name begins with "y"
        {"Sin", 3, nullptr}, // upper case begins no name
        {"", 0, nullptr},
        {"max", 0, nullptr},
        {"max", -3, nullptr},
    };
    for (const PrefixCase& c : cases) {
        const int32_t expected = c.expected == nullptr ? -1 : IndexOf(c.expected);
        EXPECT_EQ(g_keywordTable.PrefixIndex(c.typed, c.length), expected)
            << c.typed << " / " << c.length;
    }
}

TEST(KeywordTable, LongestNameAndGroupWord) {
    // The old content shows that LongestName replaces the string and does not append to it or
    // compare against it.
    std::string name = "stale";
    std::string groupWord;
    g_keywordTable.LongestName(name, groupWord);
    EXPECT_EQ(name, "integral_area_parametric_polar");
    EXPECT_EQ(name.size(), 30u);
    // With nine letters "condition" is the longest of the group labels tested at the end;
    // "constant" and "variable" have eight.
    EXPECT_EQ(groupWord, "condition");
}

// The everyday functions are normal-family keywords with their signatures and help pages.
TEST(KeywordTable, EverydayFunctionsAreNormalFamilyKeywords) {
    struct Row {
        const char* name;
        int32_t minArgs;
        int32_t maxArgs;
        const char* mainParams;
        const char* optionalParams;
        HelpTopic topic;
    };
    // In these rows minArgs equals the number of parameters in mainParams: "float,float" goes with
    // 2 for stdev, "float" with 1 for pstdev. The second argument of round is optional, so it
    // stands in the other column and raises only maxArgs.
    const Row rows[] = {
        {"floor", 1, 1, "float", nullptr, kHelpNormal},
        {"ceil", 1, 1, "float", nullptr, kHelpNormal},
        {"round", 1, 2, "float", "uint digits", kHelpNormal},
        {"trunc", 1, 1, "float", nullptr, kHelpNormal},
        {"atan2", 2, 2, "float y,float x", nullptr, kHelpNormal},
        {"hypot", 2, 2, "float x,float y", nullptr, kHelpNormal},
        {"asinh", 1, 1, "float", nullptr, kHelpNormal},
        {"acosh", 1, 1, "float", nullptr, kHelpNormal},
        {"atanh", 1, 1, "float", nullptr, kHelpNormal},
        {"gcd", 1, -1, "uint", "uint,...", kHelpStatistics},
        {"lcm", 1, -1, "uint", "uint,...", kHelpStatistics},
        {"stdev", 2, -1, "float,float", "float,...", kHelpStatistics},
        {"pstdev", 1, -1, "float", "float,...", kHelpStatistics},
    };
    for (const Row& row : rows) {
        const KeywordEntry* entry = g_keywordTable.Find(row.name);
        ASSERT_NE(entry, nullptr) << row.name;
        EXPECT_EQ(entry->group, kGroupNormal) << row.name;
        EXPECT_EQ(entry->minArgs, row.minArgs) << row.name;
        EXPECT_EQ(entry->maxArgs, row.maxArgs) << row.name;
        EXPECT_STREQ(entry->mainParams, row.mainParams) << row.name;
        // This comparison accepts two null pointers as equal and reports a null against a text, so
        // the columns need no conversion through Text here.
        EXPECT_STREQ(entry->optionalParams, row.optionalParams) << row.name;
        EXPECT_EQ(entry->helpTopic, row.topic) << row.name;
    }
}

TEST(KeywordTable, GroupLabelsForTheKeywordList) {
    // The position in this array is the group number. Labels are not unique: 3 and 10 both read
    // "normal", so a label cannot be turned back into its group. Entry 12 lies one past the
    // highest group that has rows and already gives "unknown".
    const char* expected[] = {"constant", "header",  "bits",   "normal",   "string",
                              "point",    "vector",  "matrix", "variable", "condition",
                              "normal",   "complex", "unknown"};
    for (int32_t group = 0; group < 13; ++group)
        EXPECT_STREQ(KeywordGroupLabel(group), expected[group]) << group;
    // Numbers outside the known groups, on either side, give a usable label and not a null.
    EXPECT_STREQ(KeywordGroupLabel(-1), "unknown");
    EXPECT_STREQ(KeywordGroupLabel(13), "unknown");
}

} // namespace
