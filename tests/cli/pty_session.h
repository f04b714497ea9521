/*
 * Starts a program on a pseudo-terminal and replays its output into a model of the screen, so that
 * a test can type keys and wait for what they bring about. Send writes the keys to the master
 * side; the waiting methods share ReadUntil, which drains the output into ScreenModel and then
 * tests a condition. The screen therefore advances only during a wait, not during Send. The parser
 * state outlives each Feed, so a control sequence may be split over two reads. The destructor
 * kills a child whose exit status was not collected.
 */
#pragma once

// Runs the real quantora-calc binary on a pseudo-terminal, types keys into it and reads back what
// a person would see: a small terminal of 80 columns that understands the control sequences line
// editing uses (cursor moves, erasing) and ignores colour.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The lines of a terminal that never scrolls anything away.
class ScreenModel {
public:
    static constexpr int kColumns = 80;

    void Feed(std::string_view bytes) {
        for (char c : bytes) {
            FeedByte(c);
        }
    }

    // Every line with its trailing blanks removed, joined by LF; empty lines at the end left out.
    std::string Text() const {
        std::vector<std::string> lines;
        for (const std::string& line : lines_) {
            lines.push_back(TrimRight(line));
        }
        while (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        // The last line gets its LF too, so a screen that ends with the prompt "> " gives text
        // ending in ">\n". A blank screen gives an empty string.
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    std::string CursorLine() const {
        // A cursor move down can leave row_ below the last stored line; such a row counts as
        // empty.
        return row_ < static_cast<int>(lines_.size()) ? TrimRight(lines_[row_]) : std::string();
    }

    static std::string TrimRight(std::string line) {
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        return line;
    }

private:
    // Adds lines until row_ exists. The reference it returns is valid only until lines_ is resized
    // again.
    std::string& Row() {
        while (static_cast<int>(lines_.size()) <= row_) {
            lines_.emplace_back();
        }
        return lines_[row_];
    }

    void Put(char c) {
        // The wrap is put off until the next character: after 80 characters column_ is 80 on the
        // same row, and a CR then still returns to the start of that row.
        if (column_ >= kColumns) {
            column_ = 0;
            ++row_;
        }
        std::string& line = Row();
        if (static_cast<int>(line.size()) <= column_) {
            line.resize(column_ + 1, ' ');
        }
        line[column_++] = c;
    }

    void FeedByte(char c) {
        // ESC [ begins a command with parameters, and ESC ( or ) takes one more byte, which is
        // dropped. With any other byte after ESC, the sequence ends there and shows nothing.
        if (state_ == State::Escape) {
            state_ = (c == '[')               ? State::Csi
                     : (c == '(' || c == ')') ? State::Charset
                                              : State::Text;
            params_.clear();
            return;
        }
        if (state_ == State::Charset) {
            state_ = State::Text;
            return;
        }
        if (state_ == State::Csi) {
            if ((c >= '0' && c <= '9') || c == ';' || c == '?') {
                params_ += c;
            } else {
                RunCsi(c);
                state_ = State::Text;
            }
            return;
        }
        switch (c) {
        case '\x1b':
            state_ = State::Escape;
            break;
        case '\r':
            column_ = 0;
            break;
        case '\n':
            // The column stays as it is, because the terminal sends a CR of its own before the LF.
            ++row_;
            Row();
            break;
        case '\b':
            column_ = column_ > 0 ? column_ - 1 : 0;
            break;
        case '\t':
            // Moves to the next multiple of 8 without writing: column 3 goes to 8, while 77 would
            // give 80 and is held at 79. Put fills the gap with blanks if a character follows.
            column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
            break;
        default:
            // The cast keeps bytes from 0x80 up, which are negative where char is signed. Each
            // byte takes one column.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
                Put(c);
            }
        }
    }

    // Gives the first number of the parameters, since atoi stops at a ';'. Missing, zero and
    // private '?' parameters give the fallback, so ESC[C and ESC[0C both move by one.
    int Param(int fallback) const {
        if (params_.empty() || params_[0] == '?') {
            return fallback;
        }
        int value = std::atoi(params_.c_str());
        return value > 0 ? value : fallback;
    }

    void RunCsi(char command) {
        std::string& line = Row();
        switch (command) {
        case 'A':
            row_ = std::max(0, row_ - Param(1));
            break;
        case 'B':
            row_ += Param(1);
            break;
        case 'C':
            column_ = std::min(kColumns - 1, column_ + Param(1));
            break;
        case 'D':
            column_ = std::max(0, column_ - Param(1));
            break;
        case 'K':
            if (static_cast<int>(line.size()) > column_) {
                line.resize(column_);
            }
            break;
        // Cuts the cursor's line first and drops the rows below it afterwards, as the resize may
        // invalidate the reference line.
        case 'J':
            if (static_cast<int>(line.size()) > column_) {
                line.resize(column_);
            }
            lines_.resize(row_ + 1);
            break;
        case 'P':
            if (static_cast<int>(line.size()) > column_) {
                line.erase(column_, Param(1));
            }
            break;
        case '@':
            if (static_cast<int>(line.size()) > column_) {
                line.insert(column_, Param(1), ' ');
            }
            break;
        default: // colours and modes
            break;
        }
    }

    enum class State { Text, Escape, Csi, Charset };
    State state_ = State::Text;
    std::string params_;
    std::vector<std::string> lines_;
    int row_ = 0;
    int column_ = 0;
};

class PtySession {
public:
    // Starts the program (quantora-calc unless given) with args in an environment of exactly env
    // (NAME=value entries).
    PtySession(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& program = QUANTORA_CALC_PATH) {
        winsize size{};
        size.ws_row = 24;
        // The program must see the same width as the model, or its own line breaks and cursor
        // moves would not fit the rows kept here.
        size.ws_col = ScreenModel::kColumns;
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            Exec(program, args, env);
        }
        if (master_ >= 0) {
            // DrainOutput reads until nothing is left; on a blocking descriptor its last read
            // would hang and no timeout could take effect.
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;
    ~PtySession() {
        // A collected child must not be signalled, since its pid may already belong to another
        // process. The waitpid after the kill leaves no zombie behind.
        if (pid_ > 0 && exitStatus_ == kRunning) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }

    bool Started() const { return pid_ > 0 && master_ >= 0; }

    void Send(std::string_view keys) {
        size_t sent = 0;
        while (sent < keys.size()) {
            ssize_t count = write(master_, keys.data() + sent, keys.size() - sent);
            // A write may take only part of the keys. A full buffer or an interrupting signal
            // leads to another try; other errors end the sending without a report.
            if (count > 0) {
                sent += static_cast<size_t>(count);
            } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
                return;
            }
        }
    }

