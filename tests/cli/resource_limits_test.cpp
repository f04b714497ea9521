// quantora-calc under the limits of its process: a file size limit and a memory limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "run_calc.h"

namespace {

// Runs quantora-calc on input with one resource limit set in the child process.
CalcRun RunLimited(int resource, rlim_t limit, const std::string& input,
                   const std::vector<std::string>& args = {}) {
    return RunCalc(args, input, [resource, limit] {
        signal(SIGXFSZ, SIG_DFL);
        rlimit bound{limit, limit};
        if (setrlimit(resource, &bound) != 0)
            _exit(126);
    });
}

TEST(CalcCliLimits, AResultBeyondTheFileSizeLimitIsAWriteFailure) {
    std::string formulas;
    for (int i = 0; i < 400; ++i)
        formulas += "a" + std::to_string(i) + " = 1+2;\n";
    CalcRun run = RunLimited(RLIMIT_FSIZE, 1024, formulas);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "quantora-calc: cannot write the result text\n");
    EXPECT_LE(run.out.size(), 1024u);
}

#if defined(__SANITIZE_ADDRESS__)
#define QUANTORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUANTORA_ASAN 1
#endif
#endif

// 2^18 terms after the defines are expanded: far more memory than the limit below leaves
std::string MemoryHungryDefines() {
    std::string formulas = "define: d0 = 1;\n";
    for (int i = 1; i <= 18; ++i)
        formulas += "define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + "+d" +
                    std::to_string(i - 1) + ";\n";
    return formulas;
}

// well above what the program needs to start, well below what the defines need
constexpr rlim_t kMemoryLimit = rlim_t{20} << 20;

TEST(CalcCliLimits, ExhaustedMemoryEndsWithAMessageAndStatusTwo) {
#ifdef QUANTORA_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    CalcRun run = RunLimited(RLIMIT_AS, kMemoryLimit, MemoryHungryDefines() + "x = d18;\n");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "quantora-calc: out of memory\n");
    EXPECT_EQ(run.out, "");
}

// The session loses only the line that ran out of memory, not the worksheet typed before it.
TEST(CalcCliLimits, ExhaustedMemoryInTheSessionDropsOnlyThatLine) {
#ifdef QUANTORA_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const std::string lines = "a = 5;\n" + MemoryHungryDefines() + "x = d18;\nb = a + 1;\n:list\n";
    CalcRun run = RunLimited(RLIMIT_AS, kMemoryLimit, lines, {"-i", "-q"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "quantora-calc: out of memory; the line is not kept\n");
    EXPECT_TRUE(run.out.starts_with("a = +5 \t\nb = +6 \t\na = 5;\n")) << run.out;
    EXPECT_EQ(run.out.find("x = d18"), std::string::npos) << run.out;
}

} // namespace
