#include <gtest/gtest.h>

#include <string>

#include "engine/keyword_table.h"
#include "functions/function_cases.h"

namespace {

bool IsEvaluatedFamily(int32_t group) {
    return group == kGroupBits || group == kGroupNormal || group == kGroupPoint ||
           group == kGroupVector || group == kGroupMatrix || group == kGroupOperator;
}

// Every keyword of the families that take evaluated arguments, under every alias, reaches its
// member: called with its smallest number of arguments it gives a value or a diagnostic of its
// own family, never "unknown function type".
TEST(KeywordCoverageTest, EveryKeywordOfTheEvaluatedFamiliesIsHandled) {
    int handled = 0;
    for (int32_t i = 0; i < g_keywordTable.count; ++i) {
        const KeywordEntry& keyword = *g_keywordTable.entries[i];
        if (!IsEvaluatedFamily(keyword.group))
            continue;
        std::string body = std::string(keyword.name) + "(";
        for (int32_t a = 0; a < keyword.minArgs; ++a)
            body += a ? ",2" : "2";
        body += ")";
        const std::string outcome = eval_support::Calc(body);
        EXPECT_EQ(outcome.find("unknown function"), std::string::npos) << body << ": " << outcome;
        EXPECT_EQ(outcome.find("E001-"), std::string::npos) << body << ": " << outcome;
        ++handled;
    }
    EXPECT_EQ(handled, 15 + 79 + 7 + 4 + 11 + 8); // groups 2, 3, 5, 6, 7, 10
}

} // namespace
