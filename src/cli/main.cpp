// quantora-calc: calculates a formula text from a file or standard input and writes the result
// text exactly as the output pane would show it.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>

#include "cli/cli_options.h"
#include "cli/curve_files.h"
#include "cli/read_input.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "version.h"

namespace {

// Exit codes for scripts: 0 for a calculation without a diagnostic, 1 when the output was written
// but holds a diagnostic, 2 when the run could not be completed.
constexpr int kExitClean = 0;
constexpr int kExitDiagnostic = 1;
constexpr int kExitFailure = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "quantora-calc: %s\n", message.c_str());
    return kExitFailure;
}

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

// Messages go to stderr and the calculated text to stdout, so a redirected result never holds an
// error message of this function.
int Calculate(const CliOptions& options) {
    std::string text;
    std::string failure;
    if (!ReadWholeInput(options.inputPath, text, failure)) {
        return Fail(failure);
    }
    LocusCurveList curves;
    // The options are const, so a copy takes the pointer to the local curve list. The list is
    // declared before the calculation and outlives it, because the curve files are written from it
    // afterwards.
    CalcSettings settings = options.settings;
    settings.locusCurves = &curves;
    CalculationOutput output;
    switch (CalculateText(text, settings, output)) {
    case CalculationStatus::EmptyText:
        std::fputs("Please input formulas for calculation.\n", stderr);
        return kExitFailure;
    case CalculationStatus::TextHoldsNul:
        // The position counts from 0: a NUL as the very first character is reported at byte 0.
        return Fail("the formula text holds a NUL byte (at byte " +
                    std::to_string(text.find('\0')) + "); a formula text cannot contain one");
    case CalculationStatus::Calculated:
        break;
    }
    // stdout is buffered, so a full disk may show only at the flush. Flushing here lets the exit
    // code still report it.
    if (!WriteAll(output.rulerText) || !WriteAll(output.resultText) || std::fflush(stdout) != 0) {
        return Fail("cannot write the result text");
    }
    // The result text is already out at this point; a curve file that fails turns the exit code
    // into 2 but takes nothing back.
    if (!options.curvesDir.empty() && !WriteCurveFiles(curves, options.curvesDir, failure)) {
        return Fail(failure);
    }
    return output.hasDiagnostic ? kExitDiagnostic : kExitClean;
}

int Run(int argc, char** argv) {
    CliOptions options = ParseCliOptions(argc, argv);
    switch (options.action) {
    case CliOptions::Action::Help:
        std::fputs(CliUsageText().c_str(), stdout);
        return kExitClean;
    case CliOptions::Action::Version:
        std::printf("quantora-calc %s\n", QuantoraVersion());
        return kExitClean;
    case CliOptions::Action::UsageError:
        std::fprintf(stderr,
                     "quantora-calc: %s\nTry 'quantora-calc --help' for more information.\n",
                     options.usageError.c_str());
        return kExitFailure;
    case CliOptions::Action::Calculate:
        break;
    }
    return Calculate(options);
}

} // namespace

int main(int argc, char** argv) {
    // a write beyond the file size limit then fails with an error instead of ending the process
    std::signal(SIGXFSZ, SIG_IGN);
    // Covers the reading of the options as well as the calculation. The message is a fixed
    // literal, so reporting it builds no string.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("quantora-calc: out of memory\n", stderr);
        return kExitFailure;
    }
}
