#include "lang/symbol_checks.h"

#include <cstdint>
#include <string_view>

#include "engine/diagnostics.h"
#include "lang/byte_set.h"
#include "lang/char_class.h"
#include "lang/check_messages.h"
#include "lang/first_diagnostic.h"
#include "lang/sentence_list.h"

namespace {

constexpr ByteSet kAllowedSymbols(" +-(),.");
constexpr ByteSet kSequenceSymbols("()+-*/^,");
// A sequence symbol of the first set may not be followed by one of the second.
constexpr ByteSet kBeforeOperand("(*+,-/^");
constexpr ByteSet kNotAnOperand(")*,/^");

// C002-02: the first byte that is neither a word character nor an allowed symbol.
bool CheckKnownSymbols(std::string_view body, int32_t index, std::string& error) {
    for (char c : body) {
        if (!IsWordChar(c) && !kAllowedSymbols.Has(c))
            return ReportCheckError(CheckMessage::UnknownSymbol,
                                    {std::string_view(&c, 1), SentenceNumber(index)}, error);
    }
    return true;
}

bool ReportSequence(std::string_view quoted, int32_t index, std::string& error) {
    return ReportCheckError(CheckMessage::SymbolSequence, {quoted, SentenceNumber(index)}, error);
}

// C002-05: from each sequence symbol S, the next non-blank byte T: the body may not end after S
// (unless S is ")"), and S, T may not be an operand-taking symbol followed by one that is no
// operand. A sequence symbol T is examined in turn as the next S.
bool CheckSymbolSequences(std::string_view body, int32_t index, std::string& error) {
    std::size_t symbol = kSequenceSymbols.FindIn(body);
    while (symbol != std::string_view::npos) {
        const std::size_t next = body.find_first_not_of(' ', symbol + 1);
        if (next == std::string_view::npos) {
            if (body[symbol] == ')')
                return true;
            return ReportSequence("last " + TextExcerpt(body.substr(symbol, 1)), index, error);
        }
        if (!kSequenceSymbols.Has(body[next])) {
            symbol = kSequenceSymbols.FindIn(body, next + 1);
            continue;
        }
        if (kBeforeOperand.Has(body[symbol]) && kNotAnOperand.Has(body[next]))
            return ReportSequence(TextExcerpt(body.substr(symbol, next - symbol + 1)), index,
                                  error);
        symbol = next;
    }
    return true;
}

} // namespace

bool RunSymbolChecks(const CSentenceList& list, std::string& error) {
    CFirstDiagnostic found(2);
    for (int32_t i = 0; i < list.Count() && !found.FirstCheckFailed(); ++i) {
        const CSentence& sentence = list.At(i);
        if (!sentence.IsCalculable())
            continue;
        CheckKnownSymbols(sentence.body.View(), i, found.Text(0));
        if (!found.Failed(1))
            CheckSymbolSequences(sentence.body.View(), i, found.Text(1));
    }
    return found.Pass(error);
}
