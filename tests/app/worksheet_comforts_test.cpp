// The links from the output pane to the sentences, the diagnostic marks, and the window's
// everyday comforts: shortcuts, title, status line, splitter, bracket match and the find bar.

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QToolTip>

#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/find_bar.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

void ShowDialog(CMainDlg& dialog) {
    dialog.setWindowState(Qt::WindowNoState);
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Double-clicks the middle of the first word of line `line` of the output pane.
void DoubleClickOutputLine(COutputView* pane, int line) {
    QTextBlock block = pane->document()->findBlockByNumber(line);
    QRect at = pane->cursorRect(QTextCursor(block));
    QTest::mouseDClick(pane->viewport(), Qt::LeftButton, {}, at.center() + QPoint(3, 0));
}

struct Selection {
    TextPos from;
    TextPos to;
};

Selection Selected(CMainDlg& dialog) {
    const FormulaEditModel& model = dialog.Editor()->View()->Model();
    return {model.SelectionStart(), model.SelectionEnd()};
}

} // namespace

class WorksheetComfortsTest : public QObject {
    Q_OBJECT

private slots:
    // F10, or Alt alone, opens the menu bar; Left and Right walk its titles.
    void theKeyboardOpensAndWalksTheMenus() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->View()->setFocus();
        std::vector<QWidget*> seen;
        // each step: note the open popup, then send it a key
        std::function<void(std::vector<int>)> walk = [&](std::vector<int> keys) {
            QWidget* popup = QApplication::activePopupWidget();
            seen.push_back(popup);
            if (popup == nullptr || keys.empty())
                return;
            QTest::keyClick(popup, Qt::Key(keys.front()));
            keys.erase(keys.begin());
            QTimer::singleShot(50, this, [&, keys] { walk(keys); });
        };
        QTimer::singleShot(50, this, [&] {
            walk({Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Escape});
        });
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_F10);
        QTRY_COMPARE(seen.size(), size_t(5));
        const std::vector<QWidget*> expected = {
            dialog.Popup(CMenuBar::kOptions), dialog.Popup(CMenuBar::kView),
            dialog.Popup(CMenuBar::kOptions), dialog.Popup(CMenuBar::kHelp), nullptr};
        QCOMPARE(seen, expected);

        seen.clear();
        QTimer::singleShot(50, this, [&] { walk({Qt::Key_Escape}); });
        QTest::keyPress(dialog.Editor()->View(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(dialog.Editor()->View(), Qt::Key_Alt);
        QTRY_COMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0], static_cast<QWidget*>(dialog.Popup(CMenuBar::kOptions)));
        dialog.reject();
    }

    // A double click on a result or diagnostic line selects the sentence it comes from.
    void doubleClicksGoToTheSentence() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.PositionLineBox()->setChecked(true); // ruler lines come first in the pane
        dialog.Editor()->SetText("a = 1;\n\n  b = sqrt(1, 2);\ntext: t;\nc = 3;");
        dialog.Calculate();
        const int ruler = 2;
        const struct {
            int line; // of the result text
            TextPos from;
            TextPos to;
        } cases[] = {
            {0, {0, 0}, {0, 5}},  // a result
            {1, {2, 2}, {2, 16}}, // a diagnostic on its sentence
            {3, {3, 0}, {3, 7}},  // a text sentence, after its break-text line
            {4, {4, 0}, {4, 5}},
        };
        for (const auto& c : cases) {
            dialog.Output()->setFocus();
            DoubleClickOutputLine(dialog.Output(), ruler + c.line);
            QCOMPARE(Selected(dialog).from, c.from);
            QCOMPARE(Selected(dialog).to, c.to);
            QVERIFY(dialog.Editor()->View()->hasFocus());
        }
        // a line that comes from no sentence changes nothing
        QVERIFY(!dialog.GoToSentenceOfLine(ruler + 2));

        // a front-end diagnostic names its sentence, "line N" its line
        dialog.PositionLineBox()->setChecked(false);
        dialog.Editor()->SetText("1;\n2;\n x = hex: 3;");
        dialog.Calculate();
        DoubleClickOutputLine(dialog.Output(), 3);
        QCOMPARE(Selected(dialog).from, (TextPos{2, 1}));
        QCOMPARE(Selected(dialog).to, (TextPos{2, 11}));
        dialog.Editor()->SetText("1;\n\"open;");
        dialog.Calculate();
        DoubleClickOutputLine(dialog.Output(), 0);
        QCOMPARE(Selected(dialog).from, (TextPos{1, 0}));
        QCOMPARE(Selected(dialog).to, (TextPos{1, 6}));
        dialog.reject();
    }

    // A long text: the sentence chosen far down is scrolled into view.
    void theChosenSentenceComesIntoView() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
        dialog.Editor()->SetText(text);
        dialog.Calculate();
        QVERIFY(dialog.GoToSentenceOfLine(250));
        CFormulaView* view = dialog.Editor()->View();
        QVERIFY(view->FirstLine() <= 250 && 250 < view->FirstLine() + view->VisibleLines());
        dialog.reject();
    }

    // Every sentence that ended in a diagnostic is marked; the pointer on it shows the text.
    void diagnosticsAreMarkedWithTheirText() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText("a = 1/0;\nb = 2;\n  c = sqrt(1,2);");
        dialog.Calculate();
        CFormulaView* view = dialog.Editor()->View();
        const std::vector<DiagnosticMark>& marks = view->DiagnosticMarks();
        QCOMPARE(marks.size(), size_t(2));
        QCOMPARE(marks[0].from, (TextPos{0, 0}));
        QCOMPARE(marks[0].to, (TextPos{0, 7}));
        QCOMPARE(marks[1].from, (TextPos{2, 2}));
        QVERIFY(marks[1].text.starts_with("E006"));
        QVERIFY(dialog.ResultText().find(marks[1].text) != std::string::npos);

        const QPoint onC = view->CellOf({2, 4}) + QPoint(2, 2);
        QHelpEvent help(QEvent::ToolTip, onC, view->viewport()->mapToGlobal(onC));
        QApplication::sendEvent(view->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QString::fromLatin1(marks[1].text.c_str()));
        QCOMPARE(view->MarkAtPoint(view->CellOf({1, 2})), nullptr);

        // the marks go with the first edit, and come back with the next result
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClicks(view, " ");
        QVERIFY(view->DiagnosticMarks().empty());
        QTRY_COMPARE_WITH_TIMEOUT(view->DiagnosticMarks().size(), size_t(2), 2000);
        dialog.reject();
    }

    // "*" before the title while the text differs from the one last loaded or saved.
    void theTitleMarksAChangedText() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora"));
        QTest::keyClicks(dialog.Editor()->View(), "1");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("*Quantora"));
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Backspace);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora"));

        dialog.FileState().fileType = CalcFileState::kUserFile;
        dialog.FileState().formulaName = "sums";
        dialog.FileState().savedText = "1;";
        dialog.SetTitleForFormula("sums");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("*Quantora: sums"));
        dialog.Editor()->SetText("1;");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora: sums"));
        dialog.reject();
    }

    // The status line tells what the last run found, and when the text was saved.
    void theStatusLineReports() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText("1;\n2/0;\n;;\ntext: x;");
        dialog.Calculate();
        const QString status = dialog.StatusLine()->text();
        QVERIFY2(status.startsWith(QStringLiteral("3 sentences, 1 diagnostic, ")),
                 qPrintable(status));
        QVERIFY(status.endsWith(QStringLiteral(" ms")));
        QVERIFY(dialog.StatusLine()->geometry().top() >= dialog.Output()->geometry().bottom());
        QVERIFY(dialog.StatusLine()->isVisible());

        // a save into the user file: the formula must exist there already
        folder.Write("Setting/user.file", std::string());
        dialog.FileState().fileType = CalcFileState::kUserFile;
        dialog.FileState().formulaName = "kept";
        dialog.DispatchCommand(BarCommand::Save);
        QCOMPARE(dialog.StatusLine()->text(), QStringLiteral("Saved kept"));
        QCOMPARE(dialog.windowTitle().startsWith(QLatin1Char('*')), false);
        dialog.reject();
    }

    // Dragging the gap between editor and output moves the split; the share is saved and wins
    // over the eighths at the next start, and choosing an eighth again drops it.
    void theSplitterIsDraggedAndRemembered() {
        ProgramFolder folder;
        folder.Write("Setting/Quantora.set", SettingsWithKeys({"[KEY_MUCALCH]32812"}));
        {
            CMainDlg dialog;
            ShowDialog(dialog);
            const QRect gap = dialog.Layout().splitter;
            QVERIFY(gap.height() > 0);
            const int editorBottom = dialog.Editor()->geometry().bottom();
            QTest::mousePress(&dialog, Qt::LeftButton, {}, gap.center());
            QTest::mouseMove(&dialog, gap.center() - QPoint(0, 200));
            QTest::mouseRelease(&dialog, Qt::LeftButton, {}, gap.center() - QPoint(0, 200));
            QVERIFY(dialog.EditorShare() != WorksheetSettings::kNoSplit);
            // the split follows the pointer to within the rounding of the share
            QVERIFY(qAbs(dialog.Editor()->geometry().bottom() - (editorBottom - 200)) <= 1);
            QCOMPARE(dialog.Output()->geometry().top(), dialog.Editor()->geometry().bottom() + 23);
            dialog.UpdateOptionChecks();
            for (int id : MainCommand::kHeightCommands)
                QVERIFY(!dialog.Popup(CMenuBar::kOptions)->FindItem(id)->isChecked());
            dialog.reject();
        }
        const std::string saved = KeyValue(folder.Read("Setting/Quantora.set"), "KEY_SPLIT");
        QVERIFY(std::stoi(saved) > 50 && std::stoi(saved) < 950);
        {
            CMainDlg dialog;
            QCOMPARE(dialog.EditorShare(), std::stoi(saved));
            dialog.DispatchCommand(MainCommand::Height2of8);
            QCOMPARE(dialog.EditorShare(), WorksheetSettings::kNoSplit);
            dialog.reject();
        }
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_SPLIT"), std::string("-1"));
    }

    void theBracketAtTheCaretShowsItsPartner() {
        ProgramFolder folder;
        CMainDlg dialog;
        CFormulaView* view = dialog.Editor()->View();
        dialog.Editor()->SetText("x = (1 + [2\n* 3}) + \"(\";");
        const struct {
            TextPos caret;
            bool found;
            TextPos first;
            TextPos second;
        } cases[] = {
            {{0, 4}, true, {0, 4}, {1, 4}}, // after the caret: "("
            {{1, 4}, true, {0, 9}, {1, 3}}, // before the caret: "}" closes the "["
            {{1, 5}, true, {0, 4}, {1, 4}}, // just typed ")"
            {{1, 10}, false, {}, {}},       // in a string
            {{0, 2}, false, {}, {}},
        };
        for (const auto& c : cases) {
            view->Select(c.caret, c.caret);
            QCOMPARE(view->BracketMatch().has_value(), c.found);
            if (c.found) {
                QCOMPARE(view->BracketMatch()->first, c.first);
                QCOMPARE(view->BracketMatch()->second, c.second);
            }
        }
        dialog.reject();
    }

    // Ctrl+F opens the find bar; Enter and Next find forward, Previous backward, both wrapping.
    void theFindBarFindsInTheEditor() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.Editor()->SetText("Ab = 1;\nab = 2;\nc = ab;");
        dialog.Editor()->View()->setFocus();
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_F, Qt::ControlModifier);
        CFindBar* bar = dialog.FindBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->SearchEdit()->hasFocus());
        QVERIFY(dialog.Editor()->geometry().bottom() < bar->geometry().top());
        QTest::keyClicks(bar->SearchEdit(), "ab");
        QTest::keyClick(bar->SearchEdit(), Qt::Key_Return);
        QCOMPARE(Selected(dialog).from, (TextPos{0, 0})); // "Ab": case does not count
        QVERIFY(bar->FindNext());
        QCOMPARE(Selected(dialog).from, (TextPos{1, 0}));
        bar->MatchCaseBox()->setChecked(true);
        QVERIFY(bar->FindNext());
        QCOMPARE(Selected(dialog).from, (TextPos{2, 4}));
        QVERIFY(bar->FindNext()); // wraps to the start
        QCOMPARE(Selected(dialog).from, (TextPos{1, 0}));
        QVERIFY(bar->FindPrevious()); // and back over the start
        QCOMPARE(Selected(dialog).from, (TextPos{2, 4}));
        bar->SearchEdit()->setText(QStringLiteral("zz"));
        QVERIFY(!bar->FindNext());
        QCOMPARE(Selected(dialog).from, (TextPos{2, 4}));
        QTest::keyClick(bar->SearchEdit(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.Editor()->View()->hasFocus());
        // the editor takes the bar's place again
        QCOMPARE(dialog.Editor()->geometry(), dialog.Layout().editor);

        // with the bar open, Escape in the editor closes the bar, not the window
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        dialog.Editor()->View()->setFocus();
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(dialog.isVisible());
        QVERIFY(folder.messages.empty());
        QCOMPARE(dialog.Editor()->geometry(), dialog.Layout().editor);
        dialog.reject();
    }

    // F5 and Ctrl+Enter calculate (Ctrl+Enter breaks no line); Ctrl+A selects the focused pane;
    // the buttons' tool tips name their keys.
    void shortcutsRunTheirCommands() {
        ProgramFolder folder;
        CMainDlg dialog;
        ShowDialog(dialog);
        dialog.DispatchCommand(MainCommand::LiveCalc); // off: only the keys calculate
        CFormulaView* view = dialog.Editor()->View();
        view->setFocus();
        QTest::keyClicks(view, "1+1;");
        QTest::keyClick(view, Qt::Key_F5);
        QCOMPARE(dialog.ResultText(), RunCalculator("1+1;", {}));
        QTest::keyClicks(view, "2;");
        QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(dialog.Editor()->GetText(), std::string("1+1;2;"));
        QCOMPARE(dialog.ResultText(), RunCalculator("1+1;2;", {}));

        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(Selected(dialog).to, (TextPos{0, 6}));
        dialog.Output()->setFocus();
        QTest::keyClick(dialog.Output(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(dialog.Output()->SelectedBytes(), dialog.Output()->Bytes());

        const struct {
            int button;
            const char* tip;
        } tips[] = {
            {CCommandBar::kCalculate, "Calculate (F5, Ctrl+Return)"},
            {CCommandBar::kNewFormula, "New formula (Ctrl+N)"},
            {CCommandBar::kOpen, "Open (Ctrl+O)"},
            {CCommandBar::kSave, "Save (Ctrl+S)"},
            {CCommandBar::kSaveAs, "Save as (Ctrl+Shift+S)"},
        };
        for (const auto& t : tips) {
            const QPoint at = dialog.CommandBar().ButtonRect(t.button).center();
            QHelpEvent help(QEvent::ToolTip, at, dialog.mapToGlobal(at));
            QApplication::sendEvent(&dialog, &help);
            QTRY_COMPARE(QToolTip::text(), QString::fromLatin1(t.tip));
        }
        dialog.reject();
    }
};

QTEST_MAIN(WorksheetComfortsTest)
#include "worksheet_comforts_test.moc"
