#include "lang/preprocess.h"

#include <algorithm>
#include <cstdint>

#include "lang/char_class.h"

namespace {

// Position of the first byte at or after `from` that is not white.
int32_t SkipWhite(std::string_view text, int32_t from) {
    const int32_t length = static_cast<int32_t>(text.size());
    while (from < length && IsWhite(text[static_cast<std::size_t>(from)]))
        ++from;
    return from;
}

// End of the identifier that starts at `from`, or `from` when none starts there.
int32_t IdentifierEnd(std::string_view text, int32_t from) {
    const int32_t length = static_cast<int32_t>(text.size());
    if (from >= length || !IsLetter(text[static_cast<std::size_t>(from)]))
        return from;
    int32_t end = from + 1;
    while (end < length && IsWordChar(text[static_cast<std::size_t>(end)]))
        ++end;
    return end;
}

struct LeadingWord {
    int32_t begin = 0;
    int32_t end = 0;  // begin == end: no identifier
    int32_t mark = 0; // position of the byte after the identifier and its white
};

// "white identifier white" at the start of a body, followed by the byte at `mark`.
LeadingWord ReadLeadingWord(std::string_view text) {
    LeadingWord word;
    word.begin = SkipWhite(text, 0);
    word.end = IdentifierEnd(text, word.begin);
    word.mark = word.end > word.begin ? SkipWhite(text, word.end) : word.begin;
    return word;
}

bool LeadingWordEndsWith(std::string_view text, const LeadingWord& word, char mark) {
    return word.end > word.begin && word.mark < static_cast<int32_t>(text.size()) &&
           text[static_cast<std::size_t>(word.mark)] == mark;
}

bool IsAllWhite(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsWhite);
}

} // namespace

void BlankCarriageReturns(char* begin, char* end) {
    std::replace(begin, end, '\r', ' ');
}

// The scan stops at the first of '"', LF and "//": a string is jumped over whole (an unclosed one
// ends the scan), a comment is blanked up to its LF.
void BlankComments(char* begin, char* end) {
    char* p = begin;
    while (p < end) {
        if (*p == '"') {
            char* close = std::find(p + 1, end, '"');
            if (close == end)
                return;
            p = close + 1;
        } else if (*p == '/' && p + 1 < end && p[1] == '/') {
            char* lineEnd = std::find(p, end, '\n');
            std::fill(p, lineEnd, ' ');
            if (lineEnd == end)
                return;
            p = lineEnd + 1;
        } else {
            ++p;
        }
    }
}

void CleanSourceText(char* begin, char* end) {
    BlankCarriageReturns(begin, end);
    BlankComments(begin, end);
}

void CleanSourceText(std::string& text) {
    CleanSourceText(text.data(), text.data() + text.size());
}

namespace {

// Counts lines while the splitting moves forward through the text, so that every sentence learns
// its line and column without a scan from the start.
class CLineCounter {
public:
    explicit CLineCounter(std::string_view text) : text_(text) {}

    // The range of [start, stop) without its white at both ends.
    SourceRange RangeOf(std::size_t start, std::size_t stop) {
        while (start < stop && IsWhite(text_[start]))
            ++start;
        while (stop > start && IsWhite(text_[stop - 1]))
            --stop;
        for (; position_ < start; ++position_) {
            if (text_[position_] == '\n') {
                ++line_;
                lineStart_ = position_ + 1;
            }
        }
        return {static_cast<int32_t>(start), static_cast<int32_t>(stop), line_,
                static_cast<int32_t>(start - lineStart_) + 1};
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t lineStart_ = 0;
    int32_t line_ = 1;
};

void AppendSentence(std::string_view text, std::size_t start, std::size_t stop, CSentenceList& list,
                    CLineCounter& lines) {
    const int32_t count = list.Count();
    list.Append(text.substr(start, stop - start));
    if (list.Count() > count)
        list.At(count).source = lines.RangeOf(start, stop);
}

} // namespace

// A sentence ends at a ';' outside strings; a string without its closing '"' runs to the end.
void SplitSentences(std::string_view text, CSentenceList& list) {
    CLineCounter lines(text);
    std::size_t start = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] == ';') {
            AppendSentence(text, start, p, list, lines);
            start = p + 1;
            p = start;
        } else if (text[p] == '"') {
            const std::size_t close = text.find('"', p + 1);
            if (close == std::string_view::npos)
                break;
            p = close + 1;
        } else {
            ++p;
        }
    }
    if (start < text.size())
        AppendSentence(text, start, text.size(), list, lines);
}

void RemoveWhiteSentences(CSentenceList& list) {
    list.RemoveWhere([](const CSentence& s) { return IsAllWhite(s.body.View()); });
}

void RecogniseHeader(CSentence& sentence) {
    const std::string_view body = sentence.body.View();
    const LeadingWord word = ReadLeadingWord(body);
    if (!LeadingWordEndsWith(body, word, ':'))
        return;
    sentence.SetHeader(word.begin, word.end);
    sentence.body.Delete(0, word.mark + 1);
}

void RecogniseName(CSentence& sentence) {
    if (sentence.IsText())
        return;
    const std::string_view body = sentence.body.View();
    const LeadingWord word = ReadLeadingWord(body);
    if (!LeadingWordEndsWith(body, word, '='))
        return;
    sentence.SetName(word.begin, word.end);
    char* data = sentence.body.MutableData();
    std::fill(data + word.begin, data + word.mark + 1, ' ');
}

void RemoveLeadingWhite(CSentence& sentence) {
    if (sentence.IsText())
        return;
    sentence.body.Delete(0, SkipWhite(sentence.body.View(), 0));
}

void RecogniseHeaders(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i)
        RecogniseHeader(list.At(i));
}

void RecogniseNames(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i)
        RecogniseName(list.At(i));
}

void RemoveLeadingWhite(CSentenceList& list) {
    for (int32_t i = 0; i < list.Count(); ++i)
        RemoveLeadingWhite(list.At(i));
}

void BuildSentences(std::string_view text, CSentenceList& list) {
    SplitSentences(text, list);
    RemoveWhiteSentences(list);
    RecogniseHeaders(list);
    RecogniseNames(list);
    RemoveLeadingWhite(list);
}
