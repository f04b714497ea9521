// The sitemap reader behind the viewer's contents and index.
#include "help/help_sitemap.h"

#include <QtTest>

namespace {

// Feeds hand-written sitemap text to ParseHelpSitemap and compares the tree of items it returns.
// Entry builds one well-formed item, and the tests put list tags around such items to form levels.
// The cases go from a regular nested list through loose markup and broken text to nesting far
// beyond the depth limit.
std::string Entry(const std::string& name, const std::string& local) {
    return "<LI> <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
}

} // namespace

class HelpSitemapTest : public QObject {
    Q_OBJECT

private slots:
    void nestedListsBecomeChildren() {
        // The inner list follows the entry A, so B and "C & D" become children of A, and E after
        // the closing tag is top level again. The site properties object must not turn into an
        // item.
        const std::string text = "<HTML><BODY><OBJECT type=\"text/site properties\">"
                                 "<param name=\"Window Styles\" value=\"1\"></OBJECT><UL>" +
                                 Entry("A", "html/a.htm") + "<UL>" + Entry("B", "html/b.htm") +
                                 Entry("C &amp; D", "html/c.htm#x") + "</UL>" +
                                 Entry("E", "html/e.htm") + "</UL></BODY></HTML>";
        const std::vector<HelpSitemapItem> items = ParseHelpSitemap(text);
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[0].name, std::string("A"));
        QCOMPARE(items[0].children.size(), size_t(2));
        QCOMPARE(items[0].children[1].name, std::string("C & D"));
        QCOMPARE(items[0].children[1].local, std::string("html/c.htm#x"));
        QCOMPARE(items[1].local, std::string("html/e.htm"));
        QVERIFY(items[1].children.empty());
    }

    void tagsAndAttributesIgnoreCaseAndQuotesMayBeMissing() {
        const std::string text = "<ul><li><object TYPE='text/sitemap'><PARAM NAME=name VALUE='x y'>"
                                 "<param value=\"p.htm\" name=\"LOCAL\"></object></ul>";
        const std::vector<HelpSitemapItem> items = ParseHelpSitemap(text);
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items[0].name, std::string("x y"));
        QCOMPARE(items[0].local, std::string("p.htm"));
    }

    void malformedTextGivesWhatCanBeRead() {
        QVERIFY(ParseHelpSitemap("").empty());
        QVERIFY(ParseHelpSitemap("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" "
                                 "value=\"a.htm\"></OBJECT></UL>")
                    .empty()); // an entry without a name
        // The two closing tags at the start have no list to close and must not disturb what
        // follows. The last object breaks off inside a param tag and yields no item, so A with its
        // single child B remains.
        const std::vector<HelpSitemapItem> open =
            ParseHelpSitemap("</UL></UL><UL>" + Entry("A", "a.htm") + "<UL>" + Entry("B", "b") +
                             "<OBJECT type=\"text/sitemap\"><param name=\"Name");
        QCOMPARE(open.size(), size_t(1));
        QCOMPARE(open[0].children.size(), size_t(1));
    }

    void deepNestingIsFlattenedAtTheLimit() {
        std::string text;
        for (int level = 0; level < 10000; ++level)
            text += "<UL>" + Entry("L" + std::to_string(level), "x.htm");
        const std::vector<HelpSitemapItem> items = ParseHelpSitemap(text);
        int depth = 0;
        size_t total = 0;
        // The walk follows the last item of each level down. No list is ever closed, so items
        // beyond the limit must stay as siblings along this path; the sizes add up to 10000 only
        // if none is dropped.
        const std::vector<HelpSitemapItem>* level = &items;
        while (!level->empty()) {
            ++depth;
            total += level->size();
            level = &level->back().children;
        }
        QCOMPARE(depth, kMaxSitemapDepth);
        QCOMPARE(total, size_t(10000));
    }
};

QTEST_MAIN(HelpSitemapTest)
#include "help_sitemap_test.moc"
