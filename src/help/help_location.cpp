/*
 * Builds and takes apart the addresses that name a page inside a help file.
 */
#include "help/help_location.h"

#include "store/user_folders.h"

std::optional<HelpLocation> SplitHelpAddress(const std::string& address) {
    const size_t separator = address.rfind("::");
    if (separator == std::string::npos)
        return std::nullopt;
    HelpLocation location;
    location.file = address.substr(0, separator);
    std::string object = address.substr(separator + 2);
    const size_t hash = object.find('#');
    if (hash != std::string::npos) {
        location.anchor = object.substr(hash + 1);
        object.erase(hash);
    }
    // Tested after the anchor is cut off, so "x.chm::#top" gives no location, while
    // "x.chm::html/a.htm#top" gives "/html/a.htm" and "top".
    if (object.empty())
        return std::nullopt;
    if (object.front() != '/')
        object.insert(object.begin(), '/');
    location.objectPath = std::move(object);
    return location;
}

std::string HelpAddressForPage(const std::string& page) {
    return CurrentUserFolders().DataPath("Quantora.chm") + "::/html/" + page;
}
