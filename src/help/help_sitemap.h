#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry of a help file's table of contents or index: its title, the page it opens (relative to
// the root of the help file, "html/about/about.htm#anchor") and the entries below it.
struct HelpSitemapItem {
    std::string name;
    std::string local;
    std::vector<HelpSitemapItem> children;
};

// Nesting deeper than this is flattened into the deepest level, so that no table of contents can
// make the viewer recurse without bound.
inline constexpr int kMaxSitemapDepth = 16;

// Reads the sitemap format of a contents (.hhc) or index (.hhk) file: nested <UL> lists of <LI>
// entries, each an <OBJECT type="text/sitemap"> with <param name="Name"> and <param name="Local">.
// Unknown tags are skipped; malformed text gives what could be read.
std::vector<HelpSitemapItem> ParseHelpSitemap(std::string_view text);
