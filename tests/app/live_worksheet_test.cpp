// The live worksheet: results follow the text as it is typed, with a stand-in calculation where a
// test must control how long a run takes and see every stop request.

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <atomic>
#include <mutex>

#include "app/live_calculation.h"
#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "locus/locus_dlg.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

// A calculation that takes `runMs` unless it is asked to stop first, and writes "<text>!" as its
// result. It logs which texts started and which were stopped.
class SlowCalculation {
public:
    explicit SlowCalculation(int runMs) : runMs(runMs) {}

    CalculateFunction Function() {
        return
            [this](std::string_view text, const CalcSettings& settings, CalculationOutput& output) {
                Log(started, text);
                QElapsedTimer clock;
                clock.start();
                while (clock.elapsed() < runMs) {
                    if (settings.progress != nullptr && settings.progress->StopRequested()) {
                        Log(stopped, text);
                        output.resultText = "stopped " + std::string(text);
                        return CalculationStatus::Calculated;
                    }
                    QThread::msleep(1);
                }
                output.resultText = std::string(text) + "!";
                return CalculationStatus::Calculated;
            };
    }
    std::vector<std::string> Started() { return Copy(started); }
    std::vector<std::string> Stopped() { return Copy(stopped); }

private:
    void Log(std::vector<std::string>& log, std::string_view text) {
        std::lock_guard<std::mutex> hold(lock);
        log.emplace_back(text);
    }
    std::vector<std::string> Copy(const std::vector<std::string>& log) {
        std::lock_guard<std::mutex> hold(lock);
        return log;
    }

    const int runMs;
    std::mutex lock;
    std::vector<std::string> started;
    std::vector<std::string> stopped;
};

// Every result text the window shows, in order, sampled from the dialog's own string.
class ResultWatch : public QObject {
public:
    explicit ResultWatch(const CMainDlg& dialog) : dialog(dialog) {
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [this] { Sample(); });
        timer.start();
    }
    void Sample() {
        if (shown.empty() || shown.back() != this->dialog.ResultText())
            shown.push_back(this->dialog.ResultText());
    }
    std::vector<std::string> shown;

private:
    const CMainDlg& dialog;
    QTimer timer;
};

void ShowDialog(CMainDlg& dialog) {
    dialog.setWindowState(Qt::WindowNoState);
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Editor()->View()->setFocus();
}

std::string Numbered(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "a" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    return text;
}

constexpr int kSettle = 5000; // ms a QTRY waits at most for a pause and a run

} // namespace

class LiveWorksheetTest : public QObject {
    Q_OBJECT

private slots:
    // Typing gives the result of the whole text after the pause, as Calculate would, and with no
    // message box, no status text in the pane and no focus change.
    void resultsFollowTheTypedText() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        QVERIFY(dialog.LiveCalcOn());
        QTest::keyClicks(dialog.Editor()->View(), "x = 6*7;");
        // nothing before the pause has passed
        QCOMPARE(dialog.ResultText(), std::string());
        QTRY_COMPARE_WITH_TIMEOUT(dialog.ResultText(), RunCalculator("x = 6*7;", {}), kSettle);
        QVERIFY(dialog.Editor()->View()->hasFocus());
        QVERIFY(!dialog.Progress()->isVisible());

