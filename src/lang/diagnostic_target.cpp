/*
 * Finds the line or sentence a diagnostic speaks of by reading its text from left to right. Quoted
 * parts are jumped over, and each word is compared with a small table. A table word counts only
 * when a number follows it, and the first such pair ends the search.
 */
#include "lang/diagnostic_target.h"

#include "lang/char_class.h"

namespace {

struct TargetWord {
    std::string_view word;
    DiagnosticTarget::Kind kind;
};

constexpr TargetWord kTargetWords[] = {
    {"line", DiagnosticTarget::Kind::Line},          {"sentence", DiagnosticTarget::Kind::Sentence},
    {"sentences", DiagnosticTarget::Kind::Sentence}, {"define", DiagnosticTarget::Kind::Sentence},
    {"formula", DiagnosticTarget::Kind::Sentence},
};

// The number after the blanks at `from` ("sentence  3:" pads it); 0 when none stands there.
int32_t NumberAt(std::string_view text, std::size_t from) {
    std::size_t p = from;
    while (p < text.size() && text[p] == ' ')
        ++p;
    // At least one blank must part word and number, so "line:3" gives 0.
    if (p == from)
        return 0;
    int64_t number = 0;
    // Stopping once the value reaches INT32_MAX keeps the 64-bit sum from overflowing on a long
    // digit run; 2147483648 ends above the limit and gives 0.
    for (; p < text.size() && IsDigit(text[p]) && number < INT32_MAX; ++p)
        number = number * 10 + (text[p] - '0');
    return number <= INT32_MAX ? static_cast<int32_t>(number) : 0;
}

// The target named by the word [begin, end) of the text, if it is one of the target words.
DiagnosticTarget TargetOfWord(std::string_view text, std::size_t begin, std::size_t end) {
    const std::string_view word = text.substr(begin, end - begin);
    for (const TargetWord& target : kTargetWords) {
        if (word == target.word) {
            const int32_t number = NumberAt(text, end);
            // Without a number the search goes on: in "the sentences are longer than ... reached
            // in sentence 4" the first word is passed over and the result is sentence 4.
            if (number > 0)
                return {target.kind, number};
        }
    }
    return {};
}

} // namespace

DiagnosticTarget FindDiagnosticTarget(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] == '"') {
            const std::size_t close = text.find('"', p + 1);
            // After an unclosed quote the rest may be the user's text, so nothing in it is read.
            if (close == std::string_view::npos)
                break;
            p = close + 1;
        } else if (IsLetter(text[p])) {
            const std::size_t begin = p;
            while (p < text.size() && IsWordChar(text[p]))
                ++p;
            const DiagnosticTarget target = TargetOfWord(text, begin, p);
            if (target.kind != DiagnosticTarget::Kind::None)
                return target;
        } else {
            ++p;
        }
    }
    return {};
}
