// The calculator session at a terminal: scripted keys typed into quantora-calc on a
// pseudo-terminal, and the screen a person would see afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pty_session.h"
#include "run_calc.h"
#include "version.h"

namespace {

namespace fs = std::filesystem;

// Gives a test a HOME of its own, so that history neither passes from one test to another nor
// touches the user's. Declare it before the PtySession: objects are destroyed in reverse order, so
// the session has ended by the time the folder is removed.
class TempHome {
public:
    TempHome() {
        char pattern[] = "/tmp/quantora_session_XXXXXX";
        // mkdtemp fills in the name within pattern, and the condition is evaluated before pattern
        // is copied.
        path_ = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    ~TempHome() { fs::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// This is the whole environment of the child; nothing is inherited. LC_ALL=C keeps system messages
// such as "No such file or directory" in the wording the tests expect. The extra entries are
// appended and replace nothing, so a test that wants colour has to erase the NO_COLOR entry from
// the result.
std::vector<std::string> SessionEnvironment(const std::string& home,
                                            const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"HOME=" + home, "TERM=vt100", "LC_ALL=C", "NO_COLOR=1",
                                    "PATH=/usr/bin:/bin"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Keys to type, and the line the cursor stands on once they have had their effect.
struct Step {
    // Keys are sent as a terminal sends them: Enter is \r, Ctrl-C is \x03, Ctrl-U is \x15 and the
    // Up arrow is \x1b[A.
    std::string keys;
    std::string until = "> ";
};

// The text $DIR in the keys and in the screen stands for the temporary home folder, whose name is
// known only when the test runs. It is not replaced in a step's until line.
struct ScriptedSession {
    const char* name;
    std::vector<Step> steps;
    std::string screen; // after the steps and a final Ctrl-D
};

// Types the steps into `quantora-calc --quiet` in folder, ends with Ctrl-D, checks the exit status.
// Gives the screen, or with `raw` the bytes written, with LF turned into CR LF by the terminal.
std::string RunScript(const std::vector<Step>& steps, const std::string& folder,
                      const std::vector<std::string>& args = {"--quiet"}, bool raw = false,
                      const std::vector<std::string>& env = {}) {
    PtySession session(args, SessionEnvironment(folder, env));
    // The checks here are EXPECT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns a string. After a failed step the remaining ones are still
    // typed.
    EXPECT_TRUE(session.Started());
    EXPECT_TRUE(session.WaitForCursorLine("> ")) << session.Screen();
    for (const Step& step : steps) {
        session.Send(step.keys);
        EXPECT_TRUE(session.WaitForCursorLine(step.until)) << "after " << step.keys << ":\n"
                                                           << session.Screen();
    }
    // Ctrl-D ends the session only from an empty input line, so a script has to finish at a fresh
    // prompt. That is why the scripts that leave text on the line type Ctrl-C last.
    session.Send("\x04");
    EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
    return raw ? session.Raw() : session.Screen();
}

class SessionScript : public testing::TestWithParam<ScriptedSession> {};

TEST_P(SessionScript, ShowsTheExpectedScreen) {
    TempHome home;
    const std::string loadable = home.Path() + "/load.qf";
    {
        std::ofstream file(loadable);
        // The last sentence lacks its ";" and ends in a comment. The listing in
        // ClearLoadAndUnknownCommands shows the added ";" on a line of its own, since behind the
        // comment it would be part of it.
        file << "// loaded\nu = 7; v = u * 2 // no \";\" at the end\n";
    }
    const ScriptedSession& script = GetParam();
    // The parameter is const and shared, so the replacement works on copies.
    std::vector<Step> steps = script.steps;
    std::string screen = script.screen;
    for (std::string* text : {&screen}) {
        // Each search starts again from the beginning. This ends because the folder name put in
        // does not itself contain $DIR; 4 is the length of that mark.
        for (size_t at; (at = text->find("$DIR")) != std::string::npos;) {
            text->replace(at, 4, home.Path());
        }
    }
    for (Step& step : steps) {
        for (size_t at; (at = step.keys.find("$DIR")) != std::string::npos;) {
            step.keys.replace(at, 4, home.Path());
        }
    }
    EXPECT_EQ(RunScript(steps, home.Path()), screen);
}

// Screens are compared whole, with trailing blanks removed and the echoed Ctrl-D at the end,
// unless the script quits by itself. In SettingsCommands, 300.25 is cut to the integer 300, which
// is 0h12C; with 8 bits only 300 - 256 = 44 = 0h2C remains, and the 256 is reported as trimmed.
// Steps ending in Tab name the completed line, because no new prompt follows: "squ" has one match
// and is completed, while "sq" fits both sqrt and square_root, so these are listed and the line
// stays.
const ScriptedSession kScripts[] = {
    {"Calculation",
     {{"a = 1 + 2;\r"}, {"hex: b = a * 100; c = 1/3;\r"}},
     "> a = 1 + 2;\n"
     "a = +3\n"
     "> hex: b = a * 100; c = 1/3;\n"
     "b = 0h0000012C\n"
     "c =         +0.33\n"
     "> ^D\n"},
    {"MultiLineSentence",
     {{"s = series(i, // the sum\r", ".."}, {"  1, 1, 4, i);\r"}, {"// nothing\r"}, {";\r"}},
     "> s = series(i, // the sum\n"
     "..   1, 1, 4, i);\n"
     "s = +10\n"
     "> // nothing\n"
     "> ;\n"
     "> ^D\n"},
    {"NameReplacesTheEarlierSentenceInPlace",
     {{"a = 1; b = a * 2;\r"}, {"a = 5;\r"}, {":results\r"}, {":list\r"}},
     "> a = 1; b = a * 2;\n"
     "a = +1\n"
     "b = +2\n"
     "> a = 5;\n"
     "a = +5\n"
     "> :results\n"
     "a =  +5\n"
     "b = +10\n"
     "> :list\n"
     "a = 5;\n"
     "b = a * 2;\n"
     "> ^D\n"},
    {"LaterNameKeepsTheOldSentence",
     {{"x = 1; y = 2;\r"}, {"x = y + 1;\r"}, {":results\r"}},
     "> x = 1; y = 2;\n"
     "x = +1\n"
     "y = +2\n"
     "> x = y + 1;\n"
     "C001-07: formula 1 uses name \"y\" of sub-formula 2.\n"
     "> :results\n"
     "x = +1\n"
     "y = +2\n"
     "> ^D\n"},
    {"DiagnosticIsNotKept",
     {{"q = 2 3;\r"}, {"r = 1/0; g = 4;\r"}, {"k = g + 1; w = 5 5;\r"}, {":list\r"}},
     "> q = 2 3;\n"
     "C002-03: \"3\" is used incorrect in sentence 1.\n"
     "> r = 1/0; g = 4;\n"
     "r = E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted\n"
     "number.\n"
     "g = +4\n"
     "> k = g + 1; w = 5 5;\n"
     "C002-03: \"5\" is used incorrect in sentence 3.\n"
     "k = +5\n"
     "> :list\n"
     "g = 4;\n"
     "k = g + 1;\n"
     "> ^D\n"},
    {"SettingsCommands",
     {{"hex: h = 300.25;\r"},
      {":bits 8\r"},
      {":precision 1\r"},
      {":sign off\r"},
      {":results\r"},
      {":bits\r"},
      {":bits 54\r"},
      {":precision x\r"},
      {":sign maybe\r"},
      {":results\r"}},
     "> hex: h = 300.25;\n"
     "h = 0h0000012C  (truncate: 0.25)\n"
     "> :bits 8\n"
     "system bits: 8\n"
     "> :precision 1\n"
     "precision: 1\n"
     "> :sign off\n"
     "sign: off\n"
     "> :results\n"
     "h = 0h2C        (trim: 1 of +256,truncate: 0.2)\n"
     "> :bits\n"
     "system bits: 8\n"
     "> :bits 54\n"
     ":bits takes a whole number from 2 to 53, not '54'\n"
     "> :precision x\n"
     ":precision takes a whole number of 0 or more, not 'x'\n"
     "> :sign maybe\n"
     ":sign takes on or off, not 'maybe'\n"
     "> :results\n"
     "h = 0h2C        (trim: 1 of +256,truncate: 0.2)\n"
     "> ^D\n"},
    {"ClearLoadAndUnknownCommands",
     {{"t = 1;\r"},
      {":clear\r"},
      {":list\r"},
      {":results\r"},
      {":load $DIR/load.qf\r"},
      {":load $DIR/missing.qf\r"},
      {":frob\r"},
      {":list\r"}},
     "> t = 1;\n"
     "t = +1\n"
     "> :clear\n"
     "the worksheet is empty\n"
     "> :list\n"
     "> :results\n"
     "the worksheet is empty\n"
     "> :load $DIR/load.qf\n"
     "u =  +7\n"
     "v = +14\n"
     "> :load $DIR/missing.qf\n"
     "cannot open '$DIR/missing.qf': No such file or directory\n"
     "> :frob\n"
     "unknown command ':frob'; :help lists the commands\n"
     "> :list\n"
     "// loaded\n"
     "u = 7;\n"
     "v = u * 2 // no \";\" at the end\n"
     ";\n"
     "> ^D\n"},
    {"HelpForAKeyword",
     {{":help max\r"}, {":help hex\r"}, {":help nosuch\r"}},
     "> :help max\n"
     "float max ( float ,float ,... )\n"
     "help page: function/statistics.htm in Quantora.chm\n"
     "> :help hex\n"
     "hex: header\n"
     "help page: sentence/formula/outputkey.htm in Quantora.chm\n"
     "> :help nosuch\n"
     "no keyword is named 'nosuch'\n"
     "> ^D\n"},
    {"TabCompletesKeywordsAndNames",
     {{"total_sum = 5;\r"},
      {"x = squ\t", "> x = square_root"},
      {"(tot\t", "> x = square_root(total_sum"},
      {");\r"},
      {"y = sq\t", "> y = sq"},
      {"\x03"},
      {":he\t", "> :help"},
      {" matrix_d\t", "> :help matrix_det"},
      {"\x15:s\t", "> :s"},
      {"\x03"},
      {":\t", "> :"},
      {"\x03"}},
     "> total_sum = 5;\n"
     "total_sum = +5\n"
     "> x = square_root(total_sum);\n"
     "x = +2.24\n"
     "> y = sq\n"
     "sqrt         square_root\n"
     "> y = sq^C\n"
     "> :s\n"
     "save  sign\n"
     "> :s^C\n"
     "> :\n"
     "bits       clear      help       list\n"
     "load       precision  quit       results\n"
     "save       sign\n"
     "> :^C\n"
     "> ^D\n"},
    {"CtrlCClearsTheLineAndTheLinesBefore",
     {{"abc\x03"}, {"z = (1 +\r", ".."}, {"\x03"}, {"2;\r"}},
     "> abc^C\n"
     "> z = (1 +\n"
     ".. ^C\n"
     "> 2;\n"
     "+2\n"
     "> ^D\n"},
    {"QuitEndsTheSession", {{":quit\r", ""}}, "> :quit\n"},
};

INSTANTIATE_TEST_SUITE_P(Session, SessionScript, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptedSession>& info) {
                             // Makes the script's name part of the test name, so names must be
                             // unique and consist of letters, digits and underscores.
                             return info.param.name;
                         });

TEST(Session, BannerAndHelpThenCtrlDEndsWithZero) {
    TempHome home;
    // Without --quiet the session begins with its banner.
    PtySession session({}, SessionEnvironment(home.Path()));
    ASSERT_TRUE(session.WaitForCursorLine("> ")) << session.Screen();
    session.Send(":help\r");
    // Waits for the end of the help text together with the new prompt. A wait for the cursor line
    // "> " could be met by the prompt that stood there before the keys were typed.
    ASSERT_TRUE(session.WaitForScreenHolding("Quantora.chm.\n>\n")) << session.Screen();
    const std::string screen = session.Screen();
    EXPECT_TRUE(screen.starts_with(std::string("quantora-calc ") + QuantoraVersion() +
                                   ". Type :help for help, Ctrl-D to quit.\n> :help\n"))
        << screen;
    for (const char* command :
         {":help NAME", ":bits", ":precision", ":sign", ":list", ":results", ":clear", ":load FILE",
          ":save FILE", ":quit", "man quantora-calc"}) {
        EXPECT_NE(screen.find(command), std::string::npos) << command;
    }
    session.Send("\x04");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(Session, SaveWritesAFileThatTheBatchModeCalculatesAlike) {
    TempHome home;
    // The blank in the name checks two things: :save takes the rest of its line as one path, and
    // the command line it prints puts the path in quotes.
    const std::string path = home.Path() + "/saved sheet.qf";
    // Asks for the raw bytes, because the printed command line is longer than 80 columns and the
    // screen would break it, and because the screen does not keep the blanks and tabs that end the
    // result lines.
    std::string raw = RunScript({{"a = 2^10; text: note;\r"},
                                 {":bits 16\r"},
                                 {":sign off\r"},
                                 {"hex: b = a * 3; c = 1/8;\r"},
                                 {":save " + path + "\r"},
                                 {":results\r"}},
                                home.Path(), {"--quiet", "--precision", "3"}, true);
    // The settings are not part of the saved file, so the printed command has to carry them: the
    // bits and the sign set by commands, and the precision given as an option at the start.
    const std::string commandLine =
        "quantora-calc --bits 16 --precision 3 --no-sign '" + path + "'";
    EXPECT_NE(raw.find("saved; calculate it with: " + commandLine + "\r\n"), std::string::npos)
        << raw;
    CalcRun batch = RunCalc({"--bits", "16", "--precision", "3", "--no-sign", path});
    EXPECT_EQ(batch.exitStatus, 0);
    // a is 2^10 = 1024, and b is 1024 * 3 = 3072 = 0h0C00, four hex digits for 16 bits. c is 1/8
    // with the three decimals asked for.
    EXPECT_EQ(batch.out, "a =   1024     \t\n"
                         "\n"
                         " note\n"
                         "b = 0h0C00     \t\n"
                         "c =      0.125 \t\n");
    // the session's :results shows the same text
    std::string shown = batch.out;
    // The terminal puts a CR before each LF, so the batch output is changed to match. Stepping by
    // 2 passes the inserted pair: in "x\ny" the LF at 1 becomes CR LF at 1 and 2, and the search
    // goes on at 3. A step of 1 would find the same LF again without end.
    for (size_t at = 0; (at = shown.find('\n', at)) != std::string::npos; at += 2) {
        shown.replace(at, 1, "\r\n");
    }
    EXPECT_NE(raw.find("> :results\r\n" + shown), std::string::npos) << raw;
    // The file holds one sentence to a line, even where two were typed together, and none of the
    // commands.
    EXPECT_EQ(ReadWholeFile(path), "a = 2^10;\ntext: note;\nhex: b = a * 3;\nc = 1/8;\n");
}

TEST(Session, InteractiveLoadsAFileFirst) {
    TempHome home;
    TempFile file("p = 6; q = p * 7;");
    // The results of the file appear ahead of the first prompt. Its sentences are in the worksheet
    // from then on, so :results shows them a second time.
    std::string screen = RunScript({{":results\r"}}, home.Path(), {"-q", "-i", file.Path()});
    EXPECT_EQ(screen, "p =  +6\nq = +42\n> :results\np =  +6\nq = +42\n> ^D\n");
}

TEST(Session, CtrlCStopsALongCalculationAndReturnsToThePrompt) {
    TempHome home;
    PtySession session({"--quiet"}, SessionEnvironment(home.Path()));
    ASSERT_TRUE(session.WaitForCursorLine("> "));
    // The series adds up i from 1 to 2000000000, which keeps the calculation busy long enough to
    // be stopped. The second formula shows that the stop ends only the sentence being calculated.
    session.Send("n = series(i, 1, 1, 2000000000, i); m = 3;\r");
    // the line is taken once the cursor has gone below it; the stop key goes to the calculation
    ASSERT_TRUE(session.WaitForCursorLine(""));
    // Gives the calculation time to get going before the stop key arrives.
    session.ReadFor(300);
    session.Send("\x03");
    ASSERT_TRUE(session.WaitForCursorLine("> ")) << session.Screen();
    session.Send(":list\r");
    // m is listed and n is not, since a formula that ended in a diagnostic is not kept.
    ASSERT_TRUE(session.WaitForScreenHolding("> :list\nm = 3;\n>\n")) << session.Screen();
    const std::string screen = session.Screen();
    EXPECT_NE(screen.find("^C\nn = E008-14 sentence  1: function \"series\": calculation was"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("m = +3\n"), std::string::npos) << screen;
    session.Send("\x04");
    EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(Session, HistoryIsWrittenAndReadBack) {
    TempHome home;
    const std::string state = home.Path() + "/state";
    {
        PtySession first({"--quiet"}, SessionEnvironment(home.Path(), {"XDG_STATE_HOME=" + state}));
        ASSERT_TRUE(first.WaitForCursorLine("> "));
        // Each wait includes the result and the prompt after it, so the next line is typed only
        // when the one before has been answered. The last entry is an empty line: it brings just
        // another prompt and must not appear in the history file.
        for (auto [line, result] :
             {std::pair{"a = 40;\r", "a = +40\n>\n"}, std::pair{"b = a + 2;\r", "b = +42\n>\n"},
              std::pair{"\r", "b = +42\n>\n>\n"}}) {
            first.Send(line);
            ASSERT_TRUE(first.WaitForScreenHolding(result)) << first.Screen();
        }
        first.Send("\x04");
        ASSERT_EQ(first.WaitForExit(), 0);
    }
    const std::string path = state + "/quantora/history";
    EXPECT_EQ(ReadWholeFile(path), "a = 40;\nb = a + 2;\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask leaves only the permission bits; 0600 lets the owner read and write and gives
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Up twice brings back the first line; Ctrl-R finds the second
    std::string screen =
        RunScript({{"\x1b[A\x1b[A", "> a = 40;"}, {"\r"}, {"\x12+ 2", "> b = a + 2;"}, {"\r"}},
                  home.Path(), {"--quiet"}, false, {"XDG_STATE_HOME=" + state});
    // Recalled lines are drawn over the prompt line, so the screen keeps only the text that was
    // finally entered. The worksheet starts empty, and b can be calculated only because a was
    // entered again before it.
    EXPECT_EQ(screen, "> a = 40;\na = +40\n> b = a + 2;\nb = +42\n> ^D\n");
}

TEST(Session, HistoryDefaultsToTheStateFolderOfHomeAndKeepsTheLastThousandLines) {
    TempHome home;
    const std::string path = home.Path() + "/.local/state/quantora/history";
    // The folder must exist before the test can put its own history file there. XDG_STATE_HOME is
    // not set in this test, which makes the session use the path below HOME.
    fs::create_directories(home.Path() + "/.local/state/quantora");
    {
        std::ofstream file(path);
        for (int i = 0; i < 1000; ++i) {
            file << "n" << i << " = " << i << ";\n";
        }
    }
    // Up shows that the newest line of the file was read. Ctrl-U then erases the recalled text, so
    // that "last = 1;" is entered alone.
    RunScript({{"\x1b[A", "> n999 = 999;"}, {"\x15last = 1;\r"}}, home.Path());
    std::string history = ReadWholeFile(path);
    // The file began with the 1000 lines n0 to n999. One more makes 1001, so the oldest, n0, has
    // to go and n1 becomes the first.
    EXPECT_TRUE(history.starts_with("n1 = 1;\n")) << history.substr(0, 40);
    EXPECT_TRUE(history.ends_with("n999 = 999;\nlast = 1;\n"));
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 1000);
}

TEST(Session, AHistoryFileThatCannotBeWrittenIsReportedOnce) {
    TempHome home;
    PtySession session({"--quiet"},
                       SessionEnvironment(home.Path(), {"XDG_STATE_HOME=/dev/null/state"}));
    ASSERT_TRUE(session.WaitForCursorLine("> "));
    // Two lines are entered, as a report for each line would show only from the second on. line[0]
    // is the digit typed, which is also the result: "1;" gives "+1".
    for (const char* line : {"1;\r", "2;\r"}) {
        session.Send(line);
        ASSERT_TRUE(session.WaitForScreenHolding(std::string("+") + line[0] + "\n>\n"))
            << session.Screen();
    }
    const std::string screen = session.Screen();
    const std::string report = "quantora-calc: cannot create the folder '/dev/null/state'";
    size_t first = screen.find(report);
    EXPECT_NE(first, std::string::npos) << screen;
    EXPECT_EQ(screen.find(report, first + 1), std::string::npos) << screen;
    session.Send("\x04");
    // A history that cannot be written does not change the exit status.
    EXPECT_EQ(session.WaitForExit(), 0);
}

// Ctrl-Z stops the session as a job; resumed, it goes on with the line as it stood. A shell with
// job control runs it, since a stop request is ignored without one.
TEST(Session, CtrlZStopsTheSessionUntilItIsResumed) {
    TempHome home;
    // set -m turns on job control, which a shell started with -c does not have by default. When
    // the session stops, the shell goes on to the echo, and fg then brings the session back to the
    // foreground.
    const std::string script =
        std::string("set -m; '") + QUANTORA_CALC_PATH + "' --quiet; echo stopped $?; fg";
    PtySession session({"-c", script}, SessionEnvironment(home.Path()), "/bin/sh");
    ASSERT_TRUE(session.WaitForCursorLine("> "));
    session.Send("b = \x1a");
    // A shell reports a stopped job as 128 plus the signal number; SIGTSTP is 20 on Linux, hence
    // 148.
    ASSERT_TRUE(session.WaitForScreenHolding("stopped 148\n")) << session.Screen();
    ASSERT_TRUE(session.WaitForCursorLine("> b =")) << session.Screen();
    // Only the rest of the formula is typed. The result b = +3 proves that "b = " from before the
    // stop is still in the line.
    session.Send("3;\r");
    ASSERT_TRUE(session.WaitForScreenHolding("b = +3\n")) << session.Screen();
    session.Send("\x04");
    // The status is that of the shell, which passes on that of its last command, fg, and so that
    // of the resumed session.
    EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
}

TEST(Session, ColourOnlyAtATerminalWithoutNoColor) {
    TempHome home;
    std::vector<std::string> coloured = SessionEnvironment(home.Path());
    // The entry is removed rather than given another value, so that the variable does not exist at
    // all.
    std::erase(coloured, std::string("NO_COLOR=1"));
    for (bool colour : {true, false}) {
        PtySession session({"--quiet"}, colour ? coloured : SessionEnvironment(home.Path()));
        ASSERT_TRUE(session.WaitForCursorLine("> "));
        session.Send("hex: 2.5; 1/0;\r");
        // "er." is the end of the word "number." that closes the diagnostic, so both formulas have
        // been answered by then.
        ASSERT_TRUE(session.WaitForScreenHolding("er.\n>\n")) << session.Screen();
        // Comparing with the flag covers both rounds: the sequence must be there when colour is
        // true and absent when it is false. The raw bytes are searched because the screen model
        // drops colour sequences.
        EXPECT_EQ(session.Raw().find("\x1b[31mE009-41") != std::string::npos, colour)
            << session.Raw();
        EXPECT_EQ(session.Raw().find("\x1b[2m(truncate: 0.5)") != std::string::npos, colour)
            << session.Raw();
        session.Send("\x04");
        EXPECT_EQ(session.WaitForExit(), 0);
    }
}

// Batch mode at a terminal: one end of file ends the input, and nothing is coloured.
TEST(Session, BatchModeEndsAtTheFirstEndOfFile) {
    TempHome home;
    std::vector<std::string> env = SessionEnvironment(home.Path());
    // With NO_COLOR gone, the lack of colour checked at the end can come only from batch mode
    // itself.
    std::erase(env, std::string("NO_COLOR=1"));
    PtySession session({"-"}, env);
    // There is no prompt to wait for. The lines on the screen are the terminal's own echo, and the
    // wait below makes sure both have been echoed before Ctrl-D is typed.
    session.Send("a = 1 + 2;\rb = 1/0;\r");
    ASSERT_TRUE(session.WaitForScreenHolding("b = 1/0;\n"));
    session.Send("\x04");
    // The status is 1 because b ends in a diagnostic, although a was calculated.
    EXPECT_EQ(session.WaitForExit(), 1) << session.Screen();
    // Both results follow directly on the last echoed line, so nothing was printed until the input
    // had ended.
    EXPECT_NE(session.Screen().find("b = 1/0;\na = +3\nb = E009-41"), std::string::npos)
        << session.Screen();
    EXPECT_EQ(session.Raw().find("\x1b["), std::string::npos) << session.Raw();
}

// The worksheet's rules, with lines from a pipe: no prompt, no editing, the same answers.
TEST(Session, WorksheetRulesThroughAPipe) {
    const std::string lines = "a = 1; a = 2;\n"     // the second replaces the first at once
                              "k = 1; m = k + 1;\n" //
                              "define: k = 5;\n"    // a define may take a formula's name
                              "text: hello;\n"      // shown after the empty line of break text
                              "hide: h = 3;\n"      // shows nothing
                              "h * 2;\n"            //
                              "x = 5; y = x *\n"    // goes on
                              "2; // the double\n"  // the comment stays with its sentence
                              ":list\n";
    CalcRun run = RunCalc({"-i", "-q"}, lines);
    EXPECT_EQ(run.exitStatus, 0);
    // x and y are aligned with each other because they are answered together, once the sentence of
    // y is complete on the next line. In the listing the define stands where the formula k stood,
    // ahead of m, which uses it. h gives no line of its own, yet h * 2 = 6 is calculated from it.
    EXPECT_EQ(run.out, "a = +2 \t\n"
                       "k = +1 \t\n"
                       "m = +2 \t\n"
                       "\n"
                       " hello\n"
                       "+6 \t\n"
                       "x =  +5 \t\n"
                       "y = +10 \t\n"
                       "a = 2;\n"
                       "define: k = 5;\n"
                       "m = k + 1;\n"
                       "text: hello;\n"
                       "hide: h = 3;\n"
                       "h * 2;\n"
                       "x = 5;\n"
                       "y = x *\n"
                       "2; // the double\n");
    EXPECT_EQ(run.err, "");
}

TEST(Session, LinesFromAPipeWithInteractive) {
    CalcRun run = RunCalc({"-i", "--quiet"}, "a = 1;\na = 2;\n:list\n:quit\nb = 3;\n");
    EXPECT_EQ(run.exitStatus, 0);
    // b is absent, since :quit ends the session with input still left. Both values of a appear,
    // unlike when two formulas for it stand on one line.
    EXPECT_EQ(run.out, "a = +1 \t\na = +2 \t\na = 2;\n");
    // The session takes neither "-" nor a file that does not exist; both end with status 2.
    EXPECT_EQ(RunCalc({"-i", "-"}).exitStatus, 2);
    EXPECT_EQ(RunCalc({"-i", "/nonexistent/x.qf"}, "").exitStatus, 2);
}

} // namespace
