#pragma once

#include <optional>
#include <string>

// A help address "<help file>::/html/page.htm#anchor" taken apart: the file's path, the object
// path inside it (starting with "/") and the anchor without its "#".
struct HelpLocation {
    std::string file;
    std::string objectPath;
    std::string anchor;
};

// Splits an address at its last "::". Without "::", or with nothing after it, there is no page to
// show and the result is empty.
std::optional<HelpLocation> SplitHelpAddress(const std::string& address);

// The address of `page` (a path below the "html" folder) in the help file beside the executable:
// "<exe dir>/Quantora.chm::/html/<page>".
std::string HelpAddressForPage(const std::string& page);
