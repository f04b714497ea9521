#include "lang/define_expansion.h"

#include <string_view>

#include "lang/char_class.h"
#include "lang/check_messages.h"
#include "lang/sentence_list.h"

namespace {

// Calls visit(begin, end) for each identifier of the body in order, until it returns false.
// Returns false when a visit did.
template <typename Visit>
bool ForEachIdentifier(std::string_view body, Visit visit) {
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
            return ReportCheckError(CheckMessage::DefineUsesOwnName,
                                    {SentenceNumber(define), name}, error);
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
                                    {SentenceNumber(formula), name, SentenceNumber(found)},
                                    error);
        return true;
    });
}

// Expansion replaces the first identifier that names a define, then scans again from the start.
// The text pasted is a define already expanded, which (the order checks passed) holds no define
// name and an even count of quotes; so the scan before and inside it finds nothing new, and goes
// on after it. The result is built once instead of shifting the text for every paste.
class Expander {
public:
    Expander(CSentenceList& list, std::string& error) : list_(list), error_(error) {}

    // Pastes the defines among positions 0..limit-1 into sentence `index`.
    bool Expand(int32_t index, int32_t limit) {
        CSentence& sentence = list_.At(index);
        const std::string_view body = sentence.body.View();
        std::string out;
        std::size_t copied = 0;
        const bool ok = ForEachIdentifier(body, [&](std::size_t begin, std::size_t end) {
            const int32_t define = list_.FindDefine(body.substr(begin, end - begin), limit);
            if (define < 0)
                return true;
            const std::string_view pasted = list_.At(define).body.View();
            out.append(body, copied, begin - copied);
            copied = end;
            if (!Grow(out, pasted.size(), body.size() - copied, index))
                return false;
            out += pasted;
            return true;
        });
        if (!ok)
            return false;
        if (copied == 0)
            return true;
        out.append(body, copied, std::string_view::npos);
        sentence.body.Assign(out);
        return true;
    }

private:
    // Room for `added` more bytes in `out`, with `rest` bytes of the body still to follow.
    bool Grow(const std::string& out, std::size_t added, std::size_t rest, int32_t index) {
        const std::size_t length = out.size() + added + rest;
        if (length > static_cast<std::size_t>(kMaxExpandedSentence))
            return ReportCheckError(CheckMessage::SentenceTooLong,
                                    {SentenceNumber(index), kMaxExpandedSentence}, error_);
        growth_ += static_cast<int64_t>(added);
        if (growth_ > kMaxExpansionGrowth)
            return ReportCheckError(CheckMessage::FormulaTooLong,
                                    {static_cast<int32_t>(kMaxExpansionGrowth), SentenceNumber(index)},
                                    error_);
        return true;
    }

    CSentenceList& list_;
    std::string& error_;
    int64_t growth_ = 0;
};

} // namespace

bool CheckNameOrder(const CSentenceList& list, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.At(i).IsDefine() && !CheckDefineOrder(list, i, error))
            return false;
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.At(i).IsCalculable() && !CheckFormulaOrder(list, i, error))
            return false;
    }
    return true;
}

bool ExpandDefines(CSentenceList& list, std::string& error) {
    Expander expander(list, error);
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.At(i).IsDefine() && !expander.Expand(i, i))
            return false;
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (list.At(i).IsCalculable() && !expander.Expand(i, list.Count()))
            return false;
    }
    return true;
}