    // Reads until the line of the cursor, trailing blanks removed, is `line`.
    bool WaitForCursorLine(const std::string& line, int timeoutMs = kTimeoutMs) {
        const std::string wanted = ScreenModel::TrimRight(line);
        return ReadUntil([&] { return screen_.CursorLine() == wanted; }, timeoutMs);
    }

    bool WaitForScreenHolding(const std::string& text, int timeoutMs = kTimeoutMs) {
        return ReadUntil([&] { return screen_.Text().find(text) != std::string::npos; }, timeoutMs);
    }

    // The exit status, or -1 when the program has not ended in time or not normally.
    int WaitForExit(int timeoutMs = kTimeoutMs) {
        // Reading goes on while waiting, so the child cannot get stuck writing into a full
        // terminal buffer.
        ReadUntil([&] { return Reap(); }, timeoutMs);
        return exitStatus_ >= 0 ? exitStatus_ : -1;
    }

    // Reads what arrives within the time, for a check that nothing more comes.
    void ReadFor(int ms) {
        ReadUntil([] { return false; }, ms);
    }

    std::string Screen() const { return screen_.Text(); }
    const std::string& Raw() const { return raw_; }

    static constexpr int kTimeoutMs = 15000;

private:
    // Differs from the exit statuses 0 to 255 and from -1, which Reap stores for a child ended by
    // a signal.
    static constexpr int kRunning = -2;

    [[noreturn]] static void Exec(std::string program, const std::vector<std::string>& args,
                                  const std::vector<std::string>& env) {
        // execve takes pointers to writable text, so the strings are copied first and the pointers
        // taken from the finished copies. Both lists must end with a null pointer.
        std::vector<std::string> argCopies = args;
        std::vector<std::string> envCopies = env;
        std::vector<char*> argv{program.data()};
        for (std::string& arg : argCopies) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : envCopies) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and stream buffers
        // inherited from the test process.
        _exit(127);
    }

    bool Reap() {
        // A child can be waited for only once, so later calls answer from the stored status.
        if (exitStatus_ != kRunning) {
            return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) {
            return false;
        }
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    // Drains and tests before it looks at the clock, so a condition that already holds succeeds at
    // once, and even a timeout of 0 gets one try.
    template <typename Done> bool ReadUntil(Done done, int timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            DrainOutput();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            pollfd ready{master_, POLLIN, 0};
            // Wakes on output, or after 20 ms, so that an exit without output and the deadline are
            // noticed as well.
            poll(&ready, 1, 20);
        }
    }

    void DrainOutput() {
        char chunk[4096];
        ssize_t count = 0;
        while ((count = read(master_, chunk, sizeof chunk)) > 0) {
            raw_.append(chunk, static_cast<size_t>(count));
            screen_.Feed(std::string_view(chunk, static_cast<size_t>(count)));
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int exitStatus_ = kRunning;
    std::string raw_;
    ScreenModel screen_;
};
