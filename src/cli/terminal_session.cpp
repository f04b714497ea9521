// The terminal side of the calculator session: line editing and history through libedit, Tab
// completion, Ctrl-C and colour. What the lines do is CSession's business.
#include "cli/terminal_session.h"

#include <histedit.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

#include "cli/history_file.h"
#include "cli/read_input.h"
#include "cli/session.h"
#include "cli/word_completion.h"
#include "version.h"

namespace {

constexpr int kExitClean = 0;
constexpr int kExitFailure = 2;
constexpr int kChoiceColumns = 4;

volatile sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

// Ctrl-C during a calculation asks it to stop; at the prompt the editor reads Ctrl-C as a key.
class CInterruptStop : public CalcProgress {
public:
    void Step() override {}
    bool StopRequested() override { return g_interrupted != 0; }
};

bool ColourWanted() {
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(STDOUT_FILENO) != 0 && (noColour == nullptr || *noColour == '\0');
}

void Show(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Saves each line typed; the first failure is reported, the later ones are not.
class CHistoryKeeper {
public:
    CHistoryKeeper() : file_(DefaultHistoryPath()) {
        std::string failure;
        if (!file_.Path().empty() && !file_.Load(failure)) {
            Report(failure);
        }
    }

    const CHistoryFile& File() const { return file_; }

    void Add(const std::string& line) {
        std::string failure;
        if (!file_.Path().empty() && !file_.Add(line, failure)) {
            Report(failure);
        }
    }

private:
    void Report(const std::string& failure) {
        if (!reported_) {
            std::fprintf(stderr, "quantora-calc: %s\n", failure.c_str());
            reported_ = true;
        }
    }

    CHistoryFile file_;
    bool reported_ = false;
};

// Everything the editor's callbacks reach through its client data.
struct CTerminal {
    CSession* session = nullptr;
    bool lineCleared = false; // Ctrl-C at the prompt
};

CTerminal& TerminalOf(EditLine* editor) {
    void* data = nullptr;
    el_get(editor, EL_CLIENTDATA, &data);
    return *static_cast<CTerminal*>(data);
}

char* Prompt(EditLine* editor) {
    static char primary[] = "> ";
    static char continuation[] = ".. ";
    return TerminalOf(editor).session->Continuing() ? continuation : primary;
}

std::string ChoicesText(const std::vector<std::string>& choices) {
    size_t width = 0;
    for (const std::string& choice : choices) {
        width = std::max(width, choice.size());
    }
    std::string text = "\n";
    for (size_t i = 0; i < choices.size(); ++i) {
        bool lineEnd = (i + 1) % kChoiceColumns == 0 || i + 1 == choices.size();
        text += choices[i];
        text += lineEnd ? std::string("\n") : std::string(width + 2 - choices[i].size(), ' ');
    }
    return text;
}

unsigned char CompleteKey(EditLine* editor, int) {
    const LineInfo* line = el_line(editor);
    const std::string text(line->buffer, line->lastchar);
    const int caret = static_cast<int>(line->cursor - line->buffer);
    WordCompletion completion =
        CompleteWord(text, caret, TerminalOf(editor).session->Names(), CSession::CommandNames());
    if (!completion.text.empty()) {
        el_cursor(editor, completion.word.end - caret);
        el_deletestr(editor, completion.word.end - completion.word.begin);
        el_insertstr(editor, completion.text.c_str());
        return CC_REFRESH;
    }
    if (!completion.choices.empty()) {
        Show(ChoicesText(completion.choices));
        return CC_REDISPLAY;
    }
    return CC_REFRESH_BEEP;
}

unsigned char InterruptKey(EditLine* editor, int) {
    TerminalOf(editor).lineCleared = true;
    Show("^C\n");
    return CC_NEWLINE;
}

// The terminal does not read Ctrl-Z as a signal while the editor has it, so the key stops the
// program itself; the editor puts the terminal back before the stop and takes it again after.
unsigned char SuspendKey(EditLine*, int) {
    kill(0, SIGTSTP);
    return CC_REDISPLAY;
}

class CLineEditor {
public:
    CLineEditor(CTerminal& terminal, const CHistoryFile& history)
        : editor_(el_init("quantora-calc", stdin, stdout, stderr)), history_(history_init()) {
        HistEvent event;
        ::history(history_, &event, H_SETSIZE, static_cast<int>(CHistoryFile::kMaxLines));
        for (const std::string& line : history.Lines()) {
            ::history(history_, &event, H_ENTER, line.c_str());
        }
        el_set(editor_, EL_CLIENTDATA, &terminal);
        el_set(editor_, EL_EDITOR, "emacs");
        el_set(editor_, EL_PROMPT, Prompt);
        el_set(editor_, EL_HIST, ::history, history_);
        // the editor follows the window's size and puts the terminal back before a signal ends
        // the program
        el_set(editor_, EL_SIGNAL, 1);
        // Ctrl-C reaches the editor as a key, so that it can clear the line. Between lines (while
        // a calculation runs) the terminal neither echoes nor gathers lines, so that keys typed
        // ahead reach the editor once, as they were typed, Ctrl-D included.
        el_set(editor_, EL_SETTY, "-d", "-isig", nullptr);
        el_set(editor_, EL_SETTY, "-x", "-echo", "-icanon", nullptr);
        // the wide form keeps these texts as they are; the narrow one copies them and never frees
        el_wset(editor_, EL_ADDFN, L"quantora-complete", L"complete a keyword or name",
                CompleteKey);
        el_wset(editor_, EL_ADDFN, L"quantora-interrupt", L"clear the line", InterruptKey);
        el_set(editor_, EL_BIND, "^I", "quantora-complete", nullptr);
        el_wset(editor_, EL_ADDFN, L"quantora-suspend", L"stop the program", SuspendKey);
        el_set(editor_, EL_BIND, "^C", "quantora-interrupt", nullptr);
        el_set(editor_, EL_BIND, "^Z", "quantora-suspend", nullptr);
        el_set(editor_, EL_BIND, "^R", "em-inc-search-prev", nullptr);
        el_source(editor_, nullptr);
    }
    CLineEditor(const CLineEditor&) = delete;
    CLineEditor& operator=(const CLineEditor&) = delete;
    ~CLineEditor() {
        el_end(editor_);
        history_end(history_);
    }

    // The next line without its LF; false at the end of input. A line cleared with Ctrl-C comes
    // back as it stood, with lineCleared set.
    bool Read(std::string& line, const CTerminal& terminal) {
        HoldKeysForTheEditor();
        int count = 0;
        const char* read = el_gets(editor_, &count);
        if (read == nullptr || count <= 0) {
            line.clear();
            return terminal.lineCleared;
        }
        line.assign(read, static_cast<size_t>(count));
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        return true;
    }

    void Remember(const std::string& line) {
        HistEvent event;
        if (line.find_first_not_of(" \t") != std::string::npos) {
            ::history(history_, &event, H_ENTER, line.c_str());
        }
    }

private:
    // The editor shows its prompt before it takes over the terminal; keys typed in between must
    // wait for it as they are, not be echoed or read as a signal by the terminal.
    static void HoldKeysForTheEditor() {
        termios mode{};
        if (tcgetattr(STDIN_FILENO, &mode) != 0) {
            return;
        }
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG);
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }

    EditLine* editor_;
    History* history_;
};

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

// Gives what `enter` replies. When memory runs out on the way, the session says so and goes on
// without the sentences of that line: the worksheet keeps those typed before.
template <typename Enter> SessionReply Guarded(Enter enter) {
    try {
        return enter();
    } catch (const std::bad_alloc&) {
        std::fputs("quantora-calc: out of memory; the line is not kept\n", stderr);
        return {};
    }
}

// Runs one line with the stop request cleared; shows what it gives.
bool Answer(CSession& session, const std::string& line, CInterruptStop& stop) {
    g_interrupted = 0;
    SessionReply reply = Guarded([&] { return session.EnterLine(line, &stop); });
    if (g_interrupted != 0) {
        Show("^C\n");
        g_interrupted = 0;
    }
    Show(reply.text);
    return !reply.quit;
}

int EditedSession(CSession& session) {
    CTerminal terminal{&session};
    CHistoryKeeper history;
    CLineEditor editor(terminal, history.File());
    CInterruptStop stop;
    std::string line;
    while (editor.Read(line, terminal)) {
        if (terminal.lineCleared) {
            terminal.lineCleared = false;
            session.DropPendingLines();
            continue;
        }
        editor.Remember(line);
        history.Add(line);
        if (!Answer(session, line, stop)) {
            return kExitClean;
        }
    }
    Show("\n");
    return kExitClean;
}

// Lines from a pipe or a file: no editing, no prompt, no history.
int PlainSession(CSession& session) {
    CInterruptStop stop;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!Answer(session, line, stop)) {
            break;
        }
    }
    return kExitClean;
}

} // namespace

bool WantsSession(const CliOptions& options) {
    return options.interactive || (options.inputPath.empty() && isatty(STDIN_FILENO) != 0);
}

int RunTerminalSession(const CliOptions& options) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    CSession session(options.settings, ColourWanted());
    InstallInterruptHandler();
    if (!options.quiet) {
        Show(std::string("quantora-calc ") + QuantoraVersion() +
             ". Type :help for help, Ctrl-D to quit.\n");
    }
    if (!options.inputPath.empty()) {
        std::string text;
        std::string failure;
        if (!ReadWholeInput(options.inputPath, text, failure)) {
            std::fprintf(stderr, "quantora-calc: %s\n", failure.c_str());
            return kExitFailure;
        }
        CInterruptStop stop;
        Show(Guarded([&] { return session.AddText(text, &stop); }).text);
        g_interrupted = 0;
    }
    return terminal ? EditedSession(session) : PlainSession(session);
}
