/*
 * Builds a shell command from calculation settings and a path. SaveCommandLine adds the options
 * one by one and passes the path through ShellWord, which quotes it unless each character is in a
 * short list of plain ones.
 */
#include "cli/save_command_line.h"

#include <string_view>

namespace {

bool IsShellSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_./+-=:,@%").find(c) != std::string_view::npos;
}

std::string ShellWord(const std::string& word) {
    // An empty word has to be quoted as '' or the shell would drop it.
    bool safe = !word.empty();
    for (char c : word) {
        safe = safe && IsShellSafe(c);
    }
    if (safe) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        // No escape works inside single quotes, so a quote closes the string, stands escaped, and
        // reopens it: a'b becomes 'a'\''b'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

std::string SaveCommandLine(const CalcSettings& settings, const std::string& path) {
    const CalcSettings defaults;
    std::string line = "quantora-calc";
    if (settings.systemBitsIndex != defaults.systemBitsIndex) {
        line += " --bits " + std::to_string(settings.SystemBits());
    }
    if (settings.floatPrecision != defaults.floatPrecision) {
        line += " --precision " + std::to_string(settings.floatPrecision);
    }
    // The flags from here on are written by their value alone, without a look at the defaults.
    if (!settings.showSign) {
        line += " --no-sign";
    }
    if (settings.positionLine) {
        line += " --position-line";
    }
    if (settings.formulaBreak) {
        line += " --formula-break";
    }
    if (!settings.breakText) {
        line += " --no-break-text";
    }
    // a path that starts with "-" would read as an option
    return line + " " + (path.starts_with("-") ? "./" + ShellWord(path) : ShellWord(path));
}
