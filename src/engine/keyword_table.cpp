/*
 * Holds the language's keyword table and answers lookups in it by name. At compile time the rows
 * are checked for gaps, a separate index of pointers to them is sorted by name, and the sorted
 * names are checked for duplicates, so a faulty table stops the build instead of failing a lookup.
 * At run time each search goes through one bisection over that index; the exact-match queries then
 * compare the name found and filter by its group, while the prefix query keeps the position.
 * Nothing here changes after compilation, so lookups share only constant data. Results are
 * pointers into g_keywordRows, which is what lets other code turn a result back into a row number.
 */
#include "engine/keyword_table.h"

#include <algorithm>
#include <array>

namespace {

// Reaches callers as KeywordTable::symbolChars. It is a different set from kExpressionSymbolChars
// in the header: brackets, braces, colon and semicolon are here, the space is not.
constexpr const char kSymbolChars[] = "^><=,.+-*/%{[()]}|;:";

// Shared by "series" and "product". Commas separate the parameters, so the text lists five, in
// step with the counts 5, 5 in those rows; a change here shows up in both keywords.
constexpr const char kStepTermParams[] =
    "variable name,float lower-limit,float step-len,pint steps,function term(name)";
// Used by the rows that work on Y over an interval: "equation_root" and the "_xy" forms of area,
// curve and locus. It lists five parameters, the minimum count of each of those rows.
constexpr const char kIntervalYParams[] =
    "variable name,float left-endpoint,float right-endpoint,pint steps,function Y(name)";
// Same shape as the interval text, five parameters, but with radians as bounds and a radius
// function; the "_polar" rows for area, curve and locus use it.
constexpr const char kPolarRadiusParams[] =
    "variable name,float start-radian,float end-radian,pint steps,function Radius(name)";
// Two adjacent literals that the compiler joins into one. The comma that ends the first is part of
// the text: without it the X and Y functions would run together as one parameter. The joined text
// lists six parameters, matching the minimum of 6 in the parametric rows.
// "integral_area_parametric_polar" uses it too.
constexpr const char kParametricXYParams[] =
    "variable name,float left-endpoint,float right-endpoint,pint steps,function X(name),"
    "function Y(name)";

} // namespace

