/*
 * Turns the command line into a CliOptions value and holds the usage text. ParseCliOptions runs
 * one ArgumentReader over the arguments; it sends each to the input path or to an option, and
 * options go on to a value reader or a flag. Problems are not thrown or printed: Fail stores a
 * message and sets the action to UsageError. As reading goes on only while the action is
 * Calculate, the first error, help or version request decides the result.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <string_view>

namespace {

// Accepts the text only if the number uses up all of it: "32" passes, while "32x", " 32" and "+32"
// fail, as does a number too large for int. A minus sign is allowed, so callers check the range
// themselves.
bool ParseWhole(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

class ArgumentReader {
public:
    ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    void Read(CliOptions& options) {
        bool optionsEnded = false;
        // Starts at 1 to pass over the program name. The index is a member because ReadValueOption
        // moves it on when a value stands in its own argument.
        for (index_ = 1; index_ < argc_ && options.action == CliOptions::Action::Calculate;
             ++index_) {
            std::string_view argument = argv_[index_];
            // A lone "-" is an input path, not an option. After "--" everything is a path, even
            // "--bits" or a second "--".
            if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
                ReadInputPath(argument, options);
            } else if (argument == "--") {
                optionsEnded = true;
            } else {
                ReadOption(argument, options);
            }
        }
        // Waits until all arguments are read, since -i and the path may come in either order.
        CheckSessionInput(options);
    }

private:
    void ReadInputPath(std::string_view argument, CliOptions& options) {
        if (haveInput_) {
            Fail(options, "more than one input file given");
            return;
        }
        // A separate flag records that a path was given, so an empty argument or "-" counts as the
        // one allowed input too.
        haveInput_ = true;
        options.inputPath = argument;
    }

    // "--name=value" or "--name"
    struct OptionWord {
        // Both views point into the argument text and copy nothing.
        std::string_view name;
        std::string_view value;
        bool hasValue = false;
    };

    static OptionWord SplitInlineValue(std::string_view argument) {
        // Splits at the first "=", so "--curves=a=b" gives the value "a=b". Single-dash words stay
        // whole, and "-i=1" ends as an unknown option.
        size_t equals = argument.find('=');
        if (!argument.starts_with("--") || equals == std::string_view::npos) {
            return {argument, {}, false};
        }
        return {argument.substr(0, equals), argument.substr(equals + 1), true};
    }

    void ReadOption(std::string_view argument, CliOptions& options) {
        OptionWord word = SplitInlineValue(argument);
        if (word.name == "--bits" || word.name == "--precision" || word.name == "--curves") {
            ReadValueOption(word, options);
        } else if (word.hasValue) {
            Fail(options, "option '" + std::string(word.name) + "' takes no value");
        } else if (!ReadFlag(word.name, options)) {
            Fail(options, "unknown option '" + std::string(argument) + "'");
        }
    }

    void ReadValueOption(OptionWord word, CliOptions& options) {
        if (!word.hasValue) {
            if (index_ + 1 >= argc_) {
                Fail(options, "option '" + std::string(word.name) + "' needs a value");
                return;
            }
            // Takes the next argument whatever it looks like: "--precision -1" hands "-1" to
            // ReadPrecision, which rejects it, and the loop in Read then continues after it.
            word.value = argv_[++index_];
        }
        if (word.name == "--bits") {
            ReadBits(word.value, options);
        } else if (word.name == "--curves") {
            ReadCurvesDir(word.value, options);
        } else {
            ReadPrecision(word.value, options);
        }
    }

    // Returns false for a name it doesn't know and leaves the message to the caller. Flags apply
    // in order, so "--sign --no-sign" ends without the sign.
    static bool ReadFlag(std::string_view name, CliOptions& options) {
        CalcSettings& settings = options.settings;
        if (name == "--help" || name == "-h") {
            options.action = CliOptions::Action::Help;
        } else if (name == "--version") {
            options.action = CliOptions::Action::Version;
        } else if (name == "--sign") {
            settings.showSign = true;
        } else if (name == "--no-sign") {
            settings.showSign = false;
        } else if (name == "--position-line") {
            settings.positionLine = true;
        } else if (name == "--formula-break") {
            settings.formulaBreak = true;
        } else if (name == "--no-break-text") {
            settings.breakText = false;
        } else if (name == "--interactive" || name == "-i") {
            options.interactive = true;
        } else if (name == "--quiet" || name == "-q") {
            options.quiet = true;
        } else if (name == "--locations") {
            options.locations = true;
        } else {
            return false;
        }
        return true;
    }

    void ReadBits(std::string_view value, CliOptions& options) {
        int bits = 0;
        // The range in the message is written out by hand, here and in the usage text, and has to
        // follow kMinSystemBits and kMaxSystemBits.
        if (!ParseWhole(value, bits) || bits < kMinSystemBits || bits > kMaxSystemBits) {
            Fail(options,
                 "--bits must be a whole number from 2 to 53, not '" + std::string(value) + "'");
            return;
        }
        // Stored as an offset from the smallest size: with the lower bound of 2, "--bits 32" gives
        // index 30.
        options.settings.systemBitsIndex = bits - kMinSystemBits;
    }

    void ReadPrecision(std::string_view value, CliOptions& options) {
        int precision = 0;
        // Only negative numbers are refused; there is no upper limit here, and a value such as 40
        // is stored unchanged.
        if (!ParseWhole(value, precision) || precision < 0) {
            Fail(options, "--precision must be a whole number of 0 or more, not '" +
                              std::string(value) + "'");
            return;
        }
        options.settings.floatPrecision = precision;
    }

    void ReadCurvesDir(std::string_view value, CliOptions& options) {
        // Reached by "--curves=" or by an empty argument after "--curves".
        if (value.empty()) {
            Fail(options, "--curves needs a folder");
            return;
        }
        options.curvesDir = value;
    }

    // the session reads its lines from the terminal, so it cannot load standard input as well
    static void CheckSessionInput(CliOptions& options) {
        // Testing the action first keeps an earlier error message, or a help or version request,
        // from being replaced.
        if (options.action == CliOptions::Action::Calculate && options.interactive &&
            options.inputPath == "-") {
            Fail(options, "--interactive loads a FILE, not standard input");
        }
    }

    // Changing the action is what stops the loop in Read, so callers only need to return after
    // this.
    static void Fail(CliOptions& options, std::string message) {
        options.action = CliOptions::Action::UsageError;
        options.usageError = std::move(message);
    }

    int argc_;
    const char* const* argv_;
    int index_ = 1;
    bool haveInput_ = false;
};

} // namespace

// The reader lives for this one call; with no arguments the result keeps the defaults of
// CliOptions.
CliOptions ParseCliOptions(int argc, const char* const* argv) {
    CliOptions options;
    ArgumentReader(argc, argv).Read(options);
    return options;
}

// The defaults and limits quoted here are plain text, so a change to an option or its default
// needs a matching edit.
std::string CliUsageText() {
    return "Usage: quantora-calc [OPTION]... [FILE | -]\n"
           "       quantora-calc [OPTION]... -i [FILE]\n"
           "Calculate the formula text of FILE, or of standard input when FILE is absent or '-',\n"
           "and write the result text as the Quantora output pane shows it.\n"
           "\n"
           "Without FILE, when standard input is a terminal, start a calculator session instead:\n"
           "each line adds its sentences to a worksheet and shows their results at once; a\n"
           "sentence whose name is already used replaces the earlier one; commands begin with\n"
           "':' (type :help). The session edits lines with libedit, keeps its history in\n"
           "$XDG_STATE_HOME/quantora/history, completes keywords and names with Tab, stops a\n"
           "calculation with Ctrl-C and ends with Ctrl-D.\n"
           "\n"
           "Options:\n"
           "  -i, --interactive start the session, with FILE's sentences loaded when given\n"
           "  -q, --quiet       start the session without its banner\n"
           "  --bits N          system bits, the word size of bases and bit functions, 2 to 53\n"
           "                    (default 32)\n"
           "  --precision P     digits after the decimal point (default 2; above 32 counts as 32)\n"
           "  --sign            write numbers with an explicit \"+\" (default)\n"
           "  --no-sign         write positive numbers without a sign\n"
           "  --position-line   write the position ruler above the result\n"
           "  --formula-break   an empty line after each calculated sentence\n"
           "  --no-break-text   no empty line before each text sentence\n"
           "  --curves DIR      after calculating, write each locus curve as DIR/<n>-<kind>.csv\n"
           "                    (n from 1, kind xy, polar or param): a line x,y,pen_up, then one\n"
           "                    line per plotted point; DIR is created when it does not exist\n"
           "  --locations       also write each diagnostic to standard error as\n"
           "                    FILE:LINE:COL: TEXT (FILE '-' for standard input; LINE and\n"
           "                    COL 1-based, COL in bytes, where the diagnostic's sentence\n"
           "                    starts); standard output is unchanged\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "Exit status: 0 calculated without a diagnostic, 1 the result holds a diagnostic,\n"
           "2 usage error, unreadable file or empty formula text. A session ends with 0.\n"
           "\n"
           "The manual page: man quantora-calc.\n";
}
