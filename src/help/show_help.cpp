/*
 * Turns a help request, be it a page, a menu command or a keyword, into an address and shows it in
 * the one viewer; the command and keyword paths both end in ShowHelp.
 */
#include "help/show_help.h"

#include "engine/keyword_table.h"
#include "help/help_browser.h"
#include "help/help_location.h"
#include "help/help_topics.h"
#include "help/help_viewer.h"

void ShowHelp(QWidget* owner, const std::string& page) {
    // Kept per process, not per viewer: a viewer made anew after the first was destroyed skips
    // these pages.
    static bool firstUsePagesShown = false;
    CHelpViewer* viewer = HelpViewerForOwner(owner);
    const bool firstRequest = !firstUsePagesShown;
    if (firstRequest) {
        for (const char* firstUsePage : kFirstUsePages)
            viewer->DisplayAddress(HelpAddressForPage(firstUsePage));
        firstUsePagesShown = true;
    }
    viewer->DisplayAddress(HelpAddressForPage(page));
    // the first-use pages were not the user's choice: Back starts at the requested page
    if (firstRequest)
        viewer->Browser()->clearHistory();
    // Comes last because HelpViewerForOwner may have moved the viewer to another parent, which
    // hides the window.
    viewer->ShowOnTop();
}

bool ShowHelpForCommand(QWidget* owner, uint32_t commandId) {
    const std::optional<std::string> page = HelpPageForCommand(commandId);
    if (!page)
        return false;
    ShowHelp(owner, *page);
    return true;
}

void ShowKeywordHelp(QWidget* owner, std::string_view word) {
    if (word.empty())
        return;
    const KeywordEntry* entry = g_keywordTable.Find(word);
    ShowHelp(owner, entry != nullptr ? HelpPageForTopic(entry->helpTopic) : kQuickHelpPage);
}
