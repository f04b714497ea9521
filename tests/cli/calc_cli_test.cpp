// quantora-calc as scripts use it: formula text on standard input or in a file, the result text on
// standard output, and the exit status telling clean, diagnostic and failure apart.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_calc.h"
#include "version.h"

namespace {

using Args = std::vector<std::string>;

TEST(CalcCli, ExitStatusTellsCleanDiagnosticAndEmptyTextApart) {
    CalcRun clean = RunCalc({}, "a = 1 + 2;\nhex: b = a * 2;\n");
    EXPECT_EQ(clean.exitStatus, 0);
    // Both values share a column ten characters wide: "+3" gets eight blanks in front so that it
    // ends where "0h00000006" ends.
    EXPECT_EQ(clean.out, "a =         +3 \t\nb = 0h00000006 \t\n");
    EXPECT_EQ(clean.err, "");

    // A sentence that fails while being calculated does not stop the run: b still gets its value,
    // and the one diagnostic is enough to raise the status to 1.
    CalcRun diagnostic = RunCalc({}, "a = 1 / 0;\nb = 2;\n");
    EXPECT_EQ(diagnostic.exitStatus, 1);
    EXPECT_NE(diagnostic.out.find("E009-41 sentence  1: function \"divide\""), std::string::npos)
        << diagnostic.out;
    EXPECT_NE(diagnostic.out.find("b = +2 \t\n"), std::string::npos) << diagnostic.out;

    // A front-end diagnostic leaves the sentence uncalculated but still gives status 1, not 2.
    // This output ends without a line feed.
    CalcRun frontEnd = RunCalc({}, "a = 2 3;");
    EXPECT_EQ(frontEnd.exitStatus, 1);
    EXPECT_EQ(
        frontEnd.out,
        "a = sentence 1  was not calculated.\nC002-03: \"3\" is used incorrect in sentence 1.");

    CalcRun empty = RunCalc({}, "");
    EXPECT_EQ(empty.exitStatus, 2);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "Please input formulas for calculation.\n");
}

TEST(CalcCli, BlanksAndCommentsAreNotAnEmptyText) {
    // Only a text of zero bytes is refused as empty. These three hold characters but nothing that
    // yields a result, so the run succeeds and both streams stay empty.
    for (const char* text : {" ", "\n", "// only a comment\n;;\n"}) {
        CalcRun run = RunCalc({}, text);
        EXPECT_EQ(run.exitStatus, 0) << text;
        EXPECT_EQ(run.out, "") << text;
        EXPECT_EQ(run.err, "") << text;
    }
}

TEST(CalcCli, TextHoldingANulByteIsRefused) {
    // The length 14 must be given, because a string built from the bare literal would stop at the
    // NUL. Six characters come before it, so the reported position 6 counts from zero.
    CalcRun run = RunCalc({}, std::string("a = 1;\0 b = 2;", 14));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("NUL byte (at byte 6)"), std::string::npos) << run.err;
}

TEST(CalcCli, ReadsAFileOrStandardInputForDash) {
    TempFile file("x = 5;");
    EXPECT_EQ(RunCalc({file.Path()}).out, "x = +5 \t\n");
    EXPECT_EQ(RunCalc({"-"}, "y = 6;").out, "y = +6 \t\n");
    // After "--" a lone "-" still stands for standard input.
    EXPECT_EQ(RunCalc({"--", "-"}, "y = 6;").out, "y = +6 \t\n");
}

