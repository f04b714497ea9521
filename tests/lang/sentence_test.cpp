/*
 * Tests cover single sentences, the list that stores and finds them, and the settings and number
 * limits of a calculation. Sentences start as raw text, and a header and name are then set as
 * ranges of it. The list is tested first for storage (growth, removal, stable addresses), then for
 * lookup by name, where results are compared with a plain front-to-back scan. One fixture's list
 * is changed between lookups, because answers must stay right after removals, renames and header
 * changes. Settings tests set the input fields before deriving or copying, since the word limits
 * are computed from them.
 */
#include "lang/calc_settings.h"
#include "lang/sentence.h"
#include "lang/sentence_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Construction does not split the text: "hex:" stays in the body, and header and name stay empty
// until set. HasValue follows the root's evaluated flag, so it turns true here without any
// calculation.
TEST(Sentence, StartsAsItsRawTextWithNothingElse) {
    CSentence sentence("hex: x = 255");
    EXPECT_EQ(sentence.body.View(), "hex: x = 255");
    EXPECT_TRUE(sentence.error.empty());
    EXPECT_TRUE(sentence.header.empty());
    EXPECT_TRUE(sentence.name.empty());
    EXPECT_FALSE(sentence.HasValue());
    sentence.root.evaluated = true;
    EXPECT_TRUE(sentence.HasValue());
}

TEST(Sentence, KindFollowsTheHeaderAlone) {
    struct Case {
        const char* header;
        bool text;
        bool define;
        bool calculable;
    };
    // The match is exact and case-sensitive, so "Text" and "defines" are neither kind and remain
    // calculable.
    const Case cases[] = {
        {"", false, false, true},        {"text", true, false, false},
        {"define", false, true, false},  {"hex", false, false, true},
        {"hide", false, false, true},    {"Text", false, false, true},
        {"defines", false, false, true},
    };
    for (const Case& c : cases) {
        CSentence sentence("1");
        sentence.header = c.header;
        EXPECT_EQ(sentence.IsText(), c.text) << c.header;
        EXPECT_EQ(sentence.IsDefine(), c.define) << c.header;
        EXPECT_EQ(sentence.IsCalculable(), c.calculable) << c.header;
    }
}

// Ranges are half-open offsets into the body: 0 to 3 is "hex", and 5 to 6 is the one character "x"
// after the colon and space.
TEST(Sentence, SetHeaderAndNameCopyARangeOfTheBody) {
    CSentence sentence("hex: x = 255");
    sentence.SetHeader(0, 3);
    sentence.SetName(5, 6);
    EXPECT_EQ(sentence.header, "hex");
    EXPECT_EQ(sentence.name, "x");
    EXPECT_EQ(sentence.body.View(), "hex: x = 255");
}

// The range from text + 2 to itself is the empty piece between the semicolons. It and the empty
// string add nothing, so five calls leave "1", "2", "3", and removing position 1 moves "3" down.
// Positions 5 and -1 are out of range and change nothing.
TEST(SentenceList, AppendIgnoresEmptyRangesAndRemoveAtClosesTheGap) {
    CSentenceList list;
    const char* text = "1;;2";
    list.Append(text, text + 1);
    list.Append(text + 2, text + 2);
    list.Append("");
    list.Append(text + 3, text + 4);
    list.Append("3");
    ASSERT_EQ(list.Count(), 3);
    list.RemoveAt(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0).body.View(), "1");
    EXPECT_EQ(list.At(1).body.View(), "3");
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(SentenceList, GrowsByDoublingFromFour) {
    // Capacity after appending n sentences, one at a time.
    const std::vector<std::pair<int, int>> expected = {{1, 4},   {4, 4},   {5, 8},   {9, 16},
                                                       {17, 32}, {33, 64}, {51, 64}, {65, 128}};
    CSentenceList list;
    // Index of the next row to check. It advances only on a match, so the rows must be in
    // ascending order of count; a misplaced row would silently block those after it.
    std::size_t next = 0;
    for (int n = 1; n <= 65; ++n) {
        list.Append("1");
        if (next < expected.size() && expected[next].first == n) {
            EXPECT_EQ(list.Capacity(), expected[next].second) << n;
            ++next;
        }
    }
    // No cap on the growth: 20,000 sentences take a handful of steps.
    int grows = 0;
    // Capacity is 128 on entry, so doubling reaches 32768, the first such size that holds 20,000,
    // in eight steps.
    while (list.Count() < 20000) {
        const int before = list.Capacity();
        list.Append("1");
        grows += list.Capacity() != before ? 1 : 0;
    }
    EXPECT_EQ(grows, 8); // 256, 512, ..., 32768
    EXPECT_EQ(list.Capacity(), 32768);

    CSentenceList fixed;
    // With a step set, the first append makes 10 slots instead of the default 4.
    fixed.SetGrowBy(10);
    fixed.Append("1");
    EXPECT_EQ(fixed.Capacity(), 10);
}

