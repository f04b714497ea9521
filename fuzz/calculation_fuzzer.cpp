// Formula text through the whole calculation, as the Calculate command runs it: the pipeline
// under random settings, then the result and ruler text. Any crash, sanitizer report, leak, hang
// or exhausted memory is a finding.
//
// A text may ask for much work on purpose (a series of 10^12 steps, defines that double each
// other up to the product's limit of a megabyte of formula text). The product's limits stay as
// they are; the target bounds the work of one input on its own side, so that every input takes
// well under a second under the sanitizers:
// - the sentences are split and the defines expanded first, alone; a text whose formulas grow by
//   more than kMaxFormulaGrowth that way is done with there (the expansion and its limits have
//   been run, the tree of a quarter of a million terms would only take seconds);
// - sampling steps the progress receiver every 500 samples, and the receiver here asks to stop,
//   as the user would, after kMaxSteps steps or kMaxTime; work that never steps it has no such
//   excuse and meets the fuzzer's timeout.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include <string>

#include "calc_fuzz_input.h"
#include "lang/sentence_checks.h"
#include "lang/sentence_list.h"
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
    static constexpr int64_t kMaxSteps = 200;
    static constexpr std::chrono::milliseconds kMaxTime{250};

    int64_t steps_ = 0;
    std::chrono::steady_clock::time_point start_;
};

constexpr int64_t kMaxFormulaGrowth = 16 * 1024;

// How much longer the sentences are once split and expanded than the text was; -1 when the text
// fails before (its diagnostic is all the run would do).
int64_t ExpansionGrowth(std::string_view text) {
    std::string work(text);
    CSentenceList list;
    std::string error;
    if (!RunSentenceChecks(list, work.data(), work.data() + work.size(), error))
        return -1;
    int64_t length = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
        length += list.At(i).IsDefine() ? 0 : list.At(i).body.Length();
    return length - static_cast<int64_t>(text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CalcFuzzInput input = DecodeCalcFuzzInput(data, size);
    if (input.text.find('\0') == std::string_view::npos &&
        ExpansionGrowth(input.text) > kMaxFormulaGrowth)
        return 0;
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
