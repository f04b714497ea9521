// ShowHelp in one process: the first request shows the first-use pages before the page asked for,
// later requests only their page; addresses are built from the executable's folder.
#include "help/help_browser.h"
#include "help/help_topics.h"
#include "help/help_viewer.h"
#include "help/show_help.h"
#include "help_test_support.h"
#include "support/program_folder.h"

#include <QDialog>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Follows the single active viewer through a chain of requests. The slots share that viewer and
// its history and run in the order of their declaration, so several rely on what the one before
// left open. Deleting the owner in the middle of the chain ends the first viewer, and the slots
// after it work with its successor. Slots that change the executable's folder put it back before
// they end, because AddressOf builds the expected addresses from it.
QString PathOf(const QUrl& url) {
    return url.path();
}

} // namespace

class ShowHelpTest : public QObject {
    Q_OBJECT

private slots:
    // Must run first: the first-use pages appear once per process. They are shown, but Back leads
    // only through pages the user asked for.
    void firstRequestShowsTheFirstUsePagesBeforeTheRequestedOne() {
        QVERIFY(ActiveHelpViewer() == nullptr);
        // Creates the viewer ahead of the request, so that the signal is connected before the
        // first page appears. ShowHelp then has to use this same viewer, or the list stays empty.
        CHelpBrowser* browser = HelpViewerForOwner(nullptr)->Browser();
        QStringList shown;
        connect(browser, &QTextBrowser::sourceChanged, this,
                [&shown](const QUrl& url) { shown << PathOf(url); });
        ShowHelp(nullptr, "function/normal.htm");
        CHelpViewer* viewer = ActiveHelpViewer();
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QCOMPARE(Current(*viewer), AddressOf("function/normal.htm"));
        QCOMPARE(viewer->Browser()->documentTitle(), QStringLiteral("Normal functions"));

        QStringList expected;
        for (const char* page : kFirstUsePages)
            expected << QStringLiteral("/html/") + QLatin1String(page);
        expected << QStringLiteral("/html/function/normal.htm");
        QCOMPARE(shown, expected);
        // Several pages have been shown, yet the history is empty: the first-use pages must not
        // leave entries behind.
        QCOMPARE(browser->backwardHistoryCount(), 0);
        QVERIFY(!viewer->BackAction()->isEnabled());
        // The lambda holds a reference to the local list, and the browser outlives this slot, so a
        // later page change would write to a list that is gone.
        disconnect(browser, nullptr, this, nullptr);
    }

    void laterRequestsShowOnlyTheirPage() {
        ShowHelp(nullptr, "function/logic.htm");
        CHelpViewer* viewer = ActiveHelpViewer();
        QCOMPARE(Current(*viewer), AddressOf("function/logic.htm"));
        // The one entry is normal.htm from the slot before; a first-use page shown again would
        // raise the count.
        QCOMPARE(viewer->Browser()->backwardHistoryCount(), 1);
        QCOMPARE(PathOf(viewer->Browser()->historyUrl(-1)),
                 QStringLiteral("/html/function/normal.htm"));
        QVERIFY(viewer->BackAction()->isEnabled());
    }

    void theExecutableFolderIsTheFolderOfTheRunningProgram() {
        // Removes the override, so the folder is worked out from the running program.
        OverrideExecutableDir(std::nullopt);
        QCOMPARE(QString::fromStdString(ExecutableDir()), QCoreApplication::applicationDirPath());
        UseTheProgramFolder();
    }

    void keywordHelpOpensTheTopicPageOrTheQuickHelpPage() {
        ShowKeywordHelp(nullptr, "integral_area_xy");
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf("function/variable/Integral/area.htm"));
        ShowKeywordHelp(nullptr, "hex");
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf("sentence/formula/outputkey.htm"));
        // Words that lead to no topic, here "Sin" and the empty text, end on the quick help page
        // instead of leaving the old page open.
        ShowKeywordHelp(nullptr, "Sin");
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf(kQuickHelpPage));
        ShowKeywordHelp(nullptr, "");
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf(kQuickHelpPage));
    }

    void helpCommandsOpenTheirPageAndOtherIdsNothing() {
        QVERIFY(ShowHelpForCommand(nullptr, 32833));
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf("function/variable/integral.htm"));
        // 32845 lies in the gap between the help items; the result is false and the page opened
        // before stays.
        QVERIFY(!ShowHelpForCommand(nullptr, 32845));
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf("function/variable/integral.htm"));
    }

    // The viewer belongs to the window that asked last, so that it stays usable while that window
    // is modal; it closes with it, and the next request opens a new one.
    void theViewerIsAWindowOfItsOwnerAndClosesWithIt() {
        // On the heap so that it can be deleted in the middle of the test. The viewer is its child
        // and is destroyed with it, which the QPointer shows by turning null.
        auto* dialog = new QDialog;
        ShowHelp(dialog, kAllKeywordsHelpPage);
        QPointer<CHelpViewer> viewer = ActiveHelpViewer();
        QCOMPARE(viewer->parentWidget(), dialog);
        // A widget with a parent is normally embedded in it; the viewer has to remain a window of
        // its own.
        QVERIFY(viewer->isWindow());
        QCOMPARE(Current(*viewer), AddressOf(kAllKeywordsHelpPage));
        delete dialog;
        QVERIFY(viewer.isNull());
        QVERIFY(ActiveHelpViewer() == nullptr);

        ShowHelp(nullptr, kHelpContentsPage);
        QVERIFY(ActiveHelpViewer() != nullptr);
        QCOMPARE(ActiveHelpViewer()->Browser()->backwardHistoryCount(), 0);
        QCOMPARE(Current(*ActiveHelpViewer()), AddressOf(kHelpContentsPage));
    }

    // Help asked for from the viewer itself keeps the viewer where it is.
    void helpFromTheViewerItselfShowsThePageInIt() {
        CHelpViewer* viewer = ActiveHelpViewer();
        QWidget* owner = viewer->parentWidget();
        // The widget passed lies inside the viewer. Taken as the new owner, it would make the
        // viewer a child of its own child.
        ShowHelp(viewer->Browser(), kQuickHelpPage);
        QCOMPARE(ActiveHelpViewer(), viewer);
        QCOMPARE(viewer->parentWidget(), owner);
        QCOMPARE(Current(*viewer), AddressOf(kQuickHelpPage));
    }

    void aMissingHelpFileShowsAMessageInsteadOfThePage() {
        OverrideExecutableDir("/nonexistent/quantora");
        ShowHelp(nullptr, kLocusHelpPage);
        CHelpViewer* viewer = ActiveHelpViewer();
        // AddressOf does not fit here: for the folder "/nonexistent/quantora" the expected file
        // lies in "/nonexistent/share/quantora", beside that folder and not in it.
        QCOMPARE(Current(*viewer),
                 QStringLiteral("/nonexistent/share/quantora/Quantora.chm::/html/") +
                     QLatin1String(kLocusHelpPage));
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("could not be opened")));
        QCOMPARE(viewer->Contents()->topLevelItemCount(), 0);

        UseTheProgramFolder();
        ShowHelp(nullptr, kLocusHelpPage);
        // The pointer from before is used on purpose: the same viewer must recover once the file
        // can be found, and fill its contents tree again.
        QCOMPARE(Current(*viewer), AddressOf(kLocusHelpPage));
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("locus window")));
        QVERIFY(viewer->Contents()->topLevelItemCount() > 0);
    }
};

QTEST_MAIN(ShowHelpTest)
#include "show_help_test.moc"
