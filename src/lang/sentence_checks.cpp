#include "lang/sentence_checks.h"

#include <algorithm>
#include <string_view>

#include "engine/keyword_table.h"
#include "lang/check_messages.h"
#include "lang/define_expansion.h"
#include "lang/first_diagnostic.h"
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

void CheckHeader(const CSentence& sentence, int32_t index, std::string& error) {
    if (!sentence.header.empty() && !g_keywordTable.IsHeader(sentence.header))
        ReportCheckError(CheckMessage::UnknownHeader,
                         {sentence.header.View(), SentenceNumber(index)}, error);
}

// The first pair in the order of the first sentence, then of the second: the earliest name that
// comes again, with the first sentence that repeats it.
void CheckDuplicateNames(const CSentenceList& list, std::string& error) {
    int32_t first = 0;
    int32_t second = 0;
    if (list.FirstRepeatedName(first, second))
        ReportCheckError(
            CheckMessage::DuplicateName,
            {list.At(first).name.View(), SentenceNumber(first), SentenceNumber(second)}, error);
}

void CheckReservedName(const CSentence& sentence, int32_t index, std::string& error) {
    if (!sentence.name.empty() && g_keywordTable.IsKeyword(sentence.name))
        ReportCheckError(CheckMessage::ReservedName, {sentence.name.View(), SentenceNumber(index)},
                         error);
}

void Replace(CTextBuffer& body, char from, char to) {
    if (body.IsEmpty())
        return;
    char* data = body.MutableData();
    std::replace(data, data + body.Length(), from, to);
}

// Headers, names and quotes, each check over all sentences in turn (C001-02 to -05); then line
// breaks outside text sentences become blanks.
bool CheckHeadersAndNames(CSentenceList& list, std::string& error) {
    enum { kHeader, kDuplicate, kReserved, kQuotes, kChecks };
    CFirstDiagnostic found(kChecks);
    CheckDuplicateNames(list, found.Text(kDuplicate));
    for (int32_t i = 0; i < list.Count() && !found.FirstCheckFailed(); ++i) {
        CSentence& sentence = list.At(i);
        CheckHeader(sentence, i, found.Text(kHeader));
        if (!found.Failed(kReserved))
            CheckReservedName(sentence, i, found.Text(kReserved));
        if (!found.Failed(kQuotes))
            CheckSentenceQuotes(sentence, i, found.Text(kQuotes));
        if (!sentence.IsText())
            Replace(sentence.body, '\n', ' ');
    }
    return found.Pass(error);
}

// Outside text sentences a TAB outside strings is a blank. Most bodies hold no TAB, which a
// plain search tells faster than the walk that follows the strings.
void BlankTabs(CSentence& sentence) {
    if (sentence.IsText() || sentence.body.View().find('\t') == std::string_view::npos)
        return;
    char* data = sentence.body.MutableData();
    bool inString = false;
    for (int32_t k = 0; k < sentence.body.Length(); ++k) {
        if (data[k] == '"')
            inString = !inString;
        else if (data[k] == '\t' && !inString)
            data[k] = ' ';
    }
}

// "{", "[" and "(" open, "}", "]" and ")" close, all rewritten round; strings are passed over.
bool UnifyBrackets(CSentence& sentence) {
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

// Expansion, TABs and brackets. The defines are expanded first, in list order; then each
// calculable sentence is expanded, its TABs blanked and its brackets checked (C001-08). An
// expansion diagnostic ends the stage at once; a bracket diagnostic waits for every expansion.
bool ExpandAndUnify(CSentenceList& list, std::string& error) {
    CDefineExpander expander(list);
    for (int32_t i = 0; i < list.Count() && expander.HasDefines(); ++i) {
        CSentence& sentence = list.At(i);
        if (!sentence.IsDefine())
            continue;
        if (!expander.ExpandDefine(i, error))
            return false;
        BlankTabs(sentence);
    }
    int32_t unmatched = -1;
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (!sentence.IsCalculable())
            continue;
        if (!expander.ExpandFormula(i, error))
            return false;
        BlankTabs(sentence);
        if (unmatched < 0 && !UnifyBrackets(sentence))
            unmatched = i;
    }
    if (unmatched >= 0)
        return ReportCheckError(CheckMessage::BraceNotMatched, {SentenceNumber(unmatched)}, error);
    return true;
}

} // namespace

bool CheckSentenceQuotes(const CSentence& sentence, int32_t index, std::string& error) {
    if (FirstUnmatchedLine(sentence.body.View()) == 0)
        return true;
    return ReportCheckError(CheckMessage::StringInSentence, {SentenceNumber(index)}, error);
}

bool RunSentenceChecks(CSentenceList& list, char* begin, char* end, std::string& error) {
    CleanSourceText(begin, end);
    const std::string_view text(begin, static_cast<std::size_t>(end - begin));
    if (const int32_t line = FirstUnmatchedLine(text); line != 0)
        return ReportCheckError(CheckMessage::StringInLine, {line}, error);
    BuildSentences(text, list);
    return CheckHeadersAndNames(list, error) && CheckNameOrder(list, error) &&
           ExpandAndUnify(list, error);
}
