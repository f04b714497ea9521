#include "cli/source_sentences.h"

#include "lang/char_class.h"
#include "lang/preprocess.h"

namespace {

struct Range {
    size_t begin;
    size_t end; // past the ";" when the range has one
};

bool IsWhiteOrCr(char c) {
    return IsWhite(c) || c == '\r';
}

bool IsWhiteText(std::string_view text) {
    for (char c : text) {
        if (!IsWhiteOrCr(c)) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsWhiteOrCr(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteOrCr(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ";" ends a sentence; a string runs to its closing quote, or to the end of the text
std::vector<Range> SentenceRanges(std::string_view cleaned) {
    std::vector<Range> ranges;
    size_t start = 0;
    for (size_t at = 0; at < cleaned.size(); ++at) {
        if (cleaned[at] == ';') {
            ranges.push_back({start, at + 1});
            start = at + 1;
        } else if (cleaned[at] == '"') {
            size_t close = cleaned.find('"', at + 1);
            at = close == std::string_view::npos ? cleaned.size() : close;
        }
    }
    ranges.push_back({start, cleaned.size()});
    return ranges;
}

size_t LastNonWhite(std::string_view text) {
    size_t at = text.size();
    while (at > 0 && IsWhiteOrCr(text[at - 1])) {
        --at;
    }
    return at;
}

// A last sentence may go without its ";"; the worksheet's sentences never do, so that the next
// one cannot run into it. After a comment the ";" goes on a line of its own.
std::string Terminated(std::string_view rawPart, std::string_view cleanedPart) {
    std::string text(Trimmed(rawPart));
    if (LastNonWhite(rawPart) != LastNonWhite(cleanedPart)) {
        text += '\n';
    }
    return text + ";";
}

std::string NameOf(std::string_view cleanedSentence) {
    CSentenceList list;
    BuildSentences(cleanedSentence, list);
    return list.Count() == 1 ? list.At(0).name.String() : std::string();
}

} // namespace

bool NeedsMoreLines(std::string_view text) {
    std::string cleaned(text);
    CleanSourceText(cleaned);
    size_t last = cleaned.rfind(';');
    std::string_view rest(cleaned);
    rest.remove_prefix(last == std::string::npos ? 0 : last + 1);
    return !IsWhiteText(rest);
}

std::vector<SourceSentence> SplitSourceSentences(std::string_view text) {
    std::string cleaned(text);
    CleanSourceText(cleaned);
    std::vector<SourceSentence> sentences;
    for (const Range& range : SentenceRanges(cleaned)) {
        std::string_view cleanedPart =
            std::string_view(cleaned).substr(range.begin, range.end - range.begin);
        std::string_view rawPart = text.substr(range.begin, range.end - range.begin);
        std::string_view raw = Trimmed(rawPart);
        bool ended = !cleanedPart.empty() && cleanedPart.back() == ';';
        std::string_view body = ended ? cleanedPart.substr(0, cleanedPart.size() - 1) : cleanedPart;
        if (!IsWhiteText(body)) {
            std::string sentenceText = ended ? std::string(raw) : Terminated(rawPart, cleanedPart);
            sentences.push_back({std::move(sentenceText), NameOf(body)});
        } else if (!ended && !raw.empty() && !sentences.empty()) {
            sentences.back().text += " ";
            sentences.back().text += raw; // the comment after the last sentence
        }
    }
    return sentences;
}
