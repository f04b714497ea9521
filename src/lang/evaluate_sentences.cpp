#include "lang/evaluate_sentences.h"

#include "engine/constants.h"
#include "engine/evaluate.h"
#include "engine/node_builder.h"
#include "engine/numeric_text.h"
#include "engine/redundant_parens.h"
#include "lang/char_class.h"
#include "lang/sentence_list.h"

namespace {

void CalculateSentence(CSentenceList& list, int32_t index, const CalcSettings& settings,
                       std::string& error) {
    SubstituteConstants(list, index);
    CSentence& sentence = list.At(index);
    StripRedundantParens(sentence.body);
    sentence.body.RemoveSpaces();
    BuildRoot(sentence.root, list, sentence.body.View(), index, error);
    if (error.empty())
        Evaluate(sentence.root, index, settings, error);
}

} // namespace

void SubstituteConstants(CSentenceList& list, int32_t sentenceIndex) {
    CTextBuffer& body = list.At(sentenceIndex).body;
    // Text before a replacement does not change and the number written in its place starts with
    // a digit, so resuming at the replacement finds what a scan from the start would.
    int32_t pos = 0;
    while (pos < body.Length()) {
        if (!IsWordChar(body[pos])) {
            ++pos;
            continue;
        }
        int32_t end = pos;
        while (end < body.Length() && IsWordChar(body[end]))
            ++end;
        double value = 0;
        if (IsLetter(body[pos]) && ParseConstant(body.View(pos, end), value) &&
            ReplaceWithNumber(body, pos, end, value)) {
            continue; // pos now starts the number, which is skipped as a digit run
        }
        pos = end;
    }
}

void EvaluateSentences(CSentenceList& list, const CalcSettings& settings, std::string& error) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (!list.At(i).IsCalculable())
            continue;
        CalculateSentence(list, i, settings, error);
        if (!error.empty()) {
            list.At(i).error = std::move(error);
            error.clear();
        }
    }
}