// Growth adds slots and never moves a sentence; a removed sentence's slot takes a later one.
TEST(SentenceList, SentencesKeepTheirAddressesWhileTheListGrows) {
    for (int32_t growBy : {0, 3}) {
        CSentenceList list;
        list.SetGrowBy(growBy);
        std::vector<const CSentence*> addresses;
        for (int32_t i = 0; i < 100; ++i) {
            list.Append(std::to_string(i));
            addresses.push_back(&list.At(i));
        }
        // This second pass runs after the last append, so addresses recorded early are compared
        // after all later growth.
        for (int32_t i = 0; i < 100; ++i) {
            ASSERT_EQ(&list.At(i), addresses[static_cast<std::size_t>(i)]) << growBy;
            EXPECT_EQ(list.At(i).body.View(), std::to_string(i));
        }
        const int32_t capacity = list.Capacity();
        // Ten of the numbers 0 to 99 end in 7, and "0" goes next, which leaves 89. Position 6 is
        // then "8", because "7" is gone from between "6" and "8".
        list.RemoveWhere([](const CSentence& s) { return s.body.View().ends_with('7'); });
        list.RemoveAt(0);
        ASSERT_EQ(list.Count(), 89);
        EXPECT_EQ(list.At(0).body.View(), "1");
        EXPECT_EQ(list.At(6).body.View(), "8");
        while (list.Count() < capacity)
            list.Append("late");
        EXPECT_EQ(list.Capacity(), capacity) << "the freed slots are used before the list grows";
        EXPECT_EQ(list.At(list.Count() - 1).body.View(), "late");
        // Position 88 held the last survivor before the refill, so "99" there shows that reused
        // slots did not disturb the order.
        EXPECT_EQ(list.At(88).body.View(), "99");
    }
}

// Reference: the first sentence of the kind among positions 0..limit-1 with that name.
int32_t ScanFor(const CSentenceList& list, const std::string& name, int32_t limit, bool define) {
    // The limit may exceed the count, so both bounds are needed.
    for (int32_t i = 0; i < limit && i < list.Count(); ++i) {
        const CSentence& s = list.At(i);
        if (s.name == name && (define ? s.IsDefine() : s.IsCalculable()))
            return i;
    }
    return -1;
}

void ExpectLookupsMatchScan(const CSentenceList& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Limits run from 0, where nothing can be found, to one past the count, which must act
        // like the count itself.
        for (int32_t limit = 0; limit <= list.Count() + 1; ++limit) {
            EXPECT_EQ(list.FindDefine(name, limit), ScanFor(list, name, limit, true))
                << name << " / " << limit;
            EXPECT_EQ(list.FindFormula(name, limit), ScanFor(list, name, limit, false))
                << name << " / " << limit;
        }
    }
}

class SentenceListNames : public ::testing::Test {
protected:
    // Appended unnamed, then named: the index must follow names set after Append.
    void SetUp() override {
        // Positions matter to the tests below: "k" is a define at 1 and 6 and a formula at 5, "a"
        // is a formula at 2 and a define at 4, and "x" is only a text sentence.
        const struct {
            const char* header;
            const char* name;
        } rows[] = {{"text", "x"},   {"define", "k"}, {"", "a"},       {"hex", "b"},
                    {"define", "a"}, {"", "k"},       {"define", "k"}, {"", ""}};
        for (const auto& row : rows) {
            list.Append("body");
            CSentence& s = list.At(list.Count() - 1);
            s.header = row.header;
            std::string text = std::string(row.name) + " = 1";
            // The body must be replaced before SetName, which copies the name out of it. The last
            // row's range is empty, so that sentence stays unnamed.
            s.body.Assign(text);
            s.SetName(0, static_cast<int32_t>(std::string(row.name).size()));
        }
    }
    CSentenceList list;
    // Besides the names in use, this tries the empty name, a different case, a longer name that
    // begins with "k", and an absent one.
    const std::vector<std::string> names = {"x", "k", "a", "b", "", "A", "kk", "zz"};
};

