/*
 * Scans the bodies of calculable sentences for left-over strings, adjacent words, misplaced points
 * and malformed numbers, then reduces runs of signs in place. RunLexicalChecks visits a sentence
 * at most once and applies the checks to it in turn, with a separate diagnostic per check in a
 * CFirstDiagnostic, so the reported error is the one a check-by-check pass over the whole list
 * would meet first. The checks only read the body; folding alone writes to it, and it keeps the
 * length.
 */
#include "lang/lexical_checks.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/diagnostics.h"
#include "engine/numeric_text.h"
#include "lang/char_class.h"
#include "lang/check_messages.h"
#include "lang/first_diagnostic.h"
#include "lang/sentence_list.h"

namespace {

using BodyCheck = bool (*)(std::string_view body, int32_t index, std::string& error);

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// Returns the index just past the run, or `from` itself when that byte is not part of one. Callers
// that advance to the result test the byte at `from` first, otherwise their loops would stand
// still. For `1.5+x` from 0 the result is 3 with points and 1 without.
std::size_t RunEnd(std::string_view body, std::size_t from, bool withPoints) {
    while (from < body.size() && (IsWordChar(body[from]) || (withPoints && body[from] == '.')))
        ++from;
    return from;
}

// C002-01: strings may stand only inside string functions, and those are numbers by now.
bool CheckNoStrings(std::string_view body, int32_t index, std::string& error) {
    if (body.find('"') == std::string_view::npos)
        return true;
    return ReportCheckError(CheckMessage::StringOutsideFunction, {SentenceNumber(index)}, error);
}

// C002-03: a word after a word with only blanks between; any other byte separates them.
bool CheckWordsApart(std::string_view body, int32_t index, std::string& error) {
    bool afterWord = false;
    std::size_t i = 0;
    while (i < body.size()) {
        if (body[i] == ' ') {
            ++i;
        } else if (IsWordChar(body[i])) {
            // Points stay out of the run, so `1.5` reads as `1`, a separator and `5`, not as two
            // neighbouring words. In `ab  cd` the blanks leave afterWord set, and `cd` is
            // reported.
            const std::size_t end = RunEnd(body, i, false);
            if (afterWord)
                return ReportCheckError(
                    CheckMessage::WordAfterWord,
                    {TextExcerpt(body.substr(i, end - i)), SentenceNumber(index)}, error);
            afterWord = true;
            i = end;
        } else {
            afterWord = false;
            ++i;
        }
    }
    return true;
}

bool ReportPoint(std::string_view body, std::size_t begin, std::size_t end, int32_t index,
                 std::string& error) {
    return ReportCheckError(CheckMessage::DecimalPoint,
                            {TextExcerpt(body.substr(begin, end - begin)), SentenceNumber(index)},
                            error);
}

std::size_t BlankAfter(std::string_view body, std::size_t from) {
    const std::size_t blank = body.find(' ', from);
    return blank == std::string_view::npos ? body.size() : blank;
}

// C002-04: a point stands between two digits, after a run that starts with a digit.
bool CheckDecimalPoints(std::string_view body, int32_t index, std::string& error) {
    if (!body.empty() && body[0] == '.')
        return ReportPoint(body, 0, BlankAfter(body, 0), index, error);
    for (std::size_t at = body.find('.'); at != std::string_view::npos;
         at = body.find('.', at + 1)) {
        // The bounds are tested before the neighbours are read, so a point at either end of the
        // body counts as misplaced.
        const bool digitsAround =
            at > 0 && IsDigit(body[at - 1]) && at + 1 < body.size() && IsDigit(body[at + 1]);
        if (!digitsAround) {
            // The excerpt is the whole blank-delimited piece around the point: in `2 + x.5 * 3`
            // the point is at 5, the blanks at 3 and 7, and `x.5` is shown.
            const std::size_t blank = body.rfind(' ', at);
            const std::size_t begin = blank == std::string_view::npos ? 0 : blank + 1;
            return ReportPoint(body, begin, BlankAfter(body, at), index, error);
        }
        // Digits on both sides are not enough: in `ab1.5` the walk back ends at `a`, so the point
        // sits in a name. The walk stops at an earlier point, so the second point of `1.2.3` finds
        // `2` and passes here; the full run is judged by CheckNumberLiterals.
        std::size_t runStart = at;
        while (runStart > 0 && IsWordChar(body[runStart - 1]))
            --runStart;
        if (IsLetter(body[runStart]))
            return ReportPoint(body, runStart, BlankAfter(body, at), index, error);
    }
    return true;
}

// C002-06: every run of word characters and points that starts with a digit is a literal.
bool CheckNumberLiterals(std::string_view body, int32_t index, std::string& error) {
    std::size_t i = 0;
    while (i < body.size()) {
        if (!IsWordChar(body[i]) && body[i] != '.') {
            ++i;
            continue;
        }
        const std::size_t end = RunEnd(body, i, true);
        const std::string_view run = body.substr(i, end - i);
        if (IsDigit(body[i]) && !IsNumberLiteral(run))
            return ReportCheckError(CheckMessage::UnknownNumber,
                                    {TextExcerpt(run), SentenceNumber(index)}, error);
        // Skipping the whole run keeps the digit in `x2` from being taken for the start of a
        // literal.
        i = end;
    }
    return true;
}

// Works in place without changing the length, so byte positions outside the signs stay valid. `a -
// - + b` has two minuses and becomes `a +     b`; a single sign is written back as it was.
void FoldSigns(char* text, int32_t length) {
    int32_t i = 0;
    while (i < length) {
        if (!IsSign(text[i])) {
            ++i;
            continue;
        }
        const int32_t first = i;
        bool negative = false;
        for (; i < length && (IsSign(text[i]) || text[i] == ' '); ++i) {
            // The minus is counted before the byte is blanked below; the other way round it would
            // be lost from the parity. The first sign is left alone until the run's result
            // overwrites it.
            if (text[i] == '-')
                negative = !negative;
            if (i > first && IsSign(text[i]))
                text[i] = ' ';
        }
        text[first] = negative ? '-' : '+';
    }
}

} // namespace

bool RunLexicalChecks(CSentenceList& list, std::string& error) {
    // ORDER: the checks in the order they run, each over all sentences.
    constexpr BodyCheck kChecks[] = {CheckNoStrings, CheckWordsApart, CheckDecimalPoints,
                                     CheckNumberLiterals};
    CFirstDiagnostic found(std::size(kChecks));
    // Once the first check has failed, no later sentence can yield a diagnostic that comes before
    // it, so the walk may end.
    for (int32_t i = 0; i < list.Count() && !found.FirstCheckFailed(); ++i) {
        CSentence& sentence = list.At(i);
        if (!sentence.IsCalculable())
            continue;
        bool anyFailed = false;
        for (std::size_t k = 0; k < std::size(kChecks); ++k) {
            // A check that has failed is not run again, which keeps its diagnostic from the
            // earliest sentence. The checks before it must still see the later sentences, as a
            // failure there takes precedence. The returned bool is dropped; failure is read from
            // `found`.
            if (!found.Failed(k))
                kChecks[k](sentence.body.View(), i, found.Text(k));
            anyFailed = anyFailed || found.Failed(k);
        }
        // Folding waits for all checks to pass; once one has failed nothing is folded any more.
        if (!anyFailed && !sentence.body.IsEmpty())
            FoldSigns(sentence.body.MutableData(), sentence.body.Length());
    }
    return found.Pass(error);
}
