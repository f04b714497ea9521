// quantora-calc under the limits of its process: a file size limit and a memory limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "run_calc.h"

namespace {

// Runs quantora-calc on input with one resource limit set in the child process.
CalcRun RunLimited(int resource, rlim_t limit, const std::string& input) {
    TempFile in(input);
    TempFile out;
    TempFile err;
    pid_t pid = fork();
    if (pid == 0) {
        int inFd = open(in.Path().c_str(), O_RDONLY);
        int outFd = open(out.Path().c_str(), O_WRONLY | O_TRUNC);
        int errFd = open(err.Path().c_str(), O_WRONLY | O_TRUNC);
        if (inFd < 0 || outFd < 0 || errFd < 0)
            _exit(127);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        signal(SIGXFSZ, SIG_DFL);
        rlimit bound{limit, limit};
        if (setrlimit(resource, &bound) != 0)
            _exit(126);
        execl(QUANTORA_CALC_PATH, QUANTORA_CALC_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    CalcRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadWholeFile(out.Path());
    run.err = ReadWholeFile(err.Path());
    return run;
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

TEST(CalcCliLimits, ExhaustedMemoryEndsWithAMessageAndStatusTwo) {
#ifdef QUANTORA_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // 2^18 terms after the defines are expanded: far more memory than the limit leaves
    std::string formulas = "define: d0 = 1;\n";
    for (int i = 1; i <= 18; ++i)
        formulas += "define: d" + std::to_string(i) + " = d" + std::to_string(i - 1) + "+d" +
                    std::to_string(i - 1) + ";\n";
    formulas += "x = d18;\n";
    CalcRun run = RunLimited(RLIMIT_AS, rlim_t{100} << 20, formulas);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "quantora-calc: out of memory\n");
    EXPECT_EQ(run.out, "");
}

} // namespace
