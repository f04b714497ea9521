#include "lang/sentence_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/sentence_list.h"

namespace {

// The bodies after the first stage, joined by "|", or its diagnostic.
std::string Checked(std::string text) {
    CSentenceList list;
    std::string error;
    if (!RunSentenceChecks(list, text.data(), text.data() + text.size(), error))
        return error;
    std::string bodies;
    for (int32_t i = 0; i < list.Count(); ++i)
        bodies += (i > 0 ? "|" : "") + std::string(list.At(i).body.View());
    return bodies;
}

TEST(SentenceChecks, ExpansionBracketsAndWhite) {
    struct Case {
        const char* text;
        const char* bodies;
    };
    const Case cases[] = {
        {"define: a = 2; define: b = a * a; c = b + 1;", "2|2 * 2|2 * 2 + 1"},
        {"define: k = 1 + 2;\nx = k * 3;", "1 + 2|1 + 2 * 3"},
        {"x = [1 + 2} * 3;", "(1 + 2) * 3"},
        {"define: k = 5; x = 2k + k_ + k2 + \"k\" + k;", "5|2k + k_ + k2 + \"k\" + 5"},
        {"x = 1\t+\n2 + strlen(\"\t\");", "1 + 2 + strlen(\"\t\")"},
        {"text:  a\n\tb;", "  a\n\tb"},
        {"define: p = (1; define: q = p);", "(1|(1)"}, // defines are not bracket-checked
    };
    for (const Case& c : cases)
        EXPECT_EQ(Checked(c.text), c.bodies) << c.text;
}

// Splitting keeps strings whole and every line's quotes even, so a sentence line with an odd
// count of quotes cannot come from a formula text: the check is tried on sentences directly.
TEST(SentenceChecks, QuotesPerSentenceLine) {
    std::string error;
    EXPECT_TRUE(CheckSentenceQuotes(CSentence("a = \"b\"\n\"\""), 0, error));
    EXPECT_FALSE(CheckSentenceQuotes(CSentence("\"x\n\""), 1, error));
    EXPECT_EQ(error, "C001-05: string in sentence 2 is not matched properly.");
}

} // namespace
