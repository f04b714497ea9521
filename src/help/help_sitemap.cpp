/*
 * Turns a sitemap text of nested lists into a tree of entries. The parser walks from one tag to
 * the next, ignoring the text between them, and hands list, object and param tags to a builder
 * that keeps the current position in the tree. An entry is collected between its object tags and
 * stored at the closing one, so a list that follows it can become its children. Unknown tags are
 * skipped.
 */
#include "help/help_sitemap.h"

#include <cctype>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string DecodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#39;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, ch] : kEntities) {
                if (text.substr(i, entity.size()) == entity) {
                    out += ch;
                    // The loop's own increment takes the last step past the entity. Decoded
                    // characters are not looked at again, so an escaped ampersand followed by
                    // "lt;" does not turn into a less-than sign.
                    i += entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i];
    }
    return out;
}

// One tag: its lower-case name (with a leading "/" for a closing tag) and its raw attribute text.
struct Tag {
    std::string name;
    // Points into the parsed text, so a tag must not outlive that text.
    std::string_view attributes;
};

// The value of attribute `key` in a tag's attribute text, quoted or bare; empty when absent.
std::string AttributeValue(std::string_view attributes, std::string_view key) {
    size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i])))
            ++i;
        const size_t nameStart = i;
        while (i < attributes.size() && attributes[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(attributes[i])))
            ++i;
        const std::string_view name = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i])))
            ++i;
        // A name without "=" has no value: in "compact name=x" the scan stops at "n", and the loop
        // reads the next attribute from there.
        if (i >= attributes.size() || attributes[i] != '=') {
            if (i == nameStart)
                ++i;
            continue;
        }
        ++i;
        while (i < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[i])))
            ++i;
        std::string_view value;
        if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\'')) {
            const char quote = attributes[i++];
            const size_t end = attributes.find(quote, i);
            // A missing closing quote lets the value run to the end; i may then be one past the
            // size, which the loop conditions allow for.
            const size_t stop = end == std::string_view::npos ? attributes.size() : end;
            value = attributes.substr(i, stop - i);
            i = stop + 1;
        } else {
            const size_t valueStart = i;
            while (i < attributes.size() &&
                   !std::isspace(static_cast<unsigned char>(attributes[i])))
                ++i;
            value = attributes.substr(valueStart, i - valueStart);
        }
        if (EqualsIgnoringCase(name, key))
            return DecodeEntities(value);
    }
    return {};
}

// Reads the tag that starts at text[pos] == '<' and moves pos past it.
Tag ReadTag(std::string_view text, size_t& pos) {
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos)
        end = text.size();
    std::string_view inside = text.substr(pos + 1, end - pos - 1);
    // An unclosed tag takes the rest of the text, and pos then equals the size, which ends the
    // caller's search.
    pos = end < text.size() ? end + 1 : end;
    size_t nameEnd = 0;
    while (nameEnd < inside.size() && !std::isspace(static_cast<unsigned char>(inside[nameEnd])) &&
           inside[nameEnd] != '/')
        ++nameEnd;
    // The scan above stops at a slash, so "br/" gives "br"; a closing tag stops it at once and is
    // read again from behind its slash, giving "/ul".
    if (nameEnd == 0 && !inside.empty() && inside[0] == '/') {
        nameEnd = 1;
        while (nameEnd < inside.size() &&
               !std::isspace(static_cast<unsigned char>(inside[nameEnd])))
            ++nameEnd;
    }
    Tag tag;
    for (char ch : inside.substr(0, nameEnd))
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    tag.attributes = inside.substr(nameEnd);
    return tag;
}

// The lists being filled, innermost last; each points into the tree that is being built.
class SitemapBuilder {
public:
    explicit SitemapBuilder(std::vector<HelpSitemapItem>& root) { levels_.push_back(&root); }

    // <UL>: the outermost list is the root; an inner list holds the children of the last entry of
    // the list around it.
    void OpenList() {
        std::vector<HelpSitemapItem>* current = levels_.back();
        // A list with no entry before it, or one at the depth limit, opens no level, so its
        // entries join the current list instead of being lost.
        const bool nests = !openLists_.empty() && !current->empty() &&
                           levels_.size() < static_cast<size_t>(kMaxSitemapDepth);
        if (nests)
            levels_.push_back(&current->back().children);
        // Recorded also when no level was opened, so that the matching closing tag pops nothing.
        openLists_.push_back(nests);
    }

    void CloseList() {
        if (openLists_.empty())
            return;
        if (openLists_.back())
            levels_.pop_back();
        openLists_.pop_back();
    }

    void BeginItem() {
        item_ = HelpSitemapItem{};
        inItem_ = true;
    }
    void Param(const std::string& name, const std::string& value) {
        if (!inItem_)
            return;
        // The first non-empty value wins; a later param of the same name is ignored.
        if (EqualsIgnoringCase(name, "Name") && item_.name.empty())
            item_.name = value;
        else if (EqualsIgnoringCase(name, "Local") && item_.local.empty())
            item_.local = value;
    }
    void EndItem() {
        // Entries without a name are dropped, and a closing object tag with no sitemap entry begun
        // stores nothing.
        if (inItem_ && !item_.name.empty())
            levels_.back()->push_back(std::move(item_));
        inItem_ = false;
    }

private:
    // Never empty: the root goes in first, and only a list that pushed a level pops one. The
    // pointers stay valid because entries are added to the innermost list alone, so an outer
    // vector does not grow, and move its entries, while a level below it is open.
    std::vector<std::vector<HelpSitemapItem>*> levels_;
    std::vector<bool> openLists_; // per open <UL>: whether it opened a level of children
    bool inItem_ = false;
    HelpSitemapItem item_;
};

} // namespace

std::vector<HelpSitemapItem> ParseHelpSitemap(std::string_view text) {
    std::vector<HelpSitemapItem> root;
    SitemapBuilder builder(root);
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const Tag tag = ReadTag(text, pos);
        if (tag.name == "ul")
            builder.OpenList();
        else if (tag.name == "/ul")
            builder.CloseList();
        else if (tag.name == "object" &&
                 EqualsIgnoringCase(AttributeValue(tag.attributes, "type"), "text/sitemap"))
            builder.BeginItem();
        else if (tag.name == "param")
            builder.Param(AttributeValue(tag.attributes, "name"),
                          AttributeValue(tag.attributes, "value"));
        else if (tag.name == "/object")
            builder.EndItem();
    }
    return root;
}
