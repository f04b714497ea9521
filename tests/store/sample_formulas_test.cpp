/*
 * Checks the built-in samples from three sides: as records of the store written from them, as
 * texts that follow the rules of the formula language, and as calculations that must end without a
 * diagnostic. The tests read SampleFormulas(), so a sample added there is covered without a change
 * here. Locus curves land in the global g_locusCurveList, so the tests that call CalculateText
 * clear it before each sample and once more at the end.
 */
#include "store/sample_formulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "store/formula_store_ops.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

TEST(SampleFormulas, TheSampleStoreHoldsEverySampleInOrder) {
    TempFolder folder;
    const std::string path = folder.File("sample.file");
    // The file already holds other bytes, so the write must replace them: if it appended, the
    // header would not stand at the start.
    WriteBytes(path, "an older sample store");
    ASSERT_TRUE(WriteSampleStore(path));
    EXPECT_EQ(ReadBytes(path).substr(0, kStoreHeader.size()), kStoreHeader);
    std::vector<std::string> names;
    ASSERT_EQ(ListFormulaNames(path, names), StoreStatus::kOk);
    ASSERT_EQ(names.size(), SampleFormulas().size());
    for (size_t index = 0; index < names.size(); ++index) {
        const SampleFormula& sample = SampleFormulas()[index];
        EXPECT_EQ(names[index], sample.name);
        std::string text;
        ASSERT_EQ(ReadFormula(path, sample.name, text), StoreStatus::kOk);
        EXPECT_EQ(text, sample.text);
    }
}

TEST(SampleFormulas, NamesAreDistinctAndTextsAreWholeLines) {
    std::set<std::string_view> names;
    for (const SampleFormula& sample : SampleFormulas()) {
        // insert reports false in second for a name that is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(sample.name).second) << sample.name;
        EXPECT_FALSE(HasDelimiter(sample.name));
        ASSERT_FALSE(sample.text.empty());
        EXPECT_EQ(sample.text.back(), '\n') << sample.name;
        EXPECT_EQ(sample.text.find('\r'), std::string_view::npos) << sample.name;
        // Every line holds matched quotes, as the formula checks require.
        size_t lineStart = 0;
        while (lineStart < sample.text.size()) {
            size_t lineEnd = sample.text.find('\n', lineStart);
            std::string_view line = sample.text.substr(lineStart, lineEnd - lineStart);
            EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
            lineStart = lineEnd + 1;
        }
    }
    EXPECT_GE(names.size(), 15u);
}

// Every sample passes the checks of the formula language; a diagnostic there would end its run
// before any sentence is calculated.
TEST(SampleFormulas, EverySamplePassesTheFormulaChecks) {
    for (const SampleFormula& sample : SampleFormulas()) {
        // RunCalculation takes the text as a begin and an end pointer. The copy gives it writable
        // characters, where the view in the sample offers const ones.
        std::string text(sample.text);
        CSentenceList list;
        CalcSettings settings;
        std::string error;
        RunCalculation(list, text.data(), text.data() + text.size(), settings.ForRun(nullptr),
                       error);
        EXPECT_EQ(error, "") << sample.name;
        // An empty error would also come from a run that collected nothing, so the list has to
        // hold sentences as well.
        EXPECT_GT(list.Count(), 2) << sample.name;
    }
}

// Each sample is calculated as the Calculate command does it and shows no diagnostic at all.
TEST(SampleFormulas, EverySampleCalculatesWithoutADiagnostic) {
    for (const SampleFormula& sample : SampleFormulas()) {
        // Without this, curves of the previous sample would still be in the list when the next one
        // is calculated.
        g_locusCurveList.Clear();
        CalculationOutput output;
        ASSERT_EQ(CalculateText(sample.text, CalcSettings{}, output), CalculationStatus::Calculated)
            << sample.name;
        EXPECT_FALSE(output.hasDiagnostic) << sample.name << "\n" << output.resultText;
        // The result text is searched as well as the flag, so a message that reached the text
        // without setting hasDiagnostic still fails the test.
        EXPECT_EQ(output.resultText.find("E0"), std::string::npos) << sample.name;
        EXPECT_EQ(output.resultText.find("was not calculated"), std::string::npos) << sample.name;
    }
    g_locusCurveList.Clear();
}

