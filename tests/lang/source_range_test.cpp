#include "lang/source_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/calc_settings.h"
#include "lang/diagnostic_target.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"

namespace {

struct Placed {
    std::string text; // the formula text the range covers
    int32_t line;
    int32_t column;
};

bool operator==(const Placed& a, const Placed& b) {
    return a.text == b.text && a.line == b.line && a.column == b.column;
}

void PrintTo(const Placed& p, std::ostream* os) {
    *os << "{\"" << p.text << "\", " << p.line << ", " << p.column << "}";
}

// The ranges of the sentences after a whole run, read back from the text as the user wrote it.
std::vector<Placed> Ranges(const std::string& source) {
    std::string work = source;
    CSentenceList list;
    CalcSettings settings;
    std::string error;
    RunCalculation(list, work.data(), work.data() + work.size(), settings, error);
    std::vector<Placed> placed;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const SourceRange& r = list.At(i).source;
        placed.push_back({source.substr(static_cast<std::size_t>(r.begin),
                                        static_cast<std::size_t>(r.end - r.begin)),
                          r.line, r.column});
    }
    return placed;
}

struct RangeCase {
    const char* source;
    std::vector<Placed> ranges;
};

TEST(SourceRange, SurvivesTheWholeFrontEnd) {
    const RangeCase cases[] = {
        {"a = 1; b = a + 1;", {{"a = 1", 1, 1}, {"b = a + 1", 1, 8}}},
        // white and empty sentences before a sentence are not part of it
        {"\n\n  ;;  hex: x = 255 ;", {{"hex: x = 255", 3, 7}}},
        // a blanked comment is white; a "//" in a string is not a comment
        {"// intro\nx = 1; // note\ny = \"a//b\";", {{"x = 1", 2, 1}, {"y = \"a//b\"", 3, 1}}},
        // defines are pasted into the body, the range stays where the user wrote the sentence
        {"define: k = 1 + 2;\n  x = k * k;", {{"define: k = 1 + 2", 1, 1}, {"x = k * k", 2, 3}}},
        // rewriting, constants and bracket unifying change the body only
        {"t = [pi + 2}^2 ;\ntext: a\n b;", {{"t = [pi + 2}^2", 1, 1}, {"text: a\n b", 2, 1}}},
        // CR LF line ends: the CR is one byte of the column count
        {"1;\r\n\t2", {{"1", 1, 1}, {"2", 2, 2}}},
        // a ";" in a string ends nothing; the last sentence needs no ";"
        {"1; \"a;b\" ;\n 2 ", {{"1", 1, 1}, {"\"a;b\"", 1, 4}, {"2", 2, 2}}},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(Ranges(c.source), c.ranges) << c.source;
}

TEST(SourceRange, DiagnosticTargets) {
    using Kind = DiagnosticTarget::Kind;
    const struct {
        const char* text;
        Kind kind;
        int32_t number;
    } cases[] = {
        {"C001-01: string in line 4 is not matched properly.", Kind::Line, 4},
        {"C001-02: header \"line 9\" of sentence 2 is unrecognized.", Kind::Sentence, 2},
        {"C001-03: name \"a\" is used in sentences 1 and 3.", Kind::Sentence, 1},
        {"C001-06: define 5 uses name \"a\" of sub-define 7.", Kind::Sentence, 5},
        {"C001-07: formula 1 uses name \"x\" of sub-formula 2.", Kind::Sentence, 1},
        {"E00201 sentence  3: \"sin\" needs 1 parameter", Kind::Sentence, 3},
        {"C001-11: the sentences are longer than 100 bytes in all", Kind::None, 0},
        {"sentences are many", Kind::None, 0},
        {"baseline 3", Kind::None, 0}, // whole words only
        {"", Kind::None, 0},
    };
    for (const auto& c : cases) {
        const DiagnosticTarget target = FindDiagnosticTarget(c.text);
        EXPECT_EQ(target.kind, c.kind) << c.text;
        EXPECT_EQ(target.number, c.number) << c.text;
    }
}

} // namespace
