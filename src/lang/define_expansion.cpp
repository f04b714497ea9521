#include "lang/define_expansion.h"

#include <string_view>

#include "lang/char_class.h"
#include "lang/check_messages.h"
#include "lang/first_diagnostic.h"
#include "lang/sentence_list.h"

namespace {

// Calls visit(begin, end) for each identifier of the body in order, until it returns false.
// Returns false when a visit did.
template <typename Visit> bool ForEachIdentifier(std::string_view body, Visit visit) {
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == '"') {
            const std::size_t close = body.find('"', i + 1);
            i = close == std::string_view::npos ? body.size() : close + 1;
        } else if (IsWordChar(c)) {
            const std::size_t begin = i;
            while (i < body.size() && IsWordChar(body[i]))
                ++i;
            if (IsLetter(c) && !visit(begin, i))
                return false;
        } else {
            ++i;
        }
    }
    return true;
}

bool CheckDefineOrder(const CSentenceList& list, int32_t define, std::string& error) {
    const std::string_view body = list.At(define).body.View();
    return ForEachIdentifier(body, [&](std::size_t begin, std::size_t end) {
        const std::string_view name = body.substr(begin, end - begin);
        const int32_t found = list.FindDefine(name, list.Count());
        if (found == define)
            return ReportCheckError(CheckMessage::DefineUsesOwnName, {SentenceNumber(define), name},
                                    error);
        if (found > define)
            return ReportCheckError(CheckMessage::DefineUsesLaterDefine,
                                    {SentenceNumber(define), name, SentenceNumber(found)}, error);
        return true;
    });
}

bool CheckFormulaOrder(const CSentenceList& list, int32_t formula, std::string& error) {
    const std::string_view body = list.At(formula).body.View();
    return ForEachIdentifier(body, [&](std::size_t begin, std::size_t end) {
        const std::string_view name = body.substr(begin, end - begin);
        const int32_t found = list.FindFormula(name, list.Count());
        if (found > formula)
            return ReportCheckError(CheckMessage::FormulaUsesLaterFormula,
                                    {SentenceNumber(formula), name, SentenceNumber(found)}, error);
        return true;
    });
}

} // namespace

// Both order checks in one walk; the define check comes first.
bool CheckNameOrder(const CSentenceList& list, std::string& error) {
    CFirstDiagnostic found(2);
    for (int32_t i = 0; i < list.Count() && !found.FirstCheckFailed(); ++i) {
        const CSentence& sentence = list.At(i);
        if (sentence.IsDefine())
            CheckDefineOrder(list, i, found.Text(0));
        else if (sentence.IsCalculable() && !found.Failed(1))
            CheckFormulaOrder(list, i, found.Text(1));
    }
    return found.Pass(error);
}

CDefineExpander::CDefineExpander(CSentenceList& list) : list_(list) {
    for (int32_t i = 0; i < list.Count() && !hasDefines_; ++i)
        hasDefines_ = list.At(i).IsDefine();
}

bool CDefineExpander::ExpandDefine(int32_t index, std::string& error) {
    return Expand(index, index, error);
}

bool CDefineExpander::ExpandFormula(int32_t index, std::string& error) {
    if (hasDefines_)
        return Expand(index, list_.Count(), error);
    return Grow(static_cast<std::size_t>(list_.At(index).body.Length()), 0, index, error);
}

// Expansion replaces the first identifier that names a define, then scans again from the start.
// The text pasted is a define already expanded, which (the order checks passed) holds no define
// name and an even count of quotes; so the scan before and inside it finds nothing new, and goes
// on after it. The result is built once instead of shifting the text for every paste.
bool CDefineExpander::Expand(int32_t index, int32_t limit, std::string& error) {
    CSentence& sentence = list_.At(index);
    const std::string_view body = sentence.body.View();
    out_.clear();
    std::size_t copied = 0;
    const bool ok = ForEachIdentifier(body, [&](std::size_t begin, std::size_t end) {
        const int32_t define = list_.FindDefine(body.substr(begin, end - begin), limit);
        if (define < 0)
            return true;
        const std::string_view pasted = list_.At(define).body.View();
        out_.append(body, copied, begin - copied);
        copied = end;
        if (!Grow(out_.size() + pasted.size() + (body.size() - copied), pasted.size(), index,
                  error))
            return false;
        out_ += pasted;
        return true;
    });
    if (!ok)
        return false;
    if (copied == 0)
        return Grow(body.size(), 0, index, error);
    out_.append(body, copied, std::string_view::npos);
    // A body rewritten whole keeps no spare room of a grown one.
    sentence.body.Reset(out_);
    return true;
}

// Room for a sentence of `length` bytes, `added` of them new.
bool CDefineExpander::Grow(std::size_t length, std::size_t added, int32_t index,
                           std::string& error) {
    if (length > static_cast<std::size_t>(kMaxExpandedSentence))
        return ReportCheckError(CheckMessage::SentenceTooLong,
                                {SentenceNumber(index), kMaxExpandedSentence}, error);
    growth_ += static_cast<int64_t>(added);
    if (growth_ > kMaxExpansionGrowth)
        return ReportCheckError(CheckMessage::FormulaTooLong,
                                {static_cast<int32_t>(kMaxExpansionGrowth), SentenceNumber(index)},
                                error);
    if (!list_.At(index).IsCalculable())
        return true;
    formulaGrowth_ += static_cast<int64_t>(added);
    if (formulaGrowth_ > kMaxFormulaGrowth)
        return ReportCheckError(CheckMessage::FormulaTooLong,
                                {static_cast<int32_t>(kMaxFormulaGrowth), SentenceNumber(index)},
                                error);
    return true;
}
