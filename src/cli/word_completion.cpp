/*
 * Turns a line and a caret position into what Tab should do. The word under the caret selects one
 * source of candidates: the commands when it directly follows a leading ":", otherwise keywords
 * and worksheet names together. The sorted candidates then become either a replacement text or a
 * list of choices, never both; when both stay empty there is nothing to complete.
 */
#include "cli/word_completion.h"

#include <algorithm>

#include "engine/keyword_table.h"

namespace {

// The keywords that begin with the word, in the table's order: the editor's list selects the
// first of them, and they follow it.
void AddKeywords(std::string_view word, std::vector<std::string>& candidates) {
    const int32_t first =
        g_keywordTable.PrefixIndex(word.data(), static_cast<int32_t>(word.size()));
    if (first < 0) {
        return;
    }
    // Matches must stand next to each other in the table, since the scan ends at the first entry
    // without the prefix.
    for (int32_t i = first; i < g_keywordTable.count; ++i) {
        std::string_view name = g_keywordTable.entries[i]->name;
        if (!name.starts_with(word)) {
            break;
        }
        candidates.emplace_back(name);
    }
}

// The list must not be empty, because front() is read unchecked; CompleteWord returns before this
// call when nothing matches.
std::string SharedBeginning(const std::vector<std::string>& candidates) {
    std::string shared = candidates.front();
    for (const std::string& candidate : candidates) {
        size_t length = 0;
        while (length < shared.size() && length < candidate.size() &&
               shared[length] == candidate[length]) {
            ++length;
        }
        shared.resize(length);
    }
    return shared;
}

// Only blanks may precede the colon, and the word must touch it: in "  :he" the word begins at 3
// and the colon is at 2, so it counts, while "a:he" and ": he" do not.
bool IsCommandWord(std::string_view line, int wordBegin) {
    std::string_view before = line.substr(0, static_cast<size_t>(wordBegin));
    size_t colon = before.find_first_not_of(" \t");
    return colon != std::string_view::npos && before[colon] == ':' && colon + 1 == before.size();
}

void AddStartingWith(std::string_view word, const std::vector<std::string>& names,
                     std::vector<std::string>& candidates) {
    for (const std::string& name : names) {
        if (std::string_view(name).starts_with(word)) {
            candidates.push_back(name);
        }
    }
}

} // namespace

WordCompletion CompleteWord(std::string_view line, int caret, const std::vector<std::string>& names,
                            const std::vector<std::string>& commands) {
    WordCompletion completion;
    completion.word = WordAtCaret(line, caret);
    if (completion.word.Empty()) {
        // a lone ":" lists the commands
        if (IsCommandWord(line, caret)) {
            completion.word = {caret, caret};
            completion.choices = commands;
        }
        return completion;
    }
    const std::string_view word =
        line.substr(static_cast<size_t>(completion.word.begin),
                    static_cast<size_t>(completion.word.end - completion.word.begin));
    std::vector<std::string> candidates;
    if (IsCommandWord(line, completion.word.begin)) {
        AddStartingWith(word, commands, candidates);
    } else {
        AddKeywords(word, candidates);
        AddStartingWith(word, names, candidates);
    }
    // unique drops only adjacent equals, hence the sort; a name equal to a keyword would otherwise
    // count as two candidates.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.empty()) {
        return completion;
    }
    std::string shared = SharedBeginning(candidates);
    // Every candidate begins with the word, so a longer shared part means progress: "si" with
    // "sin" and "sinh" gives "sin", and the next Tab offers both as choices.
    if (shared.size() > word.size()) {
        completion.text = shared;
    } else if (candidates.size() > 1) {
        completion.choices = std::move(candidates);
    }
    return completion;
}
