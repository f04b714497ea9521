/*
 * Maps the two ways of asking for help, a keyword's topic code and a menu command's id, to page
 * paths. The two lookups share no data and differ on a miss: a topic falls back to the page of all
 * functions, while a command gives nothing, so the caller can tell that the id has no page.
 */
#include "help/help_topics.h"

#include <string_view>

namespace {

// Function topics 4..19, in the order of their codes.
constexpr std::array<std::string_view, 16> kFunctionTopicWords = {
    "bits",
    "condition",
    "logic",
    "normal",
    "point",
    "statistics",
    "string",
    "vectormatrix",
    "complex",
    "operator",
    "variable/series",
    "variable/product",
    "variable/locus",
    "variable/equation",
    "variable/Integral/area",
    "variable/Integral/curve",
};

// The code that goes with the first word of kFunctionTopicWords; a word inserted there shifts the
// pages of the codes after it.
constexpr int32_t kFirstFunctionTopic = 4;

struct CommandPage {
    uint32_t commandId;
    const char* page;
};

// The help items of the General and Functions menus.
constexpr CommandPage kCommandPages[] = {
    {32824, "function/function.htm"},
    {32825, "function/string.htm"},
    {32826, "function/bits.htm"},
    {32827, "function/logic.htm"},
    {32828, "function/condition.htm"},
    {32829, "function/normal.htm"},
    {32830, "function/statistics.htm"},
    {32831, "function/point.htm"},
    {32832, "function/vectormatrix.htm"},
    {32833, "function/variable/integral.htm"},
    {32834, "function/variable/series.htm"},
    {32835, "function/variable/product.htm"},
    {32836, "function/variable/equation.htm"},
    {32837, "function/variable/locus.htm"},
    {32838, "function/complex.htm"},
    {32839, "function/operator.htm"},
    {32850, "sentence/number.htm"},
    {32851, "sentence/operator.htm"},
    {32852, "sentence/formula/outputkey.htm"},
};

} // namespace

std::string HelpPageForTopic(int32_t topic) {
    switch (topic) {
    case 0:
        return "sentence/number.htm";
    case 1:
        return "sentence/formula/outputkey.htm";
    case 2:
        return "sentence/text.htm";
    case 3:
        return "sentence/define.htm";
    default:
        break;
    }
    const int32_t index = topic - kFirstFunctionTopic;
    if (index < 0 || index >= static_cast<int32_t>(kFunctionTopicWords.size()))
        return "function/function.htm";
    // Topic 14 gives index 10, the word "variable/series" and so "function/variable/series.htm".
    return "function/" + std::string(kFunctionTopicWords[static_cast<size_t>(index)]) + ".htm";
}

std::optional<std::string> HelpPageForCommand(uint32_t commandId) {
    // The scan needs no order in the table; if an id stood there twice, the first entry would win.
    for (const CommandPage& entry : kCommandPages) {
        if (entry.commandId == commandId)
            return std::string(entry.page);
    }
    return std::nullopt;
}
