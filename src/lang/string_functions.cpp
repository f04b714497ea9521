#include "lang/string_functions.h"

#include "engine/diagnostics.h"
#include "engine/keyword_table.h"
#include "engine/numeric_text.h"
#include "lang/char_class.h"
#include "lang/sentence_list.h"

namespace {

constexpr ErrorCode kNoBracket{ErrorOrigin::StringFunction, 1};
constexpr ErrorCode kBadArgument{ErrorOrigin::StringFunction, 2};

// Position after the string that opens at `quote`, or the end of the text when it never closes.
std::size_t StringEnd(std::string_view text, std::size_t quote) {
    const std::size_t close = text.find('"', quote + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
}

// The ")" that closes the "(" at `open`, brackets inside strings not counted; npos when none.
std::size_t ClosingBracket(std::string_view text, std::size_t open) {
    int64_t depth = 0;
    std::size_t i = open;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i);
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return i;
        ++i;
    }
    return std::string_view::npos;
}

// The joined contents of the strings of an argument text made only of strings, "+", brackets
// and blanks; false for anything else or when it holds no string.
bool JoinArgument(std::string_view text, std::string& joined) {
    bool anyString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            joined.append(text, i + 1, close - i - 1);
            anyString = true;
            i = close + 1;
        } else if (c == '+' || c == '(' || c == ')' || c == ' ') {
            ++i;
        } else {
            return false;
        }
    }
    return anyString;
}

// The escape letters of strsumspecial and the byte each stands for; "s" is the double quote.
int SpecialByte(char letter) {
    switch (letter) {
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 's':
        return 34;
    case 't':
        return 9;
    case 'v':
        return 11;
    default:
        return -1;
    }
}

} // namespace

bool StringFunctionValue(std::string_view function, std::string_view argument, double& value) {
    value = 0;
    if (function == "strlen") {
        value = static_cast<double>(argument.size());
    } else if (function == "strsum") {
        for (char c : argument)
            value += static_cast<signed char>(c);
    } else {
        for (char c : argument) {
            const int special = SpecialByte(c);
            if (special < 0)
                return false;
            value += special;
        }
    }
    return true;
}

// A pass walks the body for the first call and replaces it by its number. The walk before the
// call's name is the same in every pass, and the number holds no string and ends with a digit,
// so the next pass goes on at the number: it continues the word run of the number's last digit.
bool ReplaceSentenceStringFunctions(CTextBuffer& body, int32_t sentenceIndex, std::string& error) {
    const std::string_view text = body.View();
    // Every string function's name begins so; most sentences call none.
    if (text.find("str") == std::string_view::npos)
        return true;
    std::string out;
    std::size_t copied = 0;
    std::size_t i = 0;
    bool inNumberRun = false;
    bool ok = true;
    while (ok && i < text.size()) {
        const char c = text[i];
        if (inNumberRun && IsWordChar(c)) {
            ++i;
            continue;
        }
        inNumberRun = false;
        if (c == '"') {
            i = StringEnd(text, i);
            continue;
        }
        if (!IsWordChar(c)) {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && IsWordChar(text[i]))
            ++i;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        if (!g_keywordTable.IsStringFunctionRange(name.data(), name.data() + name.size()))
            continue;
        // The excerpt of a diagnostic runs from the name to the end of the body as it stands.
        auto fail = [&](ErrorCode code) {
            out.append(text, copied, std::string_view::npos);
            ok = ReportQuotedError(code, sentenceIndex, out, out.size() - (text.size() - nameStart),
                                   out.size(), error);
        };
        std::size_t open = i;
        while (open < text.size() && text[open] == ' ')
            ++open;
        if (open == text.size() || text[open] != '(') {
            fail(kNoBracket);
            break;
        }
        const std::size_t close = ClosingBracket(text, open);
        std::string argument;
        double value = 0;
        if (close == std::string_view::npos ||
            !JoinArgument(text.substr(open + 1, close - open - 1), argument) ||
            !StringFunctionValue(name, argument, value)) {
            fail(kBadArgument);
            break;
        }
        out.append(text, copied, nameStart - copied);
        out += FullPrecisionText(value);
        copied = close + 1;
        i = close + 1;
        inNumberRun = true;
    }
    if (copied == 0 && ok)
        return true;
    if (ok)
        out.append(text, copied, std::string_view::npos);
    body.Reset(out);
    return ok;
}

bool ReplaceStringFunctions(CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (sentence.IsCalculable() && !ReplaceSentenceStringFunctions(sentence.body, i, error))
            return false;
    }
    return true;
}
