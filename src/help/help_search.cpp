/*
 * Searches the full text of the help file's HTML pages. Reading the pages first turns each into a
 * title and a lower-case text; a query then scans those texts without touching the file. Query
 * words and page text share the same lower-casing and blank rules, which lets a plain substring
 * search match them. Results point into the caller's page list, so that list must outlive them and
 * stay unchanged.
 */
#include "help/help_search.h"

#include <algorithm>
#include <cctype>

#include "help/chm_file.h"

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool EndsWithHtm(const std::string& path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return lower.ends_with(".htm") || lower.ends_with(".html");
}

struct Entity {
    std::string_view name;
    char text;
};

constexpr Entity kEntities[] = {{"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},
                                {"&quot;", '"'}, {"&nbsp;", ' '}, {"&#39;", '\''}};

// The byte an entity at `p` stands for, with its length; 0 when none starts there.
std::size_t EntityAt(std::string_view html, std::size_t p, char& text) {
    for (const Entity& entity : kEntities) {
        if (html.substr(p, entity.name.size()) == entity.name) {
            text = entity.text;
            return entity.name.size();
        }
    }
    return 0;
}

// Past the element that starts at `p` ("<script ...>...</script>" whole, any other tag alone).
std::size_t SkipTag(std::string_view html, std::size_t p) {
    for (std::string_view hidden : {"script", "style", "title"}) {
        std::string open = "<" + std::string(hidden);
        std::string head(html.substr(p, open.size()));
        std::transform(head.begin(), head.end(), head.begin(), Lower);
        if (head == open) {
            std::string lowerRest(html.substr(p));
            std::transform(lowerRest.begin(), lowerRest.end(), lowerRest.begin(), Lower);
            // The offset is relative to p. When a closing tag is found, p moves to its start and
            // the search below ends behind it; without one, only the opening tag is skipped.
            const std::size_t close = lowerRest.find("</" + std::string(hidden));
            if (close != std::string::npos)
                p += close;
            break;
        }
    }
    const std::size_t end = html.find('>', p);
    return end == std::string_view::npos ? html.size() : end + 1;
}

void AppendText(std::string& text, char c) {
    if (IsBlank(c)) {
        // A blank is added only after a non-blank, so runs shrink to one and the text never starts
        // with a blank.
        if (!text.empty() && text.back() != ' ')
            text += ' ';
        return;
    }
    text += Lower(c);
}

} // namespace

std::string VisibleText(std::string_view html) {
    std::string text;
    std::size_t p = 0;
    while (p < html.size()) {
        char resolved = 0;
        if (html[p] == '<') {
            p = SkipTag(html, p);
            AppendText(text, ' ');
        } else if (const std::size_t length = EntityAt(html, p, resolved); length > 0) {
            // Resolved characters go straight to the output and are not scanned again, so an
            // escaped less-than sign shows as text and opens no tag.
            AppendText(text, resolved);
            p += length;
        } else {
            AppendText(text, html[p++]);
        }
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string PageTitle(std::string_view html) {
    // Lower-casing byte by byte keeps the length, so offsets found here are valid in html, from
    // which the title is taken in its own case.
    std::string lower(html);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    const std::size_t open = lower.find("<title>");
    const std::size_t close = lower.find("</title>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    std::string title;
    // 7 is the length of the opening title tag. With that tag at 0 and the closing one at 13, six
    // characters are read from 7, and " A  B " becomes "A B".
    for (char c : html.substr(open + 7, close - open - 7)) {
        if (!IsBlank(c) || (!title.empty() && title.back() != ' '))
            title += IsBlank(c) ? ' ' : c;
    }
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title;
}

std::vector<HelpSearchPage> ReadSearchPages(const CChmFile& file) {
    std::vector<HelpSearchPage> pages;
    for (const std::string& path : file.FilePaths()) {
        std::string html;
        if (!EndsWithHtm(path) || !file.Read(path, html))
            continue;
        std::string title = PageTitle(html);
        pages.push_back({path, title.empty() ? path : std::move(title), VisibleText(html)});
    }
    return pages;
}

std::vector<const HelpSearchPage*> SearchHelpPages(const std::vector<HelpSearchPage>& pages,
                                                   std::string_view query) {
    std::vector<std::string> words;
    std::string word;
    for (char c : query) {
        if (IsBlank(c)) {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word.
            word.clear();
        } else {
            word += Lower(c);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    std::vector<const HelpSearchPage*> found;
    // all_of is true for an empty range, so a blank query would otherwise match every page.
    if (words.empty())
        return found;
    for (const HelpSearchPage& page : pages) {
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            // Words match anywhere in the text, also inside longer words: "art" finds "start".
            return page.text.find(w) != std::string::npos;
        });
        if (all)
            found.push_back(&page);
    }
    std::stable_sort(
        found.begin(), found.end(),
        [](const HelpSearchPage* a, const HelpSearchPage* b) { return a->title < b->title; });
    return found;
}
