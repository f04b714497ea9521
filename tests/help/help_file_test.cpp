// The compiled help file beside the test executables, read back through chmlib: every page the
// program opens is in it, every keyword has its entry on its family page, and every link of the
// pages, the contents and the index leads somewhere.
#include "engine/keyword_table.h"
#include "help/chm_file.h"
#include "help/help_sitemap.h"
#include "help/help_topics.h"
#include "store/user_folders.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

#include <set>

namespace {

// Checks the built help archive itself, without a viewer. initTestCase opens the archive once and
// fills a set with its stored paths; the later slots share both, so they depend on it having run.
// Links from pages, contents and index all pass through ResolveLink, which turns them into a
// stored path and an anchor, and HasAnchor then looks for that anchor in the raw text of the
// target page.
std::string HelpFilePath() {
    return ExecutableDir() + "/Quantora.chm";
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

// Every page path that some part of the program asks for.
std::vector<std::string> PagesTheProgramOpens() {
    std::vector<std::string> pages = {kHelpContentsPage,   kAllKeywordsHelpPage,    kQuickHelpPage,
                                      kTextColourHelpPage, kGeneralOptionsHelpPage, kLocusHelpPage};
    for (const char* page : kFirstUsePages)
        pages.emplace_back(page);
    for (int32_t topic = 0; topic <= 19; ++topic)
        pages.push_back(HelpPageForTopic(topic));
    // The range takes in ids that have no page, such as 32840; those give an empty optional and
    // are skipped. The same page may enter the list more than once, which only repeats a look-up.
    for (uint32_t id = 32781; id <= 32954; ++id) {
        if (const std::optional<std::string> page = HelpPageForCommand(id))
            pages.push_back(*page);
    }
    return pages;
}

// The object path a link of the page at `from` leads to, and its anchor; empty for links that
// leave the help file.
bool ResolveLink(const std::string& from, const QString& href, std::string& path,
                 std::string& anchor) {
    // The scheme makes the base an absolute address, so relative links resolve as in a browser:
    // from "/html/function/statistics.htm", "../sentence/operator.htm" gives
    // "/html/sentence/operator.htm", and a bare "#median" keeps the page and sets only the anchor.
    const QUrl base(QStringLiteral("help:") + Latin1(from));
    const QUrl link(href);
    // A link with a scheme of its own is not relative; path and anchor are then left untouched, so
    // callers must test the result before using them.
    if (!link.isRelative())
        return false;
    const QUrl target = base.resolved(link);
    path = target.path().toStdString();
    anchor = target.fragment().toStdString();
    return true;
}

// A plain text search: the tag must be lower case, with name as its single attribute in double
// quotes, and the anchor must match in case.
bool HasAnchor(const std::string& page, const std::string& anchor) {
    return page.find("<a name=\"" + anchor + "\">") != std::string::npos;
}

} // namespace

class HelpFileTest : public QObject {
    Q_OBJECT

private:
    CChmFile file_;
    std::set<std::string> storedPaths_;

    std::string Page(const std::string& objectPath) {
        std::string text;
        file_.Read(objectPath, text);
        return text;
    }

private slots:
    void initTestCase() {
        QVERIFY2(file_.Open(HelpFilePath()), HelpFilePath().c_str());
        for (const std::string& path : file_.FilePaths())
            storedPaths_.insert(path);
    }

    // The viewer finds pages whatever their case, so the exact spelling ("Integral") is checked on
    // the stored names.
    void everyPageTheProgramOpensIsStoredUnderItsExactPath() {
        for (const std::string& page : PagesTheProgramOpens()) {
            const std::string path = "/html/" + page;
            QVERIFY2(storedPaths_.count(path) == 1, path.c_str());
            QVERIFY2(file_.Contains(path), path.c_str());
            QVERIFY2(Page(path).find("<title>") != std::string::npos, path.c_str());
        }
        // The folder "Integral" and the page "integral.htm" lie side by side and differ in case,
        // so a look-up that ignores case could not show a wrong spelling of either.
        QVERIFY(storedPaths_.count("/html/function/variable/Integral/area.htm") == 1);
        QVERIFY(storedPaths_.count("/html/function/variable/Integral/curve.htm") == 1);
        QVERIFY(storedPaths_.count("/html/function/variable/integral.htm") == 1);
    }

