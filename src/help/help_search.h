#pragma once

#include <string>
#include <string_view>
#include <vector>

class CChmFile;

// One page of the help file as the full-text search reads it.
struct HelpSearchPage {
    std::string objectPath; // "/html/function/normal.htm"
    std::string title;      // the page's <title>, or its path when it has none
    std::string text;       // the words a reader sees, lower case, tags and entities resolved
};

// Every HTML page of the help file, read once.
std::vector<HelpSearchPage> ReadSearchPages(const CChmFile& file);

// The text a reader sees of an HTML page, lower case: tags, scripts and styles removed, the
// common entities resolved, white runs made one blank.
std::string VisibleText(std::string_view html);
std::string PageTitle(std::string_view html);

// The pages that hold every word of `query` (case ignored), ordered by title.
std::vector<const HelpSearchPage*> SearchHelpPages(const std::vector<HelpSearchPage>& pages,
                                                   std::string_view query);
