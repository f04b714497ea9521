#pragma once

#include "cli/cli_options.h"

// Whether the options ask for the calculator session: -i, or no FILE while standard input is a
// terminal.
bool WantsSession(const CliOptions& options);

// Runs the calculator session at the terminal until Ctrl-D or :quit; returns the exit status.
int RunTerminalSession(const CliOptions& options);
