#pragma once

// Helpers for tests that calculate function-form sentence bodies through EvaluateSentences.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_value.h"
#include "lang/calc_settings.h"
#include "lang/evaluate_sentences.h"
#include "lang/sentence_list.h"

namespace eval_support {

// A value as compact text: each row in brackets, elements with 12 significant digits, and a "c"
// in front of a complex number. 3 is "[3]", the point (1, 2) "[1][2]", the row (1, 2) "[1,2]".
inline std::string ValueText(const CCalcValue& value) {
    std::string text = value.isComplex ? "c" : "";
    for (int32_t r = 0; r < value.RowCount(); ++r) {
        text += '[';
        for (int32_t c = 0; c < value.Row(r).Size(); ++c) {
            char number[40];
            std::snprintf(number, sizeof number, "%.12g", value.At(r, c) + 0.0);
            if (c > 0)
                text += ',';
            text += number;
        }
        text += ']';
    }
    return text;
}

// The inverse of ValueText, for operands written directly: "c[1,2]", "[1,2][3,4]"; a bare
// number "2" is the number 2.
inline CCalcValue ParseValueText(std::string_view text) {
    CCalcValue value;
    if (!text.empty() && text.front() != 'c' && text.front() != '[') {
        value.SetNumber(std::stod(std::string(text)));
        return value;
    }
    if (!text.empty() && text.front() == 'c') {
        value.isComplex = true;
        text.remove_prefix(1);
    }
    while (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        std::string row(text.substr(1, close - 1));
        text.remove_prefix(close + 1);
        CValueRow& target = value.AppendRow();
        size_t pos = 0;
        while (pos < row.size()) {
            size_t used = 0;
            target.Add(std::stod(row.substr(pos), &used));
            pos += used + 1;
        }
    }
    return value;
}

struct Sentence {
    std::string name;
    std::string body;
};

// Appends the sentences to list (names set, no header) and evaluates them.
inline void CalculateInto(CSentenceList& list, const std::vector<Sentence>& sentences,
                          const CalcSettings& settings = CalcSettings()) {
    for (const Sentence& s : sentences) {
        list.Append(s.body);
        list.At(list.Count() - 1).name = s.name;
    }
    list.NamesChanged();
    std::string error;
    EvaluateSentences(list, settings, error);
}

// The outcome of one sentence: its diagnostic when it has one, else its value text.
inline std::string Outcome(const CSentence& sentence) {
    if (!sentence.error.empty())
        return sentence.error.String();
    return ValueText(sentence.root.value);
}

// The outcome of a single function-form body.
inline std::string Calc(std::string_view body, const CalcSettings& settings = CalcSettings()) {
    CSentenceList list;
    CalculateInto(list, {{"", std::string(body)}}, settings);
    return Outcome(list.At(0));
}

} // namespace eval_support
