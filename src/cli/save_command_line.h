#pragma once

#include <string>

#include "lang/calc_settings.h"

// The quantora-calc command line that calculates the formula file at path with these settings:
// the options that differ from the defaults, then the path, quoted for a POSIX shell when needed.
std::string SaveCommandLine(const CalcSettings& settings, const std::string& path);
