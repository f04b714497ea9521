// The ":" commands of the calculator session.
#include <charconv>
#include <cstdio>

#include "cli/save_command_line.h"
#include "cli/session.h"
#include "engine/keyword_table.h"
#include "help/help_topics.h"
#include "lang/signature_rows.h"

namespace {

// The limits 2 and 53 are spelled out here and again in the message of Bits, so a change of
// kMinSystemBits or kMaxSystemBits needs both texts changed too.
constexpr const char kCommandsText[] =
    "Type sentences ending in \";\" to see their results; a sentence whose name is\n"
    "already used replaces the earlier one. Commands:\n"
    "  :help            this text\n"
    "  :help NAME       the parameters of keyword NAME and its help page\n"
    "  :bits [N]        system bits, 2 to 53 (without N: the current value)\n"
    "  :precision [P]   digits after the decimal point, 0 or more\n"
    "  :sign [on|off]   write positive numbers with an explicit \"+\"\n"
    "  :list            the worksheet's formula text\n"
    "  :results         the results of the whole worksheet\n"
    "  :clear           empty the worksheet\n"
    "  :load FILE       add the sentences of a formula file\n"
    "  :save FILE       write the worksheet as a formula file\n"
    "  :quit            end the session (as does Ctrl-D)\n"
    "Tab completes keywords, names and commands; Ctrl-C stops a calculation\n"
    "or clears the line.\n"
    "The manual: man quantora-calc, and the page \"The command line\" of the help file\n"
    "Quantora.chm.\n";

// Both views point into the line given to SplitCommand and are valid only as long as that line is.
struct CommandWords {
    std::string_view command;
    std::string_view argument;
};

std::string_view TrimmedWords(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // Needs no check for npos: a character that is not blank was found above, so there is a last
    // one as well.
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// ":name rest" with the ":" dropped
CommandWords SplitCommand(std::string_view line) {
    std::string_view words = TrimmedWords(line);
    // Relies on the caller for a line with a ":" as its first character that is not blank, which
    // EnterLine checks; on an empty view this call would be undefined.
    words.remove_prefix(1);
    size_t blank = words.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return {words, {}};
    }
    // Only the first run of blanks separates: "  :load  my file.txt " gives "load" and "my
    // file.txt", so a path with spaces needs no quotes. With ": bits" the command is empty and
    // RunCommand reports it as unknown.
    return {words.substr(0, blank), TrimmedWords(words.substr(blank))};
}

bool ParseWhole(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // reads 12 but is refused. A leading "+" or a number too large for int is refused as well.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string KeywordHelp(const KeywordEntry& entry) {
    std::string text;
    for (const HintRow& row : BuildSignatureRows(entry)) {
        text += row.Text() + "\n";
    }
    // A keyword without signature rows still gets a first line, made of its name and group.
    if (text.empty()) {
        text = std::string(entry.name) + ": " + KeywordGroupLabel(entry.group) + "\n";
    }
    return text + "help page: " + HelpPageForTopic(entry.helpTopic) + " in Quantora.chm\n";
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close is part of the write, since buffered bytes may reach the disk only then.
    if (file != nullptr && std::fclose(file) != 0) {
        written = false;
    }
    return written;
}

} // namespace

const std::vector<std::string>& CSession::CommandNames() {
    // Built once, on the first call, so the returned reference stays valid. The words repeat those
    // RunCommand compares with: a new command has to be added in both places.
    static const std::vector<std::string> names = {"bits",      "clear", "help",    "list", "load",
                                                   "precision", "quit",  "results", "save", "sign"};
    return names;
}