        // deleting everything empties the pane without asking for formulas
        dialog.Editor()->View()->SelectAll();
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Delete);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Output()->Bytes(), std::string(), kSettle);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.StatusLine()->text(), QString(), kSettle);
        QVERIFY(folder.messages.empty());
        dialog.reject();
    }

    // An edit during a run stops it; only the result of the newest text is ever shown.
    void aStaleResultIsNeverShown() {
        ProgramFolder folder;
        CMainDlg dialog;
        SlowCalculation slow(800);
        dialog.SetCalculateFunction(slow.Function());
        ShowDialog(dialog);
        ResultWatch watch(dialog);
        QTest::keyClicks(dialog.Editor()->View(), "1");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Live()->IsRunning(), kSettle);
        QTest::keyClicks(dialog.Editor()->View(), "2");
        QTRY_COMPARE_WITH_TIMEOUT(slow.Started().size(), size_t(2), kSettle);
        QTest::keyClicks(dialog.Editor()->View(), "3");
        QTRY_COMPARE_WITH_TIMEOUT(dialog.ResultText(), std::string("123!"), kSettle);
        QTest::qWait(50);
        watch.Sample();
        QCOMPARE(watch.shown, (std::vector<std::string>{"", "123!"}));
        QCOMPARE(slow.Stopped(), (std::vector<std::string>{"1", "12"}));
        QCOMPARE(slow.Started(), (std::vector<std::string>{"1", "12", "123"}));
        dialog.reject();
    }

    // A run that ends after a newer edit was made, without looking at the stop request, is
    // dropped all the same.
    void aRunThatIgnoresTheStopIsDroppedToo() {
        ProgramFolder folder;
        CMainDlg dialog;
        std::atomic<int> runs{0};
        dialog.SetCalculateFunction(
            [&](std::string_view text, const CalcSettings&, CalculationOutput& output) {
                ++runs;
                QThread::msleep(300);
                output.resultText = std::string(text) + "!";
                return CalculationStatus::Calculated;
            });
        ShowDialog(dialog);
        ResultWatch watch(dialog);
        QTest::keyClicks(dialog.Editor()->View(), "a");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Live()->IsRunning(), kSettle);
        QTest::keyClicks(dialog.Editor()->View(), "b");
        QTRY_COMPARE_WITH_TIMEOUT(dialog.ResultText(), std::string("ab!"), kSettle);
        watch.Sample();
        QCOMPARE(watch.shown, (std::vector<std::string>{"", "ab!"}));
        QCOMPARE(runs.load(), 2);
        dialog.reject();
    }

    // A series of 10^8 samples runs on while the editor takes every key at once; the edit stops
    // it and the new text is calculated instead.
    void typingIsNeverBlockedByALongRun() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText("s = series(x, 1, 1, 100000000, x);\n");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Live()->IsRunning(), kSettle);
        QElapsedTimer clock;
        clock.start();
        QTest::keyClicks(dialog.Editor()->View(), "t = 2;");
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(dialog.Editor()->GetText(),
                 std::string("t = 2;s = series(x, 1, 1, 100000000, x);\n"));
        // the edit stopped the run; after the pause the new text runs as long
        QTest::qWait(CLiveCalculation::kPauseMs + 100);
        QVERIFY(dialog.Live()->IsRunning());
        QCOMPARE(dialog.StatusLine()->text(), QStringLiteral("Calculating... Esc stops"));
        // Escape stops a live run, and only the run: the window stays open
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Live()->IsRunning(), kSettle);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.StatusLine()->text(), QStringLiteral("Calculation stopped"));
        QCOMPARE(dialog.ResultText(), std::string());
        dialog.reject();
    }

    // Calculate takes over from a live run going on, and its own result stands.
    void calculateStopsALiveRun() {
        ProgramFolder folder;
        CMainDlg dialog;
        SlowCalculation slow(300);
        dialog.SetCalculateFunction(slow.Function());
        ShowDialog(dialog);
        QTest::keyClicks(dialog.Editor()->View(), "1");
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Live()->IsRunning(), kSettle);
        dialog.Calculate();
        QCOMPARE(dialog.ResultText(), std::string("1!"));
        QCOMPARE(slow.Stopped(), std::vector<std::string>{"1"});
        QTest::qWait(CLiveCalculation::kPauseMs + 100);
        QCOMPARE(slow.Started().size(), size_t(2)); // no live run after Calculate
        dialog.reject();
    }

    // Watching line 300 of the pane, an edit that keeps the line count keeps line 300 in view;
    // one that changes it goes back to the first diagnostic, else the first line.
    void aLiveRunKeepsTheTopLine() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText(Numbered(400));
        dialog.Calculate();
        QScrollBar* bar = dialog.Output()->verticalScrollBar();
        bar->setValue(bar->maximum() * 3 / 4);
        const int watched = bar->value();
        QVERIFY(watched > 0);
        dialog.Editor()->View()->Select({0, 5}, {0, 5});
        QTest::keyClicks(dialog.Editor()->View(), "9999"); // a0 = 99990;
        QTRY_VERIFY_WITH_TIMEOUT(dialog.ResultText().find("+99990 ") != std::string::npos, kSettle);
        QCOMPARE(bar->value(), watched);

        QTest::keyClicks(dialog.Editor()->View(), ";"); // a0 = 9999;0; one line more
        QTRY_VERIFY_WITH_TIMEOUT(dialog.ResultText().find("+9999 ") != std::string::npos, kSettle);
        QCOMPARE(bar->value(), 0);
        dialog.reject();
    }

    // The Options item switches live mode and is saved; a file without the key reads as on.
    void theOptionIsSavedAndSwitchesLiveRuns() {
        ProgramFolder folder;
        {
            CMainDlg dialog;
            QVERIFY(dialog.LiveCalcOn());
            dialog.UpdateOptionChecks();
            QVERIFY(dialog.Popup(CMenuBar::kOptions)->FindItem(MainCommand::LiveCalc)->isChecked());
            dialog.DispatchCommand(MainCommand::LiveCalc);
            QVERIFY(!dialog.LiveCalcOn());
            ShowDialog(dialog);
            QTest::keyClicks(dialog.Editor()->View(), "1;");
            QTest::qWait(CLiveCalculation::kPauseMs + 150);
            QCOMPARE(dialog.ResultText(), std::string());
            dialog.reject();
        }
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_LIVECALC"), std::string("0"));
        CMainDlg again;
        QVERIFY(!again.LiveCalcOn());
    }

    // An open locus window shows the curves of the newest live result.
    void theLocusWindowFollows() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText("locus_xy(x, 0, 2, 10, x);");
        dialog.Calculate();
        size_t pagesBefore = 0;
        size_t pagesAfter = 0;
        QElapsedTimer waited;
        QTimer::singleShot(100, this, [&] {
            auto* locus = qobject_cast<CLocusDlg*>(QApplication::activeModalWidget());
            QVERIFY(locus != nullptr);
            pagesBefore = locus->Pages().size();
            dialog.Editor()->SetText("locus_xy(x, 0, 2, 10, x); locus_polar(t, 0, 1, 10, 1);");
            // looks every 50 ms until the new curves are there, for at most kSettle
            auto* poll = new QTimer(locus);
            waited.start();
            connect(poll, &QTimer::timeout, locus, [&, locus, poll] {
                pagesAfter = locus->Pages().size();
                if (pagesAfter == 2 || waited.elapsed() > kSettle) {
                    poll->stop();
                    locus->reject();
                }
            });
            poll->start(50);
        });
        dialog.DispatchCommand(MainCommand::Locus);
        QCOMPARE(pagesBefore, size_t(1));
        QCOMPARE(pagesAfter, size_t(2));
        dialog.reject();
    }
};

QTEST_MAIN(LiveWorksheetTest)
#include "live_worksheet_test.moc"