// The sample text without its comments.
std::string WithoutComments(std::string_view text) {
    std::string kept;
    size_t position = 0;
    while (position < text.size()) {
        size_t comment = text.find("//", position);
        // Without a further comment the rest of the text is kept, and the search for a line end
        // from text.size() finds nothing, which ends the loop.
        if (comment == std::string_view::npos)
            comment = text.size();
        kept.append(text.substr(position, comment - position));
        // Copying resumes at the line end itself, not behind it, so words on neighbouring lines
        // stay apart: "a // b\nc\n" becomes "a \nc\n". A "//" inside quotes is cut like a comment.
        position = text.find('\n', comment);
        if (position == std::string_view::npos)
            break;
    }
    return kept;
}

bool IsWordByte(char byte) {
    // isalnum is undefined for negative values other than EOF, so a char above 127 has to be
    // converted first.
    return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_';
}

// Whether some sample uses word (a keyword, or an operator or header written out) outside its
// comments.
bool SomeSampleUses(std::string_view word) {
    for (const SampleFormula& sample : SampleFormulas()) {
        const std::string code = WithoutComments(sample.text);
        // The search goes on one byte after a rejected hit, so a later whole-word use is still
        // found.
        for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
            // A boundary counts only where the word itself has a word byte at that edge. "sum" is
            // rejected inside "strsum" because an 'r' precedes it, while "hex:" may be followed
            // directly by a digit because it ends in a colon.
            bool wordStart = at == 0 || !IsWordByte(code[at - 1]) || !IsWordByte(word.front());
            size_t after = at + word.size();
            bool wordEnd =
                after == code.size() || !IsWordByte(code[after]) || !IsWordByte(word.back());
            if (wordStart && wordEnd)
                return true;
        }
    }
    return false;
}

TEST(SampleFormulas, TogetherTheSamplesUseEveryKeywordFamily) {
    // The words of a family may be spread over several samples; it is enough that each one occurs
    // somewhere.
    const std::vector<std::vector<std::string_view>> families = {
        {"+", "-", "*", "/", "%", "^", "!", "|"},
        {"hex:", "bin:", "oct:", "quat:", "uint:", "percent:", "hide:"},
        {"define:", "text:"},
        {"bit_and", "bit_or", "bit_xor", "bit_not", "max_uint", "min_int", "<<", ">>"},
        {"count", "sum", "mean", "median", "variance", "max", "min", "sum_n"},
        {"days", "days_of_the_year", "weekday"},
        {"strlen", "strsum", "strsumspecial"},
        {"length", "dot_product", "angle_of_vectors", "triangle_area", "distance_to_line",
         "polygon_edges"},
        {"matrix", "matrix_det", "matrix_inv", "matrix_t", "matrix_rank", "matrix_adj",
         "matrix_minor", "vector_row", "vector_clm"},
        {"complex", "if", "series", "product", "equation_root"},
        {"integral_area_xy", "integral_area_polar", "integral_area_parametric_xy",
         "integral_area_parametric_polar", "integral_curve_xy", "integral_curve_polar",
         "integral_curve_parametric"},
        {"locus_xy", "locus_polar", "locus_parametric"},
        {"sqrt", "ln", "log", "exp", "sin", "cos", "factorial", "permutation", "combination"},
    };
    for (const std::vector<std::string_view>& family : families) {
        for (std::string_view word : family)
            EXPECT_TRUE(SomeSampleUses(word)) << word;
    }
}

// The locus sample really draws: calculating it leaves one curve per locus function.
TEST(SampleFormulas, TheLocusSampleLeavesItsCurves) {
    for (const SampleFormula& sample : SampleFormulas()) {
        if (sample.text.find("locus_") == std::string_view::npos)
            continue;
        g_locusCurveList.Clear();
        CalculationOutput output;
        CalculateText(sample.text, CalcSettings{}, output);
        // The count holds for a single sample because the list was cleared just before. A curve
        // without points would still be counted, hence the loop below.
        EXPECT_EQ(g_locusCurveList.Count(), 3) << sample.name;
        for (int32_t index = 0; index < g_locusCurveList.Count(); ++index)
            EXPECT_FALSE(g_locusCurveList.At(index).points.empty()) << sample.name;
    }
    g_locusCurveList.Clear();
}

} // namespace
