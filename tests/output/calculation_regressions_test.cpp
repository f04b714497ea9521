// Formula texts that once crashed, hung or exhausted memory, replayed through the whole
// calculation. Each file of tests/data/regressions/calculation is an input of the calculation fuzz
// target (four setting bytes, then the text); a file "<name>.out" beside it holds the result text
// that the input must give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/calc_fuzz_input.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> RegressionInputs() {
    std::vector<fs::path> inputs;
    const fs::path dir = fs::path(QUANTORA_TEST_DATA) / "regressions" / "calculation";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".out")
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Stops a run that asks for much work after a million samples, as the fuzz target does.
class StoppingProgress : public CalcProgress {
public:
    void Step() override { ++steps_; }
    bool StopRequested() override { return steps_ > 2000; }

private:
    int64_t steps_ = 0;
};

TEST(CalculationRegressions, EveryInputCalculatesToItsResult) {
    const std::vector<fs::path> inputs = RegressionInputs();
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& path : inputs) {
        const std::string bytes = ReadBytes(path);
        CalcFuzzInput input =
            DecodeCalcFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        StoppingProgress progress;
        LocusCurveList curves;
        input.settings.progress = &progress;
        input.settings.locusCurves = &curves;
        CalculationOutput output;
        CalculateText(input.text, input.settings, output);
        fs::path expected = path;
        expected += ".out";
        if (fs::exists(expected)) {
            EXPECT_EQ(output.resultText, ReadBytes(expected)) << path.filename();
        }
    }
}

} // namespace
