#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Help pages are paths below the "html" folder of the help file.

// Fixed pages that windows open directly.
inline constexpr const char kHelpContentsPage[] = "about/about.htm";          // Help contents
inline constexpr const char kAllKeywordsHelpPage[] = "tools/allkeywords.htm"; // All keywords, Help
inline constexpr const char kQuickHelpPage[] = "tools/fasthelp.htm"; // editor F2, no keyword
inline constexpr const char kTextColourHelpPage[] = "options/textcolor.htm"; // text colour dialog
inline constexpr const char kGeneralOptionsHelpPage[] = "options/genoption.htm"; // options dialog
inline constexpr const char kLocusHelpPage[] = "function/variable/locus.htm"; // locus dialog, Help

// The pages shown, in this order, before the first page a process asks for.
inline constexpr std::array<const char*, 6> kFirstUsePages = {
    "sentence/formula/outputkey.htm",       "function/bits.htm",
    "function/variable/locus.htm",          "tools/fasthelp.htm",
    "function/variable/Integral/curve.htm", "options/textcolor.htm",
};

// The page of a keyword's help topic code (KeywordEntry::helpTopic): codes 0..3 are sentence
// pages, 4..19 function pages. A code outside 0..19 gives the page of all functions.
std::string HelpPageForTopic(int32_t topic);

// The page of a command of the General and Functions menus (ids 32824..32852), or nothing for any
// other id.
std::optional<std::string> HelpPageForCommand(uint32_t commandId);
