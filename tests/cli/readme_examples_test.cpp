// Every example of README.md that is marked for it is calculated by quantora-calc and compared with
// the output the README shows. A marked example is the line
//   <!-- quantora-calc example[: OPTIONS] [exit=N] -->
// followed by two fenced code blocks: the formula text, then its output. The output is compared
// line by line without the blanks that end the lines (quantora-calc ends number lines with a tab,
// which a README cannot show and editors remove). Unmarked code blocks are not looked at.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_calc.h"

namespace {

struct ReadmeExample {
    int line = 0; // of the marker, for the failure message
    std::vector<std::string> args;
    int exitStatus = 0;
    std::string formula;
    std::string output;
    bool complete = false;
};

constexpr char kMarker[] = "<!-- quantora-calc example";

void ReadMarker(const std::string& line, ReadmeExample& example) {
    std::string rest = line.substr(line.find(kMarker) + sizeof kMarker - 1);
    rest = rest.substr(0, rest.find("-->"));
    if (!rest.empty() && rest.front() == ':')
        rest.erase(0, 1);
    std::istringstream words(rest);
    std::string word;
    while (words >> word) {
        if (word.rfind("exit=", 0) == 0) {
            example.exitStatus = std::stoi(word.substr(5));
        } else {
            example.args.push_back(word);
        }
    }
}

// The text of the fenced block that starts at or after lines[at]; at moves past its closing fence.
bool ReadFence(const std::vector<std::string>& lines, size_t& at, std::string& text) {
    while (at < lines.size() && lines[at].rfind("```", 0) != 0) {
        if (!lines[at].empty())
            return false; // only blank lines may stand before a block
        ++at;
    }
    if (at == lines.size())
        return false;
    text.clear();
    for (++at; at < lines.size(); ++at) {
        if (lines[at].rfind("```", 0) == 0) {
            ++at;
            return true;
        }
        text += lines[at] + "\n";
    }
    return false;
}

std::vector<ReadmeExample> ReadmeExamples() {
    std::istringstream readme(ReadWholeFile(QUANTORA_TEST_DATA "/../../README.md"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);)
        lines.push_back(line);

    std::vector<ReadmeExample> examples;
    for (size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].find(kMarker) == std::string::npos)
            continue;
        ReadmeExample example;
        example.line = static_cast<int>(at + 1);
        ReadMarker(lines[at], example);
        size_t next = at + 1;
        example.complete = ReadFence(lines, next, example.formula);
        // prose may stand between the formula and its output
        while (example.complete && next < lines.size() && lines[next].rfind("```", 0) != 0)
            ++next;
        example.complete = example.complete && ReadFence(lines, next, example.output);
        examples.push_back(example);
    }
    return examples;
}

// The lines of a text without their trailing blanks, and without empty lines at the end.
std::string WithoutTrailingBlanks(const std::string& text) {
    std::istringstream input(text);
    std::string result;
    for (std::string line; std::getline(input, line);) {
        line.erase(line.find_last_not_of(" \t") + 1);
        result += line + "\n";
    }
    while (result.size() >= 2 && result.compare(result.size() - 2, 2, "\n\n") == 0)
        result.pop_back();
    return result;
}

TEST(ReadmeExamples, EveryMarkedExampleGivesTheOutputShown) {
    const std::vector<ReadmeExample> examples = ReadmeExamples();
    // the section "The language in five minutes" alone holds about ten
    EXPECT_GE(examples.size(), 8u) << "the README's examples were not found";
    for (const ReadmeExample& example : examples) {
        SCOPED_TRACE("README.md line " + std::to_string(example.line));
        ASSERT_TRUE(example.complete)
            << "a marked example needs a formula block and an output block";
        std::vector<std::string> args = example.args;
        args.push_back("-");
        const CalcRun run = RunCalc(args, example.formula);
        EXPECT_EQ(run.exitStatus, example.exitStatus);
        EXPECT_EQ(WithoutTrailingBlanks(run.out), WithoutTrailingBlanks(example.output));
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
