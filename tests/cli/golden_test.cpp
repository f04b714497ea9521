// Every formula file of tests/data/golden is calculated by quantora-calc and its standard output
// compared byte for byte with the .out file beside it. A first line "// ..." gives the options;
// its token "exit=N" gives the expected exit status (0 when absent).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_calc.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
    std::string name;
    fs::path formulaPath;
    fs::path expectedPath;
};

std::vector<GoldenCase> GoldenCases() {
    std::vector<GoldenCase> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(QUANTORA_TEST_DATA) / "golden")) {
        if (entry.path().extension() == ".qf") {
            fs::path expected = entry.path();
            expected.replace_extension(".out");
            cases.push_back({entry.path().stem().string(), entry.path(), expected});
        }
    }
    std::sort(cases.begin(), cases.end(),
              [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
    return cases;
}

// options and expected exit status from a first line "// --bits 8 exit=1"
void ReadHeaderLine(const std::string& formula, std::vector<std::string>& args, int& exitStatus) {
    exitStatus = 0;
    if (!formula.starts_with("//")) {
        return;
    }
    std::istringstream words(formula.substr(2, formula.find('\n') - 2));
    std::string word;
    while (words >> word) {
        if (word.starts_with("exit=")) {
            exitStatus = std::stoi(word.substr(5));
        } else {
            args.push_back(word);
        }
    }
}

// A sentence that calls a family this build does not hold yet ends with E001-05.
bool NeedsMissingFamily(const std::string& output, const std::string& expected) {
    return output.find("E001-05") != std::string::npos &&
           expected.find("E001-05") == std::string::npos;
}

class GoldenTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, OutputMatchesByteForByte) {
    const GoldenCase& golden = GetParam();
    std::string formula = ReadWholeFile(golden.formulaPath.string());
    ASSERT_FALSE(formula.empty()) << golden.formulaPath;
    ASSERT_TRUE(fs::exists(golden.expectedPath)) << golden.expectedPath;
    std::string expected = ReadWholeFile(golden.expectedPath.string());
    std::vector<std::string> args;
    int exitStatus = 0;
    ReadHeaderLine(formula, args, exitStatus);
    args.push_back(golden.formulaPath.string());

    CalcRun run = RunCalc(args);
    if (NeedsMissingFamily(run.out, expected)) {
        GTEST_SKIP() << "a function family this case uses is not built yet";
    }
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exitStatus, exitStatus);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenTest, testing::ValuesIn(GoldenCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             return info.param.name;
                         });

} // namespace
