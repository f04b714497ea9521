#include "store/sample_formulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "store/formula_store_ops.h"
#include "store/store_records.h"
#include "store_test_files.h"

namespace {

TEST(SampleFormulas, TheSampleStoreHoldsEverySampleInOrder) {
    TempFolder folder;
    const std::string path = folder.File("sample.file");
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
    EXPECT_GE(names.size(), 8u);
}

// Every sample passes the checks of the formula language; a diagnostic there would end its run
// before any sentence is calculated.
TEST(SampleFormulas, EverySamplePassesTheFormulaChecks) {
    for (const SampleFormula& sample : SampleFormulas()) {
        std::string text(sample.text);
        CSentenceList list;
        CalcSettings settings;
        std::string error;
        RunCalculation(list, text.data(), text.data() + text.size(), settings.ForRun(nullptr),
                       error);
        EXPECT_EQ(error, "") << sample.name;
        EXPECT_GT(list.Count(), 2) << sample.name;
    }
}

}  // namespace
