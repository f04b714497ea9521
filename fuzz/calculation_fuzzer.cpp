// Formula text through the whole calculation, as the Calculate command runs it: the pipeline
// under random settings, then the result and ruler text. Any crash, sanitizer report, leak, hang
// or exhausted memory is a finding.

#include <cstddef>
#include <cstdint>
#include "require.h"

#include "calc_fuzz_input.h"
#include "output/calculate_text.h"

namespace {

// Counts the progress steps of a run, as the progress bar of the window would take them.
class CountingProgress : public CalcProgress {
public:
    void Step() override { ++steps_; }

private:
    int64_t steps_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CalcFuzzInput input = DecodeCalcFuzzInput(data, size);
    CountingProgress progress;
    input.settings.progress = &progress;
    CalculationOutput output;
    const CalculationStatus status = CalculateText(input.text, input.settings, output);
    if (status == CalculationStatus::Calculated && !input.settings.positionLine &&
        !output.rulerText.empty()) {
        FailRequirement("ruler text without the position line", __FILE__, __LINE__);
    }
    return 0;
}
