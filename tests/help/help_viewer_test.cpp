// The help viewer on the built help file: pages with links, back and forward, anchors, the table
// of contents and the index, and what it shows for addresses it cannot serve.
#include "help/help_browser.h"
#include "help/help_search.h"
#include "help/help_viewer.h"
#include "help_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Drives a real viewer without a user: pages are opened with DisplayAddress, while links and
// contents items are followed by emitting the signals a click would send. What the viewer then
// shows is read back through its address, the title of the page and the state of its actions. Each
// test builds its own viewer, so history and search results do not carry over. This helper
// searches the contents tree at every depth and gives null when no item has exactly that text.
QTreeWidgetItem* FindContentsItem(QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

private slots:
    void linksBackAndForward() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("function/statistics.htm").toStdString());
        CHelpBrowser* browser = viewer.Browser();
        QCOMPARE(browser->documentTitle(), QStringLiteral("Statistics functions"));
        QVERIFY(!viewer.BackAction()->isEnabled());

        // Links are relative to the page being shown, so the next one, "formula/outputkey.htm", is
        // looked for below sentence and no longer below function.
        emit browser->anchorClicked(QUrl(QStringLiteral("../sentence/operator.htm")));
        QCOMPARE(Current(viewer), AddressOf("sentence/operator.htm"));
        emit browser->anchorClicked(QUrl(QStringLiteral("formula/outputkey.htm#percent")));
        QCOMPARE(Current(viewer), AddressOf("sentence/formula/outputkey.htm#percent"));

        viewer.BackAction()->trigger();
        QCOMPARE(Current(viewer), AddressOf("sentence/operator.htm"));
        viewer.BackAction()->trigger();
        QCOMPARE(Current(viewer), AddressOf("function/statistics.htm"));
        // Two steps back undo the two links, so the first page is reached again with nothing
        // behind it and both later pages ahead.
        QVERIFY(!viewer.BackAction()->isEnabled());
        QVERIFY(viewer.ForwardAction()->isEnabled());
        viewer.ForwardAction()->trigger();
        QCOMPARE(Current(viewer), AddressOf("sentence/operator.htm"));
    }

    // Addresses are looked up without regard to case, as the platform's help viewer does.
    void addressesWithAnchorsAndOtherCase() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("function/statistics.htm#median").toStdString());
        QCOMPARE(Current(viewer), AddressOf("function/statistics.htm#median"));
        viewer.DisplayAddress(AddressOf("function/variable/integral/AREA.htm").toStdString());
        QCOMPARE(viewer.Browser()->documentTitle(), QStringLiteral("Definite integral: areas"));
    }

    void theStyleSheetComesFromTheHelpFileAndLocalFilesAreNeverRead() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("function/bits.htm").toStdString());
        CHelpBrowser* browser = viewer.Browser();
        // The relative address is resolved against the page on display: from
        // "/html/function/bits.htm" it leads to "/html/style.css".
        const QVariant css =
            browser->loadResource(QTextDocument::StyleSheetResource, QUrl("../style.css"));
        QVERIFY(css.toString().contains(QStringLiteral("pre.formula")));
        const QVariant local = browser->loadResource(QTextDocument::HtmlResource,
                                                     QUrl(QStringLiteral("file:///etc/hostname")));
        // An invalid variant means that nothing was loaded, which differs from an empty document.
        QVERIFY(!local.isValid());
        // A link out of the help file leaves the page as it is.
        emit browser->anchorClicked(QUrl(QStringLiteral("file:///etc/hostname")));
        QCOMPARE(Current(viewer), AddressOf("function/bits.htm"));
    }

    void pagesThatAreNotThereShowAMessage() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("function/nothing.htm").toStdString());
        QVERIFY(
            viewer.Browser()->toPlainText().contains(QStringLiteral("is not in the help file")));
        // An address without "::" names no page and changes nothing.
        viewer.DisplayAddress(ExecutableDir() + "/Quantora.chm");
        // The address of the page that was not found has become the current one, and the address
        // without a page leaves it in place.
        QCOMPARE(Current(viewer), AddressOf("function/nothing.htm"));
    }

    void theContentsOpenTheirPages() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("about/about.htm").toStdString());
        QTreeWidget* contents = viewer.Contents();
        QCOMPARE(contents->topLevelItemCount(), 4);
        QTreeWidgetItem* area = FindContentsItem(contents, QStringLiteral("Areas"));
        QVERIFY(area != nullptr);
        // The parent is checked as well, because the search ignores levels and could have met an
        // item of the same text in another branch.
        QCOMPARE(area->parent()->text(0), QStringLiteral("Definite integral functions"));
        emit contents->itemClicked(area, 0);
        QCOMPARE(Current(viewer), AddressOf("function/variable/Integral/area.htm"));
        QTreeWidgetItem* window = FindContentsItem(contents, QStringLiteral("The locus window"));
        QVERIFY(window != nullptr);
        emit contents->itemClicked(window, 0);
        QCOMPARE(Current(viewer), AddressOf("function/variable/locus.htm#window"));
    }

    void theIndexFollowsTheTypedWordAndOpensTheEntry() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("about/about.htm").toStdString());
        QVERIFY(viewer.Index()->count() > kKeywordEntriesAtLeast);
        viewer.IndexFilter()->setFocus();
        // Typing only moves the current row of the index; the page is opened by the Return key
        // below.
        QTest::keyClicks(viewer.IndexFilter(), QStringLiteral("median"));
        QVERIFY(viewer.Index()->currentItem() != nullptr);
        QCOMPARE(viewer.Index()->currentItem()->text(), QStringLiteral("median"));
        QTest::keyClick(viewer.IndexFilter(), Qt::Key_Return);
        QCOMPARE(Current(viewer), AddressOf("function/statistics.htm#median"));
    }

    // The search lists every page that holds all the words, by title, and marks them on the page.
    void theSearchFindsWordsOnAllPages() {
        CHelpViewer viewer;
        viewer.DisplayAddress(AddressOf("about/about.htm").toStdString());
        // Upper case on purpose: the marks further down are compared in lower case, so the search
        // has to ignore case.
        viewer.SearchField()->setText(QStringLiteral("MEDIAN"));
        QTest::keyClick(viewer.SearchField(), Qt::Key_Return);
        QListWidget* results = viewer.SearchResults();
        QStringList titles;
        for (int row = 0; row < results->count(); ++row)
            titles << results->item(row)->text();
        QVERIFY2(titles.contains(QStringLiteral("Statistics functions")),
                 qPrintable(titles.join('|')));
        QStringList sorted = titles;
        // This sort is case-sensitive, so the viewer must order its titles in the same way.
        sorted.sort();
        QCOMPARE(titles, sorted);

        // Enter showed the first hit; a single click shows another
        QCOMPARE(viewer.Browser()->documentTitle(), titles.front());
        // The mouse click below needs the geometry of a laid-out window, so the viewer has to be
        // on screen first.
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        const int row = int(titles.indexOf(QStringLiteral("Statistics functions")));
        // Besides a title that was not found (-1), this rules out row 0: Return has already opened
        // the first hit, and clicking it again would prove nothing.
        QVERIFY(row > 0);
        // Item rectangles are given in the coordinates of the viewport, so the click goes to the
        // viewport and not to the list widget.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                          results->visualItemRect(results->item(row)).center());
        QCOMPARE(viewer.Browser()->documentTitle(), QStringLiteral("Statistics functions"));
        const QList<QTextEdit::ExtraSelection> marks = viewer.Browser()->extraSelections();
        QVERIFY(!marks.isEmpty());
        // A mark keeps the spelling of the page, which may be "Median" at the start of a sentence,
        // hence the lower-case comparison.
        for (const QTextEdit::ExtraSelection& mark : marks)
            QCOMPARE(mark.cursor.selectedText().toLower(), QStringLiteral("median"));

        // every word must be on the page; tags and entities are not words of the page
        viewer.Search(QStringLiteral("median zzqqx"));
        QCOMPARE(results->count(), 0);
        // This tag stands in the source of the help pages, so a hit would mean that markup is
        // being searched.
        viewer.Search(QStringLiteral("<title>"));
        QCOMPARE(results->count(), 0);
        // The title and style contents vanish, entities are decoded, and each run of white space,
        // including the non-breaking space and the two spaces inside pre, shrinks to one space.
        // Decoded text such as "<c>" must not be taken for a tag afterwards.
        QCOMPARE(VisibleText("<html><head><title>T</title><style>p{}</style></head>"
                             "<body><p>A&amp;b&nbsp; &lt;c&gt;</p>\n<pre>x  y</pre></body>"),
                 std::string("a&b <c> x y"));
        QCOMPARE(PageTitle("<TITLE> Two\n words </TITLE>"), std::string("Two words"));
    }

private:
    // The comparison with the index is strict, so 152 entries pass and 151 do not.
    static constexpr int kKeywordEntriesAtLeast = 151;
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
