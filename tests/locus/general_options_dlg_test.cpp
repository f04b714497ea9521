/*
 * Drives the options dialog through its widgets and checks what reaches the calculation settings.
 * The dialog works on the caller's settings object: it reads the fineness when it is built and
 * writes it back on Apply. The last test follows the value all the way, from the main window's
 * command through the modal dialog to the thinning of a calculated curve, which it compares with a
 * curve thinned directly.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "app/app_test_support.h"
#include "app/main_dlg.h"
#include "editor/formula_edit.h"
#include "help/help_viewer.h"
#include "lang/calc_settings.h"
#include "locus/general_options_dlg.h"
#include "locus/locus_curve.h"
#include "locus/thin_curve.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"

class GeneralOptionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Twenty fineness items, the first marked as the best; the current setting is selected, and
    // a setting outside the list selects nothing.
    void listsTheFinenessItems() {
        CalcSettings settings;
        settings.locusFineness = 3;
        CGeneralOptionsDlg dialog(nullptr, settings);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        QVERIFY(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        QComboBox* combo = dialog.FinenessCombo();
        QCOMPARE(combo->count(), 20);
        QCOMPARE(combo->itemText(0), QStringLiteral("0 - best"));
        QCOMPARE(combo->itemText(1), QStringLiteral("1"));
        QCOMPARE(combo->itemText(19), QStringLiteral("19"));
        QCOMPARE(combo->currentIndex(), 3);

        // One past the last index, 19, so no item matches.
        settings.locusFineness = 20;
        CGeneralOptionsDlg outside(nullptr, settings);
        QCOMPARE(outside.FinenessCombo()->currentIndex(), -1);
        // Apply with nothing selected stores -1, which thinning takes as the finest
        outside.ApplyButton()->click();
        QCOMPARE(settings.locusFineness, -1);
    }

    // Apply stores the choice and closes; Enter does nothing; Escape closes without a change.
    void applyEnterAndEscape() {
        CalcSettings settings;
        CGeneralOptionsDlg dialog(nullptr, settings);
        dialog.show();
        dialog.FinenessCombo()->setFocus();
        dialog.FinenessCombo()->setCurrentIndex(5);
        // A QDialog normally clicks its default button on Enter, so the key is sent both to the
        // dialog and to the button itself to show that neither applies the choice.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(dialog.ApplyButton(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(settings.locusFineness, 0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(settings.locusFineness, 0);

        // A fresh dialog on the same settings; the 5 chosen before Escape was not stored and has
        // to be chosen again.
        CGeneralOptionsDlg again(nullptr, settings);
        again.show();
        again.FinenessCombo()->setCurrentIndex(5);
        QTest::mouseClick(again.ApplyButton(), Qt::LeftButton);
        QVERIFY(!again.isVisible());
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(settings.locusFineness, 5);
    }

    // F1 (and the title bar's help button) opens the options page.
    void captionHelpOpensItsPage() {
        ProgramFolder folder;
        CalcSettings settings;
        CGeneralOptionsDlg dialog(nullptr, settings);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        // Polls, because the viewer may not have reached its page when the key press returns. The
        // null test comes first so that the address is read only once a viewer exists.
        QTRY_VERIFY(ActiveHelpViewer() != nullptr &&
                    QString::fromStdString(ActiveHelpViewer()->CurrentAddress())
                        .endsWith(QStringLiteral("::/html/options/genoption.htm")));
        // The viewer is reached through a global function, not owned by the dialog, so it is
        // closed here and does not stay open for the next test.
        ActiveHelpViewer()->close();
    }

    // Choosing "5" in Options > General options thins the next calculation's curves at 6 pixels
    // of the work area.
    void finenessFiveThinsTheNextCurves() {
        ProgramFolder folder;
        CMainDlg main;
        QVERIFY(main.Popup(CMenuBar::kOptions)->FindItem(MainCommand::GeneralOptions) != nullptr);
        // Must be queued before the command is dispatched: the dialog runs its own event loop, and
        // the timer fires inside that loop while the dispatch call is still waiting.
        QTimer::singleShot(0, this, [] {
            auto* options = qobject_cast<CGeneralOptionsDlg*>(QApplication::activeModalWidget());
            QVERIFY(options != nullptr);
            options->FinenessCombo()->setCurrentIndex(5);
            options->ApplyButton()->click();
        });
        main.DispatchCommand(MainCommand::GeneralOptions);
        QCOMPARE(main.Settings().locusFineness, 5);

        main.Editor()->SetText("locus_xy(x, 0, 1, 2000, sin(9*x));");
        main.Calculate();
        QCOMPARE(g_locusCurveList.Count(), 1);
        const LocusCurve& thinned = g_locusCurveList.At(0);

        // the same samples unthinned, then thinned at 6 pixels of the work area used
        LocusCurve expected = thinned;
        // The copy keeps the curve's other fields; only the points and the removal count are
        // rebuilt.
        expected.points.clear();
        // 2000 steps give 2001 samples, both ends included.
        for (int i = 0; i <= 2000; ++i) {
            const double x = i * (1.0 / 2000);
            // The sine has no gaps, so only the first sample lifts the pen.
            expected.points.push_back({x, std::sin(9 * x), i == 0});
        }
        expected.removed = 0;
        ThinCurve(expected, main.Settings().workAreaWidth, main.Settings().workAreaHeight, 6);
        // Makes sure that thinning really took place; otherwise two untouched curves would agree
        // and prove nothing.
        QVERIFY(expected.removed > 1000);
        QCOMPARE(thinned.removed, expected.removed);
        // QCOMPARE leaves the test on a mismatch, so the loop below cannot index past the end of
        // the expected points.
        QCOMPARE(thinned.points.size(), expected.points.size());
        for (size_t i = 0; i < thinned.points.size(); ++i) {
            QCOMPARE(thinned.points[i].x, expected.points[i].x);
            QCOMPARE(thinned.points[i].penUp, expected.points[i].penUp);
        }
        // The list is global and would carry its curve into later code. It is cleared only now
        // because `thinned` refers to an element of it.
        g_locusCurveList.Clear();
        main.reject();
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GeneralOptionsDlgTest)
#include "general_options_dlg_test.moc"