// The limit is exclusive: "b" at position 3 is found with limit 4 but not with 3. The second
// define of "k", at 6, is never the answer while the one at 1 is in range.
TEST_F(SentenceListNames, FindTheFirstOfTheKindBelowTheLimit) {
    EXPECT_EQ(list.FindDefine("k", 8), 1);
    EXPECT_EQ(list.FindDefine("k", 1), -1);
    EXPECT_EQ(list.FindFormula("k", 8), 5);
    EXPECT_EQ(list.FindFormula("a", 8), 2);
    EXPECT_EQ(list.FindDefine("a", 8), 4);
    EXPECT_EQ(list.FindFormula("b", 4), 3);
    EXPECT_EQ(list.FindFormula("b", 3), -1);
    EXPECT_EQ(list.FindFormula("x", 8), -1); // a text sentence is neither
    EXPECT_EQ(list.FindDefine("x", 8), -1);
    EXPECT_EQ(list.FindFormula("A", 8), -1); // names are case-sensitive
    ExpectLookupsMatchScan(list, names);
}

// The sentence after the one found last is tried first: when it repeats an earlier name, the
// lookup must still start at that name's first sentence.
TEST_F(SentenceListNames, TheSentenceAfterTheLastFoundIsNoShortcutForARepeatedName) {
    // The order of calls is the point: finding "b" at 3 makes position 4 the next candidate, where
    // "a" is a define, while the formula "a" is at 2.
    EXPECT_EQ(list.FindFormula("b", 8), 3);
    EXPECT_EQ(list.FindFormula("a", 8), 2); // position 4 is "a" again
    EXPECT_EQ(list.FindFormula("b", 8), 3);
    EXPECT_EQ(list.FindDefine("a", 8), 4);
    EXPECT_EQ(list.FindFormula("a", 3), 2);
    EXPECT_EQ(list.FindFormula("a", 2), -1);
}

TEST_F(SentenceListNames, StayRightAfterRemovalsRenamesAndHeaderChanges) {
    list.RemoveAt(1);
    // Positions above 1 moved down by one, so the define of "k" once at 6 is now at 5, and limit 8
    // exceeds the seven sentences left.
    EXPECT_EQ(list.FindDefine("k", 8), 5);
    ExpectLookupsMatchScan(list, names);

    list.At(0).name = "k"; // assigned directly, then announced
    list.At(0).header = "define";
    // A name written straight into the field must be followed by this call before the next lookup.
    list.NamesChanged();
    EXPECT_EQ(list.FindDefine("k", 8), 0);
    ExpectLookupsMatchScan(list, names);

    list.At(2).header = "text"; // the kind is judged at lookup time
    EXPECT_EQ(list.FindFormula("b", 8), -1);
    // Both remaining sentences named "a", the formula at 1 and the define at 3, go at once,
    // leaving five of seven.
    list.RemoveWhere([](const CSentence& s) { return s.name == "a"; });
    EXPECT_EQ(list.Count(), 5);
    list.Append("late");
    ExpectLookupsMatchScan(list, names);
}

// The result points at the sentence's own root, not at a copy, and is null when no formula lies
// below the limit.
TEST_F(SentenceListNames, FormulaRootIsTheTreeOfTheFoundFormula) {
    EXPECT_EQ(list.FormulaRoot("k", 8), &list.At(5).root);
    EXPECT_EQ(list.FormulaRoot("k", 5), nullptr);
    const CSentenceList& constList = list;
    EXPECT_EQ(constList.FormulaRoot("a", 3), &list.At(2).root);
}

