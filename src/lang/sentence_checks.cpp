#include "lang/sentence_checks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/keyword_table.h"
#include "lang/check_messages.h"
#include "lang/define_expansion.h"
#include "lang/preprocess.h"
#include "lang/sentence_list.h"

namespace {

// Number (from 1) of the first line of the text with an odd count of quotes, or 0.
int32_t FirstUnmatchedLine(std::string_view text) {
    int32_t line = 1;
    bool odd = false;
    for (char c : text) {
        if (c == '"') {
            odd = !odd;
        } else if (c == '\n') {
            if (odd)
                return line;
            ++line;
        }
    }
    return odd ? line : 0;
}

// Outside text sentences line breaks are blanks from here on.
void BlankLineBreaks(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (sentence.IsText() || sentence.body.IsEmpty())
            continue;
        char* data = sentence.body.MutableData();
        std::replace(data, data + sentence.body.Length(), '\n', ' ');
    }
}

// Outside text sentences a TAB outside strings is a blank.
void BlankTabs(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (sentence.IsText() || sentence.body.IsEmpty())
            continue;
        char* data = sentence.body.MutableData();
        bool inString = false;
        for (int32_t k = 0; k < sentence.body.Length(); ++k) {
            if (data[k] == '"')
                inString = !inString;
            else if (data[k] == '\t' && !inString)
                data[k] = ' ';
        }
    }
}

// "{", "[" and "(" open, "}", "]" and ")" close, all rewritten round; strings are passed over.
bool UnifySentenceBrackets(CSentence& sentence) {
    if (sentence.body.IsEmpty())
        return true;
    char* data = sentence.body.MutableData();
    const int32_t length = sentence.body.Length();
    int64_t depth = 0;
    bool inString = false;
    for (int32_t k = 0; k < length; ++k) {
        char& c = data[k];
        if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '(' || c == '[' || c == '{') {
            c = '(';
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            c = ')';
            if (--depth < 0)
                return false;
        }
    }
    if (depth != 0)
        return false;
    std::replace(data, data + length, '\n', ' ');
    return true;
}

} // namespace

bool CheckHeaders(const CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::string& header = list.At(i).header;
        if (!header.empty() && !g_keywordTable.IsHeader(header))
            return ReportCheckError(CheckMessage::UnknownHeader, {header, SentenceNumber(i)},
                                    error);
    }
    return true;
}

// The first pair in the order of the first sentence, then of the second: the earliest name that
// comes again, with the first sentence that repeats it.
bool CheckDuplicateNames(const CSentenceList& list, std::string& error) {
    std::unordered_map<std::string_view, int32_t> firstUse;
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t second = -1;
    for (int32_t j = 0; j < list.Count(); ++j) {
        const std::string& name = list.At(j).name;
        if (name.empty())
            continue;
        const auto [found, isNew] = firstUse.emplace(name, j);
        if (!isNew && found->second < first) {
            first = found->second;
            second = j;
        }
    }
    if (second < 0)
        return true;
    return ReportCheckError(CheckMessage::DuplicateName,
                            {list.At(first).name, SentenceNumber(first), SentenceNumber(second)},
                            error);
}

bool CheckReservedNames(const CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::string& name = list.At(i).name;
        if (!name.empty() && g_keywordTable.IsKeyword(name))
            return ReportCheckError(CheckMessage::ReservedName, {name, SentenceNumber(i)}, error);
    }
    return true;
}

bool CheckSentenceQuotes(const CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (FirstUnmatchedLine(list.At(i).body.View()) != 0)
            return ReportCheckError(CheckMessage::StringInSentence, {SentenceNumber(i)}, error);
    }
    return true;
}

bool UnifyBrackets(CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (sentence.IsCalculable() && !UnifySentenceBrackets(sentence))
            return ReportCheckError(CheckMessage::BraceNotMatched, {SentenceNumber(i)}, error);
    }
    return true;
}

bool RunSentenceChecks(CSentenceList& list, char* begin, char* end, std::string& error) {
    CleanSourceText(begin, end);
    const std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (const int32_t line = FirstUnmatchedLine(text); line != 0)
        return ReportCheckError(CheckMessage::StringInLine, {line}, error);
    BuildSentences(text, list);
    if (!CheckHeaders(list, error) || !CheckDuplicateNames(list, error) ||
        !CheckReservedNames(list, error) || !CheckSentenceQuotes(list, error))
        return false;
    BlankLineBreaks(list);
    if (!CheckNameOrder(list, error) || !ExpandDefines(list, error))
        return false;
    BlankTabs(list);
    return UnifyBrackets(list, error);
}
