/*
 * Turns a diagnostic's number and its arguments into the sentence the user reads. The enum value
 * indexes a table of patterns, so table and enum must keep the same order. The report function
 * copies the chosen pattern byte by byte, and each argument appends itself where a placeholder
 * stands. Its constant false result lets a check report and fail in one return statement.
 */
#include "lang/check_messages.h"

#include <array>

namespace {

// ORDER CheckMessage
constexpr std::array<std::string_view, static_cast<std::size_t>(CheckMessage::Count)> kTexts = {
    "C001-01: string in line %d is not matched properly.",
    "C001-02: header \"%s\" of sentence %d is unrecognized.",
    "C001-03: name \"%s\" is used in sentences %d and %d.",
    "C001-04: name \"%s\" of sentence %d is reserved keyword.",
    "C001-05: string in sentence %d is not matched properly.",
    "C001-06: define %d uses name \"%s\" of sub-define %d.",
    "C001-07: formula %d uses name \"%s\" of sub-formula %d.",
    "C001-08: brace in sentence %d is not matched properly.",
    "C001-09: define %d uses its own name \"%s\".",
    "C001-10: sentence %d is longer than %d bytes after defines are expanded.",
    "C001-11: the sentences are longer than %d bytes in all after defines are expanded, "
    "reached in sentence %d.",
    "C002-01: string can not be used out of string function in sentence %d.",
    "C002-02: the symbol \"%s\" is unrecognized in sentence %d.",
    "C002-03: \"%s\" is used incorrect in sentence %d.",
    "C002-04: decimal point around \"%s\" is incorrect in sentence %d.",
    "C002-05: symbol \"%s\" is incorrect in sentence %d.",
    "C002-06: the number \"%s\" is unrecognized in sentence %d.",
    "C002-09: operator \"%s\" is used incorrect in sentence %d.",
    "C002-10: operator \"%s\" is used incorrect in sentence %d.",
    "C002-11: operator \"|\" is used incorrect in sentence %d.",
};

} // namespace

void CheckArg::AppendTo(std::string& out) const {
    // The argument's own kind decides how it is written; the letter after "%" is not compared with
    // it, so callers must pass arguments in the pattern's order.
    if (isText_)
        out += text_;
    else
        out += std::to_string(number_);
}

// Count is no message: it would index one past the end of the table.
std::string_view CheckMessageText(CheckMessage message) {
    return kTexts[static_cast<std::size_t>(message)];
}

// Placeholders take the arguments in order; a placeholder without an argument stays as written.
bool ReportCheckError(CheckMessage message, std::initializer_list<CheckArg> args,
                      std::string& error) {
    const std::string_view pattern = CheckMessageText(message);
    std::string text;
    text.reserve(pattern.size() + 32);
    const CheckArg* next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length test keeps a "%" at the very end from reading past the pattern.
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 'd' || pattern[i + 1] == 's');
        if (placeholder && next != args.end()) {
            (next++)->AppendTo(text);
            // Steps over the letter; the loop's own increment then leaves the placeholder. Pasted
            // text is not scanned again, so a "%d" inside a user's name stays as it is.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    // Replaced only now, since an argument may view the old error text.
    error = std::move(text);
    return false;
}
