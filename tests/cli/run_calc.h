/*
 * Runs a child process with its three standard streams redirected to temporary files, then returns
 * what it left in them. Files instead of pipes mean that neither side can block on a full buffer,
 * however long the texts are. RunCalc waits for the child before it reads the output files, and
 * the TempFile objects delete them when it returns.
 */
#pragma once

// Runs the real quantora-calc binary with arguments and a standard input text, and captures its
// standard output, standard error and exit status.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct CalcRun {
    int exitStatus = -1; // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class TempFile {
public:
    explicit TempFile(const std::string& contents = {}) {
        char pattern[] = "/tmp/quantora_cli_XXXXXX";
        int fd = mkstemp(pattern);
        // mkstemp writes the chosen name into pattern, so the path can be copied only after the
        // call.
        path_ = pattern;
        if (fd >= 0) {
            size_t written = 0;
            while (written < contents.size()) {
                ssize_t n = write(fd, contents.data() + written, contents.size() - written);
                if (n <= 0) {
                    break;
                }
                written += static_cast<size_t>(n);
            }
            close(fd);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { unlink(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// inChild, when given, runs in the child process just before the program starts (to set a
// resource limit, say).
inline CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input = {},
                       const std::function<void()>& inChild = {}) {
    TempFile in(input);
    TempFile out;
    TempFile err;
    pid_t pid = fork();
    if (pid == 0) {
        // Opening the file anew starts the reading at its beginning.
        int inFd = open(in.Path().c_str(), O_RDONLY);
        int outFd = open(out.Path().c_str(), O_WRONLY | O_TRUNC);
        int errFd = open(err.Path().c_str(), O_WRONLY | O_TRUNC);
        if (inFd < 0 || outFd < 0 || errFd < 0) {
            _exit(127);
        }
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // Runs after the redirection, so a limit set here does not hinder opening the files but
        // does apply to what the program writes to them.
        if (inChild) {
            inChild();
        }
        std::vector<char*> argv;
        std::string program = QUANTORA_CALC_PATH;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed; the caller then sees exit status 127.
        _exit(127);
    }
    CalcRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.out = ReadWholeFile(out.Path());
    run.err = ReadWholeFile(err.Path());
    return run;
}