// Command words must match exactly, in lower case and unabbreviated. An argument after :quit,
// :list, :results or :clear is ignored.
SessionReply CSession::RunCommand(std::string_view line, CalcProgress* progress) {
    const CommandWords words = SplitCommand(line);
    const std::string_view command = words.command;
    if (command == "quit") {
        // The one reply in these commands that ends the session; the others leave quit false.
        return {{}, true};
    } else if (command == "help") {
        return Help(words.argument);
    } else if (command == "bits") {
        return Bits(words.argument);
    } else if (command == "precision") {
        return Precision(words.argument);
    } else if (command == "sign") {
        return Sign(words.argument);
    } else if (command == "list") {
        return {worksheet_.FormulaText()};
    } else if (command == "results") {
        return Results(progress);
    } else if (command == "clear") {
        worksheet_.Clear();
        return {screen_.Dim("the worksheet is empty")};
    } else if (command == "load") {
        return Load(std::string(words.argument), progress);
    } else if (command == "save") {
        return Save(std::string(words.argument));
    }
    return Failure("unknown command ':" + std::string(command) + "'; :help lists the commands");
}

SessionReply CSession::Help(std::string_view argument) const {
    if (argument.empty()) {
        return {kCommandsText};
    }
    // The whole argument is looked up as one name, so two words are not searched separately.
    const KeywordEntry* entry = g_keywordTable.Find(argument);
    if (entry == nullptr) {
        return Failure("no keyword is named '" + std::string(argument) + "'");
    }
    return {KeywordHelp(*entry)};
}

SessionReply CSession::Bits(std::string_view argument) {
    // A reference, so the new value goes into the worksheet's own settings, the ones Save reads
    // for its command line. Precision and Sign work the same way.
    CalcSettings& settings = worksheet_.Settings();
    int bits = 0;
    if (!argument.empty()) {
        // The checks come before the assignment, so a refused value leaves the setting as it was.
        if (!ParseWhole(argument, bits) || bits < kMinSystemBits || bits > kMaxSystemBits) {
            return Failure(":bits takes a whole number from 2 to 53, not '" +
                           std::string(argument) + "'");
        }
        // The setting is an index that counts from the smallest size: with a minimum of 2, ":bits
        // 32" stores 30.
        settings.systemBitsIndex = bits - kMinSystemBits;
    }
    // Also the answer to ":bits" alone. The number is read back from the settings, so it shows
    // what is in force and not what was typed.
    return {screen_.Dim("system bits: " + std::to_string(settings.SystemBits()))};
}

SessionReply CSession::Precision(std::string_view argument) {
    CalcSettings& settings = worksheet_.Settings();
    int precision = 0;
    if (!argument.empty()) {
        // The only upper bound is the range of int, which ParseWhole enforces.
        if (!ParseWhole(argument, precision) || precision < 0) {
            return Failure(":precision takes a whole number of 0 or more, not '" +
                           std::string(argument) + "'");
        }
        settings.floatPrecision = precision;
    }
    return {screen_.Dim("precision: " + std::to_string(settings.floatPrecision))};
}

SessionReply CSession::Sign(std::string_view argument) {
    CalcSettings& settings = worksheet_.Settings();
    // An empty argument passes both branches and just shows the current state.
    if (argument == "on" || argument == "off") {
        settings.showSign = argument == "on";
    } else if (!argument.empty()) {
        return Failure(":sign takes on or off, not '" + std::string(argument) + "'");
    }
    return {screen_.Dim(std::string("sign: ") + (settings.showSign ? "on" : "off"))};
}

SessionReply CSession::Results(CalcProgress* progress) {
    CalculationOutput output;
    // Any status other than Calculated is answered with this one message.
    if (worksheet_.Results(output, progress) != CalculationStatus::Calculated) {
        return {screen_.Dim("the worksheet is empty")};
    }
    return {screen_.Result(output)};
}

SessionReply CSession::Save(const std::string& path) const {
    if (path.empty()) {
        return Failure(":save needs the path of a formula file");
    }
    // Checked before the file is opened, because opening with "wb" empties an existing file:
    // saving an empty worksheet leaves the old file alone.
    if (worksheet_.Empty()) {
        return Failure("the worksheet is empty; nothing was saved");
    }
    if (!WriteWholeFile(path, worksheet_.FormulaText())) {
        return Failure("cannot write '" + path + "'");
    }
    // The command line carries the settings as they are at this moment; a later :bits or
    // :precision is not reflected in it. The path appears as it was typed, so a relative one holds
    // for the session's working folder.
    return {
        screen_.Plain("saved; calculate it with: " + SaveCommandLine(worksheet_.Settings(), path))};
}