// Sentences appended and named between lookups, under a few repeated names, so that the index
// both grows in place and is rebuilt larger.
TEST(SentenceList, LookupsMatchAScanWhileSentencesAreAppended) {
    CSentenceList list;
    const std::vector<std::string> names = {"n0", "n1", "n2", "", "n3"};
    const char* headers[] = {"", "define", "text", "hex"};
    // Headers repeat every four steps and names every three, so each name meets each kind. Every
    // fifth sentence stays unnamed, and "n3" never occurs.
    for (int32_t i = 0; i < 40; ++i) {
        list.Append("body");
        CSentence& s = list.At(i);
        s.header = headers[i % 4];
        const std::string text = "n" + std::to_string(i % 3) + " = 1";
        s.body.Assign(text);
        if (i % 5 != 4)
            s.SetName(0, 2);
        ExpectLookupsMatchScan(list, names);
    }
}

TEST(CalcSettings, WordLimitsFollowTheSystemBits) {
    struct Case {
        int32_t index;
        double pow2;
        double unsignedMax;
        double signedMax;
        double signedMin;
    };
    // The word has index + 2 bits: index 6 gives 8 bits, so 2^8 = 256, unsigned maximum 255, and
    // signed range -128 to 127. Index 51 gives 53 bits, where these values are still exact in a
    // double.
    const Case cases[] = {
        {6, 256, 255, 127, -128},
        {0, 4, 3, 1, -2},
        {30, 4294967296.0, 4294967295.0, 2147483647.0, -2147483648.0},
        {51, 9007199254740992.0, 9007199254740991.0, 4503599627370495.0, -4503599627370496.0},
    };
    for (const Case& c : cases) {
        CalcSettings settings;
        settings.systemBitsIndex = c.index;
        settings.DeriveWordLimits();
        EXPECT_EQ(settings.pow2Bits, c.pow2) << c.index;
        EXPECT_EQ(settings.unsignedMax, c.unsignedMax) << c.index;
        EXPECT_EQ(settings.signedMax, c.signedMax) << c.index;
        EXPECT_EQ(settings.signedMin, c.signedMin) << c.index;
    }
}

// A do-nothing implementation that supplies an address for the run copy to carry.
class SilentProgress : public CalcProgress {
public:
    void Step() override {}
};

// ForRun also derives the word limits in the copy, so index 6 yields 256 and -128 without a
// separate call.
TEST(CalcSettings, RunCopyCapsPrecisionAndKeepsTheUsersChoice) {
    SilentProgress progress;
    CalcSettings user;
    user.floatPrecision = 50;
    user.systemBitsIndex = 6;
    const CalcSettings run = user.ForRun(&progress);
    EXPECT_EQ(run.floatPrecision, 32);
    EXPECT_EQ(run.pow2Bits, 256);
    EXPECT_EQ(run.signedMin, -128);
    EXPECT_EQ(run.progress, &progress);
    EXPECT_EQ(user.floatPrecision, 50);
    EXPECT_EQ(user.progress, nullptr);

    // The cap is inclusive: 32 passes unchanged, as does a smaller value such as 7.
    user.floatPrecision = 32;
    EXPECT_EQ(user.ForRun(nullptr).floatPrecision, 32);
    user.floatPrecision = 7;
    EXPECT_EQ(user.ForRun(nullptr).floatPrecision, 7);
}

TEST(CalcSettings, DefaultsOfTheRecord) {
    const CalcSettings settings;
    EXPECT_EQ(settings.floatPrecision, 2);
    // Index 30 selects 32-bit words.
    EXPECT_EQ(settings.systemBitsIndex, 30);
    EXPECT_TRUE(settings.showSign);
    EXPECT_TRUE(settings.breakText);
    EXPECT_FALSE(settings.positionLine);
    EXPECT_FALSE(settings.formulaBreak);
    EXPECT_TRUE(settings.blackOutput);
    EXPECT_EQ(settings.calcHeightCmd, 32810u);
    EXPECT_FALSE(settings.alwaysOnTop);
    EXPECT_EQ(settings.locusFineness, 0);
}

// The bounds are not symmetric: the maximum is 2^53 - 1 but the minimum is -2^52. They equal the
// unsigned maximum and signed minimum at system bits index 51.
TEST(ExactIntLimits, AreThoseOfDoublesWhateverTheSystemBits) {
    const ExactIntLimits limits = ComputeExactIntLimits();
    EXPECT_EQ(limits.maxExact, 9007199254740991.0);
    EXPECT_EQ(limits.minExact, -4503599627370496.0);
}

} // namespace
