// Formula text through the whole calculation, as the Calculate command runs it: the pipeline
// under random settings, then the result and ruler text. Any crash, sanitizer report, leak, hang
// or exhausted memory is a finding.
//
// A text may ask for much work on purpose (a series of 10^12 steps). Such work steps the progress
// receiver every 500 samples, and the receiver here asks to stop, as the user would, after a
// million samples or a second; work that never steps it has no such excuse and meets the
// fuzzer's timeout.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "calc_fuzz_input.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "require.h"

namespace {

class StoppingProgress : public CalcProgress {
public:
    void Step() override {
        if (steps_++ == 0)
            start_ = std::chrono::steady_clock::now();
    }
    bool StopRequested() override {
        return steps_ > kMaxSteps || std::chrono::steady_clock::now() - start_ > kMaxTime;
    }

private:
    static constexpr int64_t kMaxSteps = 2000;
    static constexpr std::chrono::seconds kMaxTime{1};

    int64_t steps_ = 0;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CalcFuzzInput input = DecodeCalcFuzzInput(data, size);
    StoppingProgress progress;
    LocusCurveList curves;
    input.settings.progress = &progress;
    input.settings.locusCurves = &curves;
    CalculationOutput output;
    const CalculationStatus status = CalculateText(input.text, input.settings, output);
    if (status == CalculationStatus::Calculated && !input.settings.positionLine)
        REQUIRE(output.rulerText.empty());
    return 0;
}
