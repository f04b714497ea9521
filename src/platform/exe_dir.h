#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder that holds the running executable, where the program finds the files it ships with
// (the settings and store files, the bitmaps, the help file). It has no trailing "/", and it is
// the empty text when the executable's path cannot be read.
std::string ExecutableDir();

// The path of `relativePath` inside ExecutableDir, or the empty text when that folder is unknown.
std::string BelowExecutable(std::string_view relativePath);

// Makes ExecutableDir answer `dir` instead of reading /proc/self/exe, so that tests can point the
// program at a folder of their own; std::nullopt goes back to the real folder.
void OverrideExecutableDir(std::optional<std::string> dir);