// Row order does not matter: the index sorts them. The bound comes from the declaration, so a
// missing row would be left zero; the check below rejects that.
constexpr KeywordEntry g_keywordRows[] = {
    {"pi", nullptr, kGroupConstant, 0, 0, nullptr, nullptr, kHelpNumbers},
    {"e", nullptr, kGroupConstant, 0, 0, nullptr, nullptr, kHelpNumbers},
    {"true", nullptr, kGroupConstant, 0, 0, nullptr, nullptr, kHelpNumbers},
    {"false", nullptr, kGroupConstant, 0, 0, nullptr, nullptr, kHelpNumbers},
    {"bin", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"binary", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"base2", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"quat", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"quaternary", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"base4", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"oct", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"octal", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"base8", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"hex", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"hexadecimal", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"base16", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"uint", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"unsigned_integer", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"hide", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"percent", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpOutputKeywords},
    {"text", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpTextSentence},
    {"define", nullptr, kGroupHeader, 0, 0, nullptr, nullptr, kHelpDefineSentence},
    {"strlen", "int", kGroupString, 1, 1, "string", nullptr, kHelpString},
    {"strsum", "int", kGroupString, 1, 1, "string", nullptr, kHelpString},
    {"strsumspecial", "int", kGroupString, 1, 1, "string", nullptr, kHelpString},
    {"max_int", "int", kGroupBits, 1, 1, "bits", nullptr, kHelpBits},
    {"min_int", "int", kGroupBits, 1, 1, "bits", nullptr, kHelpBits},
    {"max_uint", "int", kGroupBits, 1, 1, "bits", nullptr, kHelpBits},
    {"bit_not", "int", kGroupBits, 2, 2, "uint,bits", nullptr, kHelpBits},
    {"bitwise_not", "int", kGroupBits, 2, 2, "uint,bits", nullptr, kHelpBits},
    {"bit_and", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"bitwise_and", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"bit_or", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"bitwise_or", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"bit_xor", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"bitwise_xor", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"lsh", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"left_shift", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"rsh", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"right_shift", "int", kGroupBits, 3, 3, "uint,uint,bits", nullptr, kHelpBits},
    {"sign", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpLogic},
    {"not", "boolean", kGroupNormal, 1, 1, "float", nullptr, kHelpLogic},
    {"int", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"integer", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"frac", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"fractional", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"sqrt", "float", kGroupNormal, 1, 1, "ufloat", nullptr, kHelpNormal},
    {"square_root", "float", kGroupNormal, 1, 1, "ufloat", nullptr, kHelpNormal},
    {"cbrt", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"cube_root", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"rad", "float", kGroupNormal, 1, 1, "float degree", nullptr, kHelpNormal},
    {"radian", "float", kGroupNormal, 1, 1, "float degree", nullptr, kHelpNormal},
    {"deg", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"degree", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"inv", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"invert", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"ln", "float", kGroupNormal, 1, 1, "pfloat", nullptr, kHelpNormal},
    {"log10", "float", kGroupNormal, 1, 1, "pfloat", nullptr, kHelpNormal},
    {"exp", "float", kGroupNormal, 1, 1, "float power", nullptr, kHelpNormal},
    {"exponential", "float", kGroupNormal, 1, 1, "float power", nullptr, kHelpNormal},
    {"bool", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpLogic},
    {"boolean", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpLogic},
    {"sin", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"cos", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"tan", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"ctg", "float", kGroupNormal, 1, 1, "float radian", nullptr, kHelpNormal},
    {"asin", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"acos", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"atan", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"actg", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"sinh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"cosh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"tanh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"ctgh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"floor", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"ceil", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"round", "float", kGroupNormal, 1, 2, "float", "uint digits", kHelpNormal},
    {"trunc", "int", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"atan2", "float", kGroupNormal, 2, 2, "float y,float x", nullptr, kHelpNormal},
    {"hypot", "float", kGroupNormal, 2, 2, "float x,float y", nullptr, kHelpNormal},
    {"asinh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"acosh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"atanh", "float", kGroupNormal, 1, 1, "float", nullptr, kHelpNormal},
    {"factorial", "int", kGroupNormal, 1, 1, "uint", nullptr, kHelpStatistics},
    {"reminder", "float", kGroupNormal, 2, 2, "float,float base", nullptr, kHelpNormal},
    {"log", "float", kGroupNormal, 2, 2, "pfloat base,pfloat", nullptr, kHelpNormal},
    {"root", "float", kGroupNormal, 2, 2, "float,float root", nullptr, kHelpNormal},
    {"pow", "float", kGroupNormal, 2, 2, "float,float power", nullptr, kHelpNormal},
    {"power", "float", kGroupNormal, 2, 2, "float,float power", nullptr, kHelpNormal},
    {"cmp", "float", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"compare", "float", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"equals", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"not_equals", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"great_than", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"great_equals", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"less_than", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"less_equals", "int", kGroupNormal, 2, 2, "float,float", nullptr, kHelpLogic},
    {"permutation", "float", kGroupNormal, 2, 2, "uint,uint", nullptr, kHelpStatistics},
    {"combination", "float", kGroupNormal, 2, 2, "uint,uint", nullptr, kHelpStatistics},
    {"days", "int", kGroupNormal, 3, 3, "uint yyyy,uint mm,uint dd", nullptr, kHelpNormal},
    {"days_of_the_year", "int", kGroupNormal, 3, 3, "uint yyyy,uint mm,uint dd", nullptr,
     kHelpNormal},
    {"weekday", "int", kGroupNormal, 3, 3, "uint yyyy,uint mm,uint dd", nullptr, kHelpNormal},
    {"max", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"maximum", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"min", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"minimum", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"count", "int", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"sum", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"summary", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"sum_n", "float", kGroupNormal, 1, -1, "float power,float", "float,...", kHelpStatistics},
    {"summary_n", "float", kGroupNormal, 1, -1, "float power,float", "float,...", kHelpStatistics},
    {"mean", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"average", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"variance", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"median", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"stdev", "float", kGroupNormal, 2, -1, "float,float", "float,...", kHelpStatistics},
    {"pstdev", "float", kGroupNormal, 1, -1, "float", "float,...", kHelpStatistics},
    {"gcd", "int", kGroupNormal, 1, -1, "uint", "uint,...", kHelpStatistics},
    {"lcm", "int", kGroupNormal, 1, -1, "uint", "uint,...", kHelpStatistics},
    {"length", "float", kGroupPoint, 1, -1, "float/point", "float,...", kHelpPoint},
    {"dot_product", "float", kGroupPoint, 2, 2, "point,point", "point", kHelpPoint},
    {"angle_of_vectors", "float", kGroupPoint, 2, 2, "point,point", "point", kHelpPoint},
    {"triangle_area", "float", kGroupPoint, 3, 3, "point,point,point", "point", kHelpPoint},
    {"distance_to_line", "float", kGroupPoint, 3, 3, "point,point,point", "point", kHelpPoint},
    {"polygon_edges", "float", kGroupPoint, 1, -1, "point/float", "point,.../float,...",
     kHelpPoint},
    {"polygon_edges_open", "float", kGroupPoint, 1, -1, "point/float", "point,.../float,...",
     kHelpPoint},
    {"point", "column vector", kGroupVector, 1, -1, "float/point", "float,...", kHelpVectorMatrix},
    {"vector_row", "row vector", kGroupVector, 1, -1, "float/point", "float,...",
     kHelpVectorMatrix},
    {"vector_clm", "column vector", kGroupVector, 1, -1, "float/point", "float,...",
     kHelpVectorMatrix},
    {"vector_column", "column vector", kGroupVector, 1, -1, "float/point", "float,...",
     kHelpVectorMatrix},
    {"matrix", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...", kHelpVectorMatrix},
    {"matrix_det", "float", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_determinant", "float", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_t", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_transpose", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_minor", "matrix", kGroupMatrix, 1, -1,
     "pint row,pint column,point,point/pint row,pint column,matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_inv", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_inverse", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_adj", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_adjoint", "matrix", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"matrix_rank", "uint", kGroupMatrix, 1, -1, "point,point/matrix", "point,...",
     kHelpVectorMatrix},
    {"series", "float", kGroupVariable, 5, 5, kStepTermParams, nullptr, kHelpSeries},
    {"product", "float", kGroupVariable, 5, 5, kStepTermParams, nullptr, kHelpProduct},
    {"equation_root", "float", kGroupVariable, 5, 5, kIntervalYParams, nullptr, kHelpEquation},
    {"integral_area_xy", "float", kGroupVariable, 5, 6, kIntervalYParams, "boolean option",
     kHelpIntegralArea},
    {"integral_area_polar", "float", kGroupVariable, 5, 6, kPolarRadiusParams, "boolean option",
     kHelpIntegralArea},
    {"integral_area_parametric_xy", "float", kGroupVariable, 6, 6, kParametricXYParams, nullptr,
     kHelpIntegralArea},
    {"integral_area_parametric_polar", "float", kGroupVariable, 6, 7, kParametricXYParams,
     "boolean option", kHelpIntegralArea},
    {"integral_curve_xy", "float", kGroupVariable, 5, 6, kIntervalYParams, nullptr,
     kHelpIntegralCurve},
    {"integral_curve_polar", "float", kGroupVariable, 5, 6, kPolarRadiusParams, nullptr,
     kHelpIntegralCurve},
    {"integral_curve_parametric", "float", kGroupVariable, 6, 7, kParametricXYParams, nullptr,
     kHelpIntegralCurve},
    {"locus_xy", "1", kGroupVariable, 5, 6, kIntervalYParams, nullptr, kHelpLocus},
    {"locus_polar", "1", kGroupVariable, 5, 6, kPolarRadiusParams, nullptr, kHelpLocus},
    {"locus_parametric", "1", kGroupVariable, 6, 7, kParametricXYParams, nullptr, kHelpLocus},
    {"if", "formula", kGroupCondition, 3, 4,
     "int condition/int condition,select positive/select none-zero,"
     "select zero/select zero,select negative",
     nullptr, kHelpCondition},
    {"neg", "any", kGroupOperator, 1, 1, "any", nullptr, kHelpOperator},
    {"negative", "any", kGroupOperator, 1, 1, "any", nullptr, kHelpOperator},
    {"plus", "any", kGroupOperator, 2, 2, "any,any", nullptr, kHelpOperator},
    {"minus", "any", kGroupOperator, 2, 2, "any,any", nullptr, kHelpOperator},
    {"times", "any", kGroupOperator, 2, 2, "any,any", nullptr, kHelpOperator},
    {"divide", "any", kGroupOperator, 2, 2, "any,any", nullptr, kHelpOperator},
    {"abs", "float", kGroupOperator, 1, -1, "any", nullptr, kHelpOperator},
    {"absolute", "float", kGroupOperator, 1, -1, "any", nullptr, kHelpOperator},
    {"complex", "complex,float", kGroupComplex, -1, -1, "any,any", nullptr, kHelpComplex},
};

namespace {

// Measures each name once, at compile time. Element i belongs to g_keywordRows[i], so the result
// follows the order written and not the sorted order; NameOf depends on that. Every name must be
// non-null, because a view cannot be built from a null pointer in a constant expression.
constexpr std::array<std::string_view, kKeywordCount> RowNames() {
    std::array<std::string_view, kKeywordCount> names{};
    for (int32_t i = 0; i < kKeywordCount; ++i)
        names[static_cast<std::size_t>(i)] = g_keywordRows[i].name;
    return names;
}
// Looks for rows that were never written. Their fields are zero, so a null name gives them away:
// with 163 rows written, g_keywordRows[163].name is nullptr and the result is false. Too many rows
// need no test, since the compiler rejects more initialisers than the declared bound.
constexpr bool EveryRowWritten() {
    return std::all_of(std::begin(g_keywordRows), std::end(g_keywordRows),
                       [](const KeywordEntry& row) { return row.name != nullptr; });
}
// Stands ahead of the sort because sorting reads every name, and a null one would fail there with
// a far less clear error. When a keyword is added or removed, kKeywordCount in the header and the
// number in this message change with it.
static_assert(EveryRowWritten(), "the language has 164 keywords");

// Orders by unsigned bytes, with a shorter name ahead of a longer one that it begins. '_' (95)
// sorts before the lower-case letters (97 and up), so the order is "max", "max_int", "maximum".
// LowerBound compares views in the same way; if the two orders differed, bisection would miss
// names that are in the table.
constexpr bool NameLess(const KeywordEntry* a, const KeywordEntry* b) {
    return std::string_view(a->name) < std::string_view(b->name);
}

// Exchange sort at compile time: for each position, swap in any later entry that sorts before it.
constexpr std::array<const KeywordEntry*, kKeywordCount> SortedEntries() {
    // Pointers are sorted, not copies of the rows. KeywordRowIndex subtracts the start of
    // g_keywordRows from an entry's address, so each entry has to stay the address of an original
    // row.
    std::array<const KeywordEntry*, kKeywordCount> sorted{};
    for (int32_t i = 0; i < kKeywordCount; ++i)
        sorted[i] = &g_keywordRows[i];
    // After pass i, position i holds the smallest name of those from i onwards, and no later pass
    // touches it. For 164 rows this makes 164 * 163 / 2 = 13366 comparisons, all of them done by
    // the compiler.
    for (int32_t i = 0; i < kKeywordCount; ++i) {
        for (int32_t j = i + 1; j < kKeywordCount; ++j) {
            // Equal names are not swapped, but they still end up next to each other, which is
            // where StrictlyAscending looks for them.
            if (NameLess(sorted[j], sorted[i]))
                std::swap(sorted[i], sorted[j]);
        }
    }
    return sorted;
}

// Has static storage because g_keywordTable keeps only a pointer to its elements.
constexpr std::array<const KeywordEntry*, kKeywordCount> kSortedEntries = SortedEntries();

// Bisection needs strictly ascending names: this also rejects a name written twice.
constexpr bool StrictlyAscending() {
    // Starts at 1 because each step compares an entry with the one before it. Neighbours are
    // enough: if every adjacent pair ascends, the whole array does.
    for (int32_t i = 1; i < kKeywordCount; ++i) {
        // Equal names count as a failure too. If "sin" were written twice, the two entries would
        // be neighbours, neither less than the other, and the build would stop.
        if (!NameLess(kSortedEntries[i - 1], kSortedEntries[i]))
            return false;
    }
    return true;
}
// The sort already guarantees that names do not descend, so a repeated name is the one way left to
// fail, and the message says so. Without uniqueness Find would return just one of the two rows and
// the other could never be reached by name.
static_assert(StrictlyAscending(), "keyword names must be unique");

// ORDER KeywordGroup
constexpr const char* kGroupLabels[] = {"constant", "header",    "bits",   "normal",
                                        "string",   "point",     "vector", "matrix",
                                        "variable", "condition", "normal", "complex"};
// Twelve labels for groups 0 to 11. This checks the number of labels and not their order, so a
// group inserted in the middle of the enum needs its label at the same position. The operator
// group, number 10, has its own entry even though its text repeats "normal".
static_assert(std::size(kGroupLabels) == kGroupComplex + 1, "one label per labelled group");

// The longest group word the keyword list shows.
constexpr const char kLongestGroupWord[] = "condition";

// The name with its length, so that a comparison does not measure it first.
std::string_view NameOf(const KeywordEntry* entry) {
    // Goes from the entry's address to its row number and from there to the measured name. The
    // entry must therefore point into g_keywordRows; a copy of a row held elsewhere would give a
    // meaningless index.
    return g_keywordNames[static_cast<std::size_t>(KeywordRowIndex(*entry))];
}

// Finds the first entry whose name is not less than the key, in about eight comparisons for 164
// names. That entry need not match: "sine" lands on "sinh". If every name is less than the key,
// the result is one past the last entry, so callers test for the end before they read through it.
// An empty key lands on the first entry.
const KeywordEntry* const* LowerBound(const KeywordTable& table, std::string_view key) {
    return std::lower_bound(
        table.entries, table.entries + table.count, key,
        [](const KeywordEntry* entry, std::string_view k) { return NameOf(entry) < k; });
}

// Turns a half-open range, end not included, into a view without copying, so the text needs no
// terminator. A null begin or a range that is empty or reversed becomes an empty view; no keyword
// has an empty name, so lookups then report nothing found.
std::string_view RangeText(const char* begin, const char* end) {
    if (begin == nullptr || end <= begin)
        return {};
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

// Accepts nullptr so that the result of Find can be passed straight in. Every group except
// constants and headers passes, string functions included.
bool IsCallable(const KeywordEntry* entry) {
    return entry != nullptr && entry->group != kGroupConstant && entry->group != kGroupHeader;
}

} // namespace

// Defined for the extern declaration in the header, and computed by the compiler so that NameOf
// can already be used while other static objects are being constructed. Element 0 is "pi" with
// length 2.
constexpr std::array<std::string_view, kKeywordCount> g_keywordNames = RowNames();

// constinit makes the build fail if this ever needed code to run at startup. Constructors such as
// that of KeywordMembers call Find and may themselves run during static initialisation, when a
// table filled in at startup might still be empty.
constinit const KeywordTable g_keywordTable = {kSymbolChars, kSortedEntries.data(), kKeywordCount};

// Takes a plain number, so values outside the enum are possible and are answered with a word
// rather than an out-of-range read: -1 and 12 both give "unknown". The text returned is a literal,
// so the caller does not free it.
const char* KeywordGroupLabel(int32_t group) {
    if (group < 0 || group >= static_cast<int32_t>(std::size(kGroupLabels)))
        return "unknown";
    return kGroupLabels[group];
}

// The base of the other exact lookups. The result points at the table's own row, valid for the
// whole run, and can be handed to KeywordRowIndex.
const KeywordEntry* KeywordTable::Find(std::string_view name) const {
    const KeywordEntry* const* found = LowerBound(*this, name);
    // The end test comes first because there is no entry to read at that position: "zeta" sorts
    // after the last name, "weekday", and stops there. The second test rejects near misses, such
    // as "sine" landing on "sinh".
    if (found == entries + count || NameOf(*found) != name)
        return nullptr;
    return *found;
}

// For a word still inside a longer text. A null, empty or reversed range gives nullptr, just like
// an unknown word.
const KeywordEntry* KeywordTable::FindRange(const char* begin, const char* end) const {
    return Find(RangeText(begin, end));
}

// True for any row, whatever its group: constants such as "pi" and headers such as "hex" count as
// well as functions.
bool KeywordTable::IsKeyword(std::string_view name) const {
    return Find(name) != nullptr;
}

// An unknown name and a keyword of another group both give false: "hex" is a header, "sin" is not.
bool KeywordTable::IsHeader(std::string_view name) const {
    const KeywordEntry* entry = Find(name);
    return entry != nullptr && entry->group == kGroupHeader;
}

// Goes by the group of the row, so a new string function is recognised as soon as its row carries
// kGroupString. "strlen" gives true; "text" is a header and gives false.
bool KeywordTable::IsStringFunctionRange(const char* begin, const char* end) const {
    const KeywordEntry* entry = FindRange(begin, end);
    return entry != nullptr && entry->group == kGroupString;
}

// "pi" is found by Find but still gives nullptr here, the same answer as for an unknown word. A
// caller that has to tell the two apart needs Find or IsKeyword.
const KeywordEntry* KeywordTable::FindFunction(std::string_view name) const {
    const KeywordEntry* entry = Find(name);
    return IsCallable(entry) ? entry : nullptr;
}

// Bad ranges become an empty name in RangeText and so give nullptr.
const KeywordEntry* KeywordTable::FindFunctionRange(const char* begin, const char* end) const {
    return FindFunction(RangeText(begin, end));
}

// Overwrites both strings, whatever they held before. The name is measured afresh by walking all
// entries, so it follows changes to the table; the group word comes from a constant.
void KeywordTable::LongestName(std::string& name, std::string& groupWord) const {
    size_t longest = 0;
    name.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::string_view candidate(entries[i]->name);
        // Strictly greater, so that among names of equal length the first in sorted order stays.
        // With the present rows the walk ends with "integral_area_parametric_polar", 30
        // characters.
        if (candidate.size() > longest) {
            longest = candidate.size();
            name.assign(candidate);
        }
    }
    // Not computed from kGroupLabels: a label longer than the 9 letters of "condition" requires
    // kLongestGroupWord to be changed as well.
    groupWord = kLongestGroupWord;
}

// Returns a position in the sorted `entries`, not a row number, so it must not be used to index
// g_keywordNames or tables kept per row. For "sinx" the prefixes "s", "si" and "sin" first match
// "series", "sign" and "sin"; "sinx" matches nothing, so the answer is the position of "sin".
int32_t KeywordTable::PrefixIndex(const char* typed, int32_t length) const {
    // Checked before any view is built, because a negative length would turn into a huge size when
    // cast.
    if (typed == nullptr || length < 1)
        return -1;
    // A prefix that begins no name cannot be extended into one that does, so the best match is
    // found by growing the prefix until it fails.
    int32_t best = -1;
    // Each round does a full bisection, which stays cheap because the loop ends at the first
    // prefix that fails, at the latest one character past the longest name.
    for (int32_t k = 1; k <= length; ++k) {
        std::string_view prefix(typed, static_cast<size_t>(k));
        // Names that share a prefix stand together in sorted order, and the prefix sorts no later
        // than any of them. Its lower bound is therefore the first of the group, if the group
        // exists.
        const KeywordEntry* const* first = LowerBound(*this, prefix);
        // Testing this one entry is enough: if it does not begin with the prefix, no other name
        // does. The end test guards the read, as in Find; typing "z" stops here in the first round
        // and leaves -1.
        if (first == entries + count || !std::string_view((*first)->name).starts_with(prefix))
            break;
        // Overwritten each round, so it keeps the position for the longest prefix that matched,
        // even when a later character fails.
        best = static_cast<int32_t>(first - entries);
    }
    return best;
}
