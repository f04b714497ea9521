#pragma once

// Tables of function-form sentence bodies and the outcome each must give: the value as
// eval_support::ValueText writes it, or the exact diagnostic of the first sentence.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/eval_support.h"

namespace function_cases {

struct Case {
    std::string body;
    std::string expected;
};

// The diagnostic text of a function in sentence 1.
inline std::string Fails(const std::string& code, const std::string& function,
                         const std::string& message) {
    return code + " sentence  1: function \"" + function + "\": " + message + ".";
}

inline std::string NonFinite(const std::string& code, const std::string& function) {
    return Fails(code, function, "generates an infinite or unaccepted number");
}

template <typename Cases>
void ExpectCases(const Cases& cases, const CalcSettings& settings = CalcSettings()) {
    for (const Case& c : cases)
        EXPECT_EQ(eval_support::Calc(c.body, settings), c.expected) << c.body;
}

// The value of a body that must evaluate to one number.
inline double NumberOf(const std::string& body, const CalcSettings& settings = CalcSettings()) {
    CSentenceList list;
    eval_support::CalculateInto(list, {{"", body}}, settings);
    const CSentence& sentence = list.At(0);
    EXPECT_EQ(sentence.error, "") << body;
    EXPECT_TRUE(sentence.root.value.IsSingleNumber()) << body;
    if (!sentence.error.empty() || !sentence.root.value.IsSingleNumber())
        return -12345.0;
    return sentence.root.value.At(0, 0);
}

} // namespace function_cases
