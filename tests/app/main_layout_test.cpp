/*
 * Checks the pixel geometry of the main window, first as plain numbers and then on real widgets.
 * The early tests pass a client size and a height command to ComputeMainLayout, some with extra
 * column width, a dragged share or a status line height, and need no window. The later ones open a
 * CMainDlg: one feeds the dialog's own font measurements back into ComputeMainLayout and compares
 * the child widgets with the result, the others check the minimum size, the label grooves, the
 * drop-down list and the height commands. Each window test creates a ProgramFolder before its
 * dialog and ends the dialog with reject().
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "app/main_dlg.h"
#include "app/main_layout.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "store/worksheet_settings.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

// Labels and check boxes stand at their place and are at least as wide as it, wider only as far
// as their text needs and the client area allows.
void ExpectPlacedAt(const QWidget* control, const QRect& place, int clientWidth) {
    // A failing QCOMPARE or QVERIFY returns from this helper only, so the calling test records the
    // failure and goes on to its next line.
    QRect at = control->geometry();
    QCOMPARE(at.topLeft(), place.topLeft());
    QCOMPARE(at.height(), place.height());
    QVERIFY(at.width() >= place.width());
    // Extra width is accepted only up to the size hint. With a place 70 wide and a hint of 84,
    // widths 70 to 84 pass and 85 fails.
    QVERIFY(at.width() == place.width() || at.width() <= control->sizeHint().width());
    QVERIFY(at.left() + at.width() <= clientWidth);
}

} // namespace

class MainLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void eighthsOfTheHeightCommands() {
        using namespace MainCommand;
        // The height commands are command ids, not counts, so HeightEighths has to translate each
        // one before the split can be computed.
        QCOMPARE(HeightEighths(Height1of8), 1);
        QCOMPARE(HeightEighths(Height2of8), 2);
        QCOMPARE(HeightEighths(Height3of8), 3);
        QCOMPARE(HeightEighths(Height4of8), 4);
        QCOMPARE(HeightEighths(Height5of8), 5);
        QCOMPARE(HeightEighths(Height6of8), 6);
        QCOMPARE(HeightEighths(Height7of8), 7);
        // An id of 0 names no height, yet it must still give a usable split, so the result is the
        // same 4 as for Height4of8.
        QCOMPARE(HeightEighths(0), 4);
        QCOMPARE(HeightEighths(32813), 4);
    }

    // 1000 x 700: L 12, T 30, R 990, B 688, editor right 867, split (658 * k / 8) + 27
    void everyCoordinateAtOneSize() {
        MainLayout layout = ComputeMainLayout(QSize(1000, 700), MainCommand::Height4of8);
        QCOMPARE(layout.editorLabel, QRect(12, 30, 70, 16));
        // The split is 658 * 4 / 8 + 27 = 356. A QRect built from two points includes its second
        // point, so the editor ends at 355 and at 866, one less than the split and the right edge
        // 867.
        QCOMPARE(layout.editor, QRect(QPoint(12, 46), QPoint(866, 355)));
        QCOMPARE(layout.outputLabel, QRect(12, 362, 70, 16));
        QCOMPARE(layout.output, QRect(QPoint(12, 378), QPoint(866, 687)));
        QCOMPARE(layout.commandLeft, 879);
        QCOMPARE(layout.commandTops[0], 46);
        QCOMPARE(layout.commandTops[1], 80);
        QCOMPARE(layout.commandTops[2], 114);
        QCOMPARE(layout.commandTops[3], 148);
        // The first four buttons are 34 apart, but the fifth follows after 54. The wider gap
        // leaves room for the progress bar, which covers 188 to 199.
        QCOMPARE(layout.commandTops[4], 202);
        QCOMPARE(layout.progress, QRect(887, 188, 95, 12));
        QCOMPARE(layout.bitsGroup, QRect(883, 252, 103, 55));
        // The height 233 covers the combo together with its opened list, not the closed control.
        // That is why the window tests never compare it with the widget's own height.
        QCOMPARE(layout.bitsCombo, QRect(901, 274, 67, 233));
        QCOMPARE(layout.precisionGroup, QRect(883, 321, 103, 55));
        QCOMPARE(layout.precisionEdit, QRect(913, 343, 43, 20));
        QCOMPARE(layout.showSign, QRect(885, 391, 101, 16));
        QCOMPARE(layout.positionLine, QRect(885, 411, 101, 16));
        QCOMPARE(layout.breakText, QRect(885, 435, 101, 16));
        QCOMPARE(layout.formulaBreak, QRect(885, 455, 101, 16));
    }

    // A font that needs 20 more pixels moves the column's left edges and widens its boxes.
    void aWiderColumnMovesLeftByItsExtra() {
        MainLayout layout = ComputeMainLayout(QSize(1000, 700), MainCommand::Height4of8, 20);
        QCOMPARE(layout.editor.left() + layout.editor.width(), 1000 - 10 - 123 - 20);
        QCOMPARE(layout.output.left() + layout.output.width(), 1000 - 10 - 123 - 20);
        QCOMPARE(layout.commandLeft, 1000 - 121 - 20);
        // The left edge goes from 887 to 867 and the width from 95 to 115, so the right end stays
        // at 982.
        QCOMPARE(layout.progress, QRect(867, 188, 115, 12));
        QCOMPARE(layout.bitsGroup, QRect(863, 252, 123, 55));
        // The combo keeps its width of 67 and is centred in the wider group: 863 + (123 - 67) / 2
        // = 891. It therefore moves by 10, half of the extra, as does the precision edit below.
        QCOMPARE(layout.bitsCombo, QRect(891, 274, 67, 233));
        QCOMPARE(layout.precisionGroup, QRect(863, 321, 123, 55));
        QCOMPARE(layout.precisionEdit, QRect(903, 343, 43, 20));
        QCOMPARE(layout.showSign, QRect(865, 391, 121, 16));
        QCOMPARE(layout.formulaBreak, QRect(865, 455, 121, 16));
    }

    void splitAtEveryEighth_data() {
        QTest::addColumn<QSize>("client");
        // Neither height divides evenly by eight, so both sizes also test the rounding of the
        // split.
        for (QSize client : {QSize(1000, 700), QSize(641, 503)}) {
            QTest::addRow("%dx%d", client.width(), client.height()) << client;
        }
    }
    void splitAtEveryEighth() {
        QFETCH(QSize, client);
        const int top = 30;
        const int bottom = client.height() - 12;
        int lastEnd = 0;
        for (size_t i = 0; i < MainCommand::kHeightCommands.size(); ++i) {
            // Relies on kHeightCommands listing the commands in rising order, with index 0
            // standing for one eighth.
            int eighths = int(i) + 1;
            MainLayout layout = ComputeMainLayout(client, MainCommand::kHeightCommands[i]);
            // Multiplying before dividing matters. For a height of 503 the span is 461, and seven
            // eighths give 461 * 7 / 8 = 403, while 461 / 8 * 7 would give only 399.
            int split = (bottom - top) * eighths / 8 + top - 3;
            QCOMPARE(layout.editor.top(), top + 16);
            QCOMPARE(layout.editor.top() + layout.editor.height(), split);
            QCOMPARE(layout.outputLabel.top(), split + 6);
            QCOMPARE(layout.output.top(), split + 22);
            QCOMPARE(layout.output.top() + layout.output.height(), bottom);
            QCOMPARE(layout.editor.left() + layout.editor.width(), client.width() - 10 - 123);
            QCOMPARE(layout.commandLeft, client.width() - 121);
            // Each larger command must push the split strictly further down; two commands with the
            // same split would fail here.
            QVERIFY(split > lastEnd);
            lastEnd = split;
        }
    }

    // Dragged to either end, even in the smallest window, the split leaves both panes usable; a
    // status font taller than the bottom margin widens the margin.
    void aDraggedSplitKeepsBothPanesAndTheMarginFitsTheStatusLine() {
        for (int32_t share : {WorksheetSettings::kMinShare, WorksheetSettings::kMaxShare}) {
            // A share that is not negative sets the split in place of the height command; the
            // calls below pass -1, which leaves the command in charge.
            const MainLayout layout =
                ComputeMainLayout(QSize(760, 483), MainCommand::Height4of8, 0, share);
            QVERIFY(layout.editor.height() >= kMinPaneHeight);
            QVERIFY(layout.output.height() >= kMinPaneHeight);
        }
        const MainLayout layout =
            ComputeMainLayout(QSize(760, 483), MainCommand::Height4of8, 0, -1, 20);
        QCOMPARE(layout.output.top() + layout.output.height(), 483 - 20);
        // The status line fills the whole 20 pixel margin and spans the panes: from 12 to the
        // right edge 760 - 10 - 123 = 627, which makes it 615 wide.
        QCOMPARE(layout.statusLine, QRect(12, 483 - 20, 760 - 10 - 123 - 12, 20));
        // the pointer at the split gives back the share of four eighths
        const int32_t share =
            EditorShareAt(QSize(760, 483), layout.editor.bottom() + 1, 0, 1000, 20);
        // Shares count in thousandths, so half is 500. The span here is 463 - 30 = 433 pixels and
        // one pixel is worth about 2.3 thousandths, so whole pixels cannot give back every share
        // exactly.
        QVERIFY(qAbs(share - 500) <= 2);
    }

    void tinyClientGivesEmptyPanesNotNegativeOnes() {
        // Without a lower limit both sizes would be negative: the right edge is 60 - 133 = -73,
        // left of 12, and the bottom is 40 - 12 = 28, above the top at 30.
        MainLayout layout = ComputeMainLayout(QSize(60, 40), MainCommand::Height7of8);
        QVERIFY(layout.editor.width() >= 0 && layout.editor.height() >= 0);
        QVERIFY(layout.output.width() >= 0 && layout.output.height() >= 0);
    }

    void theWindowPlacesItsChildrenAtTheLayout() {
        // Declared before the dialog so that it is destroyed after it; the same order is kept in
        // every window test.
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(1000, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Showing a window can change its size on some platforms, so the size is requested again
        // once it is exposed. The change may arrive later, hence the QTRY_COMPARE before any
        // geometry is read.
        dialog.resize(1000, 700);
        QTRY_COMPARE(dialog.size(), QSize(1000, 700));
        // Both values depend on the font of the machine running the test, so they are read from
        // the dialog instead of being written as constants.
        const int extra = dialog.ColumnExtra();
        const int statusHeight = dialog.StatusLine()->fontMetrics().height();
        MainLayout expected = ComputeMainLayout(QSize(1000, 700), dialog.Settings().calcHeightCmd,
                                                extra, -1, statusHeight);
        QCOMPARE(dialog.Editor()->geometry(), expected.editor);
        QCOMPARE(dialog.Output()->geometry(), expected.output);
        ExpectPlacedAt(dialog.EditorLabel(), expected.editorLabel, 1000);
        ExpectPlacedAt(dialog.OutputLabel(), expected.outputLabel, 1000);
        QCOMPARE(dialog.Progress()->geometry(), expected.progress);
        QCOMPARE(dialog.SystemBitsGroup()->geometry(), expected.bitsGroup);
        // Only the corner and the width are compared, because the layout's height for the combo
        // includes the open list.
        QCOMPARE(dialog.SystemBitsCombo()->geometry().topLeft(), expected.bitsCombo.topLeft());
        QCOMPARE(dialog.SystemBitsCombo()->width(), 67);
        QCOMPARE(dialog.PrecisionGroup()->geometry(), expected.precisionGroup);
        QCOMPARE(dialog.PrecisionEdit()->geometry(), expected.precisionEdit);
        ExpectPlacedAt(dialog.ShowSignBox(), expected.showSign, 1000);
        ExpectPlacedAt(dialog.PositionLineBox(), expected.positionLine, 1000);
        ExpectPlacedAt(dialog.BreakTextBox(), expected.breakText, 1000);
        ExpectPlacedAt(dialog.FormulaBreakBox(), expected.formulaBreak, 1000);
        QCOMPARE(dialog.CommandBar().Left(), 1000 - 121 - extra);
        QCOMPARE(dialog.CommandBar().Top(4), 30 + 172);

        dialog.resize(700, 560);
        // Waiting for the command bar to reach its new place shows that the resize has been
        // handled, so the other children can be read after it.
        QTRY_COMPARE(dialog.CommandBar().Left(), 700 - 121 - extra);
        QCOMPARE(dialog.Editor()->geometry(),
                 ComputeMainLayout(QSize(700, 560), dialog.Settings().calcHeightCmd, extra, -1,
                                   statusHeight)
                     .editor);
        // the status line under the output pane is whole
        const QRect status = dialog.StatusLine()->geometry();
        QVERIFY(status.height() >= statusHeight);
        QVERIFY(status.top() >= dialog.Output()->geometry().bottom());
        QVERIFY(dialog.rect().contains(status));
        dialog.reject();
    }

    // At the smallest size the window allows, every option control is whole: as wide as its text
    // needs, inside the client area, clear of the editor and of its neighbours.
    void theOptionsColumnFitsItsFontAtTheMinimumSize() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Far below the minimum on purpose: Qt holds the size at minimumSize(), which is the case
        // under test.
        dialog.resize(100, 100);
        QTRY_COMPARE(dialog.size(), dialog.minimumSize());
        const QRect client = dialog.rect();
        const int editorRight = dialog.Editor()->geometry().right();
        // An empty editor would have its right edge left of its own start, and the comparisons
        // with editorRight below would then prove nothing.
        QVERIFY(dialog.Editor()->width() > 0);
        const QWidget* controls[] = {dialog.ShowSignBox(),     dialog.PositionLineBox(),
                                     dialog.BreakTextBox(),    dialog.FormulaBreakBox(),
                                     dialog.SystemBitsGroup(), dialog.PrecisionGroup(),
                                     dialog.SystemBitsCombo(), dialog.PrecisionEdit()};
        for (const QWidget* control : controls) {
            const QRect at = control->geometry();
            QVERIFY2(client.contains(at), control->metaObject()->className());
            QVERIFY(at.left() > editorRight);
            QVERIFY(at.width() >= control->minimumSizeHint().width());
        }
        // Check boxes must meet the full size hint, which counts the indicator and the whole text,
        // and not just the minimum hint checked above.
        for (const QCheckBox* box : {dialog.ShowSignBox(), dialog.PositionLineBox(),
                                     dialog.BreakTextBox(), dialog.FormulaBreakBox()}) {
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        }
        QVERIFY(dialog.CommandBar().Left() > editorRight);
        QVERIFY(dialog.CommandBar().Left() + CCommandBar::kButtonWidth <= client.width());
        dialog.reject();
    }

    // The label "Result output" ends before its groove starts.
    void eachGrooveStartsRightOfItsOwnLabel() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(900, 640);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The groove is painted rather than being a widget, so it can only be found in a picture.
        // Widget coordinates serve as pixel positions here, which holds at a device pixel ratio of
        // 1.
        const QImage image = dialog.grab().toImage();
        for (const QLabel* label : {dialog.EditorLabel(), dialog.OutputLabel()}) {
            const QWidget* below = label == dialog.EditorLabel()
                                       ? static_cast<const QWidget*>(dialog.Editor())
                                       : static_cast<const QWidget*>(dialog.Output());
            // The label starts 16 above its pane, so this row lies 4 pixels below the label's top,
            // at the height of the groove's white line.
            const int y = below->geometry().top() - 12;
            const int textRight =
                label->x() + label->fontMetrics().horizontalAdvance(label->text());
            for (int x = label->x(); x <= textRight + 2; ++x) {
                QVERIFY2(image.pixelColor(x, y) != QColor(Qt::white), qPrintable(label->text()));
            }
            // The white line must exist just past the label; otherwise the loop above would also
            // pass with no groove drawn at all.
            QCOMPARE(image.pixelColor(label->geometry().right() + 4, y), QColor(Qt::white));
        }
        dialog.reject();
    }

    // The drop-down list opens below the combo, no higher than the layout's list height.
    void theSystemBitsListIsAsHighAsTheLayoutGivesIt() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(900, 640);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QComboBox* combo = dialog.SystemBitsCombo();
        combo->showPopup();
        // The view sits inside a separate top-level popup, and it is that window's height, frame
        // included, that has to fit.
        QWidget* popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(popup->height() <= 233 - combo->height());
        // A lower bound as well, so that a list squeezed down to a few rows does not pass.
        QVERIFY(popup->height() > 100);
        QVERIFY(popup->geometry().top() >= combo->mapToGlobal(QPoint(0, 0)).y());
        combo->hidePopup();
        dialog.reject();
    }

    void heightCommandMovesTheSplit() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(900, 640);
        // The geometry is read straight after this call with no event loop in between, so the
        // command has to lay out the panes before it returns.
        dialog.DispatchCommand(MainCommand::Height7of8);
        QCOMPARE(dialog.Settings().calcHeightCmd, uint32_t(MainCommand::Height7of8));
        // the bottom margin holds the status line
        const int bottom = 640 - LayoutBottomMargin(dialog.StatusLine()->fontMetrics().height());
        // With a bottom margin of 12, bottom is 628 and the split is 598 * 7 / 8 + 27 = 550; the
        // one eighth command below then gives 74 + 27 = 101.
        int split = (bottom - 30) * 7 / 8 + 30 - 3;
        QCOMPARE(dialog.Editor()->geometry().bottom() + 1, split);
        QCOMPARE(dialog.Output()->geometry().top(), split + 22);
        dialog.DispatchCommand(MainCommand::Height1of8);
        QCOMPARE(dialog.Editor()->geometry().bottom() + 1, (bottom - 30) / 8 + 30 - 3);
        dialog.reject();
    }
};

// The macro defines main(), so this source needs an executable of its own. The moc include must
// follow because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(MainLayoutTest)
#include "main_layout_test.moc"