    void everyKeywordHasAnEntryOnItsFamilyPage() {
        // Without this check an empty table would pass, since the loop below would have nothing to
        // test.
        QCOMPARE(g_keywordTable.count, kKeywordCount);
        for (int32_t i = 0; i < g_keywordTable.count; ++i) {
            const KeywordEntry& entry = *g_keywordTable.entries[i];
            const std::string path = "/html/" + HelpPageForTopic(entry.helpTopic);
            const std::string message = std::string(entry.name) + " on " + path;
            QVERIFY2(HasAnchor(Page(path), entry.name), message.c_str());
        }
    }

    void everyKeywordIsInTheIndex() {
        std::set<std::string> names;
        // Only top-level items are collected, so a keyword nested below another index entry would
        // count as absent.
        for (const HelpSitemapItem& item : ParseHelpSitemap(Page("/index.hhk")))
            names.insert(item.name);
        for (int32_t i = 0; i < g_keywordTable.count; ++i)
            QVERIFY2(names.count(g_keywordTable.entries[i]->name) == 1,
                     g_keywordTable.entries[i]->name);
    }

    void everyLinkOfEveryPageLeadsToAStoredPageAndAnchor() {
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        int links = 0;
        for (const std::string& from : storedPaths_) {
            // The length is tested first because size() - 4 is unsigned and would wrap for a
            // shorter path, making compare throw.
            if (from.size() < 4 || from.compare(from.size() - 4, 4, ".htm") != 0)
                continue;
            const QString text = Latin1(Page(from));
            for (const QRegularExpressionMatch& match : href.globalMatch(text)) {
                std::string path;
                std::string anchor;
                if (!ResolveLink(from, match.captured(1), path, anchor))
                    continue;
                const std::string message = from + " -> " + match.captured(1).toStdString();
                QVERIFY2(storedPaths_.count(path) == 1, message.c_str());
                if (!anchor.empty())
                    QVERIFY2(HasAnchor(Page(path), anchor), message.c_str());
                ++links;
            }
        }
        // Guards against a pattern that no longer matches: with no links found, the loops above
        // would pass without checking anything. Links that leave the help file are not counted.
        QVERIFY(links > 300);
    }

    void everyEntryOfTheContentsAndTheIndexLeadsToAStoredPage() {
        for (const char* sitemap : {"/toc.hhc", "/index.hhk"}) {
            std::vector<HelpSitemapItem> pending = ParseHelpSitemap(Page(sitemap));
            QVERIFY2(!pending.empty(), sitemap);
            int entries = 0;
            while (!pending.empty()) {
                // The item is moved out before the pop because pushing its children may reallocate
                // the vector. The order of the visits does not matter, so a stack does instead of
                // recursion.
                HelpSitemapItem item = std::move(pending.back());
                pending.pop_back();
                std::string path;
                std::string anchor;
                // Entries are relative to the root of the archive, not to a page: "html/c.htm#x"
                // becomes the path "/html/c.htm" and the anchor "x".
                QVERIFY(ResolveLink("/", Latin1(item.local), path, anchor));
                QVERIFY2(storedPaths_.count(path) == 1, item.local.c_str());
                if (!anchor.empty())
                    QVERIFY2(HasAnchor(Page(path), anchor), item.local.c_str());
                for (HelpSitemapItem& child : item.children)
                    pending.push_back(std::move(child));
                ++entries;
            }
            QVERIFY(entries > 20);
        }
    }

    // Pages written into the source folder but left out of the project file would be missing.
    void everyPageOfTheSourcesIsCompiledIn() {
        const QString sources =
            QDir::cleanPath(QStringLiteral(QUANTORA_TEST_DATA "/../../resources/help/html"));
        QDirIterator it(sources, {QStringLiteral("*.htm"), QStringLiteral("*.css")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int pages = 0;
        while (it.hasNext()) {
            const QString relative = QDir(sources).relativeFilePath(it.next());
            const std::string path = "/html/" + relative.toStdString();
            QVERIFY2(storedPaths_.count(path) == 1, path.c_str());
            ++pages;
        }
        // A wrong or missing source folder gives the iterator no files, and the test would then
        // pass without having compared a page.
        QVERIFY(pages > 30);
    }
};

QTEST_MAIN(HelpFileTest)
#include "help_file_test.moc"
