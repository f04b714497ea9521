#pragma once

#include <string>

#include "lang/calc_settings.h"

// What the command line asks for.
struct CliOptions {
    enum class Action { Calculate, Help, Version, UsageError };

    Action action = Action::Calculate;
    CalcSettings settings;    // the window's option controls, as the options set them
    std::string inputPath;    // empty or "-": standard input
    std::string curvesDir;    // --curves: where the locus curves are written; empty: nowhere
    std::string usageError;   // set with Action::UsageError
    bool interactive = false; // -i: the calculator session, also when standard input is no terminal
    bool quiet = false;       // --quiet: the session starts without its banner
    bool locations = false;   // --locations: each diagnostic also as FILE:LINE:COL on stderr
};

// Reads the arguments after the program name.
CliOptions ParseCliOptions(int argc, const char* const* argv);

// The --help text.
std::string CliUsageText();
