#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

// Opens a page of the help file beside the executable ("<exe dir>/Quantora.chm::/html/<page>") in
// the help viewer, as a window of `owner` (nullptr for none). The first call of a process shows
// the first-use pages (kFirstUsePages) in order before the page asked for, which ends on top.
void ShowHelp(QWidget* owner, const std::string& page);

// The General and Functions menus: opens the page of a help command and returns true, or returns
// false for an id that has no page.
bool ShowHelpForCommand(QWidget* owner, uint32_t commandId);

// The editor's keyword help: opens the topic page of a keyword, the quick-help page for a word
// that is no keyword, and nothing for an empty word.
void ShowKeywordHelp(QWidget* owner, std::string_view word);