TEST(CalcCli, UnreadableFileIsAFailure) {
    // The second path exists but is a directory, so this covers a failing read as well as a
    // missing file. The message has to name the path.
    for (const std::string& path : {std::string("/nonexistent/formula.qf"), std::string("/tmp")}) {
        CalcRun run = RunCalc({path});
        EXPECT_EQ(run.exitStatus, 2) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}

TEST(CalcCli, OptionsSetTheCalculationSettings) {
    const std::string text = "x = 1 / 3; hex: y = 300;";
    // With 8 bits 300 becomes 300 - 256 = 44, which is 2C in hex, and the trim note reports the
    // one 256 taken off.
    EXPECT_EQ(RunCalc({"--bits", "8", "--precision", "4", "--no-sign"}, text).out,
              "x =    0.3333 \t\ny = 0h2C      \t(trim: 1 of +256)\n");
    // Same settings in the "=" form. The later --sign overrides --no-sign, and the plus takes one
    // of the padding blanks, so the column keeps its width.
    EXPECT_EQ(RunCalc({"--bits=8", "--precision=4", "--no-sign", "--sign"}, text).out,
              "x =   +0.3333 \t\ny = 0h2C      \t(trim: 1 of +256)\n");
    // a precision above 32 is used as 32
    EXPECT_EQ(RunCalc({"--precision", "50"}, "1/3;").out,
              "+0.33333333333333331482961625624739 \t\n");
    // The two ruler lines end in CR LF, while the result line ends in a line feed alone.
    EXPECT_EQ(RunCalc({"--position-line"}, "1;").out, "21\r\n--\r\n+1 \t\n");
}

TEST(CalcCli, UsageErrorsExitWithTwo) {
    // Values just outside the range, trailing letters, missing or empty values, unknown options, a
    // value given to a plain switch, and two input files. No case may be an empty list, since the
    // messages below print args[0].
    const std::vector<Args> cases = {
        {"--bits", "1"},       {"--bits", "54"},    {"--bits", "8x"}, {"--bits"},
        {"--precision", "-1"}, {"--precision", ""}, {"--frobnicate"}, {"-x"},
        {"--sign=yes"},        {"a.qf", "b.qf"},
    };
    for (const Args& args : cases) {
        // The formula itself is valid, so status 2 can only come from the arguments.
        CalcRun run = RunCalc(args, "1;");
        EXPECT_EQ(run.exitStatus, 2) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_NE(run.err.find("quantora-calc --help"), std::string::npos) << run.err;
    }
}

TEST(CalcCli, HelpAndVersion) {
    CalcRun help = RunCalc({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: quantora-calc")) << help.out;
    for (const char* option :
         {"--bits", "--precision", "--no-sign", "--position-line", "--formula-break",
          "--no-break-text", "--version", "--interactive", "--quiet"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    CalcRun version = RunCalc({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, std::string("quantora-calc ") + QuantoraVersion() + "\n");
}

// The manual page is written by hand beside the help text; an option added to one must reach the
// other.
TEST(CalcCli, TheManualPageHasEveryOptionOfTheHelp) {
    const std::string manual =
        ReadWholeFile(QUANTORA_TEST_DATA "/../../resources/man/quantora-calc.1");
    ASSERT_FALSE(manual.empty());
    std::istringstream help(RunCalc({"--help"}).out);
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        std::istringstream words(line);
        // Takes the words at the start of a help line for as long as they begin with "-", so a
        // line opening with "-a, --all" would give both spellings. The first other word ends the
        // scan, which keeps dashes in the description out of it.
        for (std::string word; words >> word && word.starts_with("-");) {
            if (word.ends_with(",")) {
                word.pop_back();
            }
            std::string escaped; // the manual page writes each "-" as "\-"
            for (char c : word) {
                escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            }
            EXPECT_NE(manual.find(escaped), std::string::npos) << word;
            ++options;
        }
    }
    // Without this floor the test would pass with nothing compared if the layout of the help
    // changed and the scan found no options.
    EXPECT_GE(options, 15);
}

TEST(CalcCli, OutputDoesNotDependOnTheLocale) {
    CalcRun run = RunCalc({"/dev/stdin"}, "x = 2.5;");
    // German formatting writes a decimal comma, so a number formatted by the locale would come out
    // as 2,5. The variable is removed right after the run so that later tests do not inherit it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    CalcRun german = RunCalc({"/dev/stdin"}, "x = 2.5;");
    unsetenv("LC_ALL");
    EXPECT_EQ(run.out, "x = +2.5 \t\n");
    EXPECT_EQ(german.out, run.out);
}

} // namespace

namespace {

// The tour of the language calculates every sentence; its one diagnostic is the division by zero
// it shows on purpose.
TEST(CalcCli, TourCalculatesWithItsOneIntendedDiagnostic) {
    CalcRun run = RunCalc({std::string(QUANTORA_TEST_DATA) + "/../../examples/tour.qf"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(run.out.find("was not calculated"), std::string::npos) << run.out;
    size_t diagnostic = run.out.find(" = E");
    // This must be an ASSERT: substr below throws when the position is npos.
    ASSERT_NE(diagnostic, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(diagnostic, 12), " = E009-41 s") << run.out;
    EXPECT_EQ(run.out.find(" = E", diagnostic + 1), std::string::npos) << run.out;
}

} // namespace
