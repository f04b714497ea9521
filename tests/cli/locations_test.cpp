// quantora-calc --locations: the result text unchanged on standard output, every diagnostic also
// on standard error where an editor's error list can jump to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace {

TEST(CalcLocations, EachDiagnosticAtTheStartOfItsSentence) {
    const std::string text = "a = 1;\n  b = a / 0;\n\tc = sqrt(1, 2);\nd = 4;\n";
    CalcRun plain = RunCalc({}, text);
    CalcRun located = RunCalc({"--locations"}, text);
    EXPECT_EQ(located.out, plain.out);
    EXPECT_EQ(located.exitStatus, 1);
    EXPECT_EQ(located.err,
              "-:2:3: E009-41 sentence  2: function \"divide\": generates an infinite or "
              "unaccepted number.\n"
              "-:3:2: E006-05 sentence  3: function \"sqrt\": parameter count is incorrect.\n");
}

TEST(CalcLocations, FrontEndDiagnosticsNameTheirSentenceOrLine) {
    const struct {
        std::string text;
        std::string err;
    } cases[] = {
        {"1;\n// a comment\n   x = 2 3;",
         "-:3:4: C002-03: \"3\" is used incorrect in sentence 2.\n"},
        {"1;\n2;\n\"open;\n", "-:3:1: C001-01: string in line 3 is not matched properly.\n"},
        {"a = 1;\r\n\r\n  a = 2;", "-:1:1: C001-03: name \"a\" is used in sentences 1 and 2.\n"},
    };
    for (const auto& c : cases) {
        CalcRun run = RunCalc({"--locations", "-"}, c.text);
        EXPECT_EQ(run.exitStatus, 1) << c.text;
        EXPECT_EQ(run.err, c.err) << c.text;
        EXPECT_EQ(run.out, RunCalc({}, c.text).out) << c.text;
    }
}

TEST(CalcLocations, FileNameAndCleanRuns) {
    TempFile file("ok = 1;\n\n bad = 1/0;");
    CalcRun run = RunCalc({file.Path(), "--locations"});
    EXPECT_TRUE(run.err.starts_with(file.Path() + ":3:2: E009-41")) << run.err;
    // nothing on standard error without a diagnostic, and nothing at all without the option
    EXPECT_EQ(RunCalc({"--locations"}, "1;").err, "");
    EXPECT_EQ(RunCalc({}, "1/0;").err, "");
    CalcRun help = RunCalc({"--help"});
    EXPECT_NE(help.out.find("--locations"), std::string::npos);
    EXPECT_NE(help.out.find("FILE:LINE:COL: TEXT"), std::string::npos);
}

} // namespace
