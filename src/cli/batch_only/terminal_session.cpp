// The calculator session of a build without a terminal (the WebAssembly build run under node):
// batch mode only, and -i says so instead of reading lines.
#include <cstdio>

#include "cli/terminal_session.h"

bool WantsSession(const CliOptions& options) {
    return options.interactive;
}

int RunTerminalSession(const CliOptions&) {
    std::fputs("quantora-calc: this build has no calculator session; give a FILE or -\n", stderr);
    return 2;
}
