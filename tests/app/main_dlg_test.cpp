/*
 * Drives the main window, CMainDlg, through start, options, menus, focus and closing, and checks
 * both what the user sees and what lands in the settings file. Each test makes a ProgramFolder
 * first, puts any settings or stored formula into it and only then builds the dialog, because the
 * dialog reads the folder while it is constructed. The settings are written when the window ends,
 * so checks on the file come after reject(). Popups and modal dialogs block their caller, so the
 * code that answers them is queued on a zero timer before they are opened.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "store/formula_store_ops.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

using namespace MainCommand;

// The check state of every checkable item of the Options popup, by id.
std::map<int, bool> OptionChecks(CMainDlg& dialog) {
    std::map<int, bool> checks;
    for (int id : {BlackOutput, AlwaysOnTop, Height1of8, Height2of8, Height3of8, Height4of8,
                   Height5of8, Height6of8, Height7of8}) {
        // The item is looked up afresh for each id, and an id without an item counts as unchecked,
        // so a caller cannot tell a missing item from one that is off.
        QAction* item = dialog.Popup(CMenuBar::kOptions)->FindItem(id);
        checks[id] = item != nullptr && item->isChecked();
    }
    return checks;
}

// The popup menu that is open, or null.
QMenu* OpenMenu() {
    // Popups are windows of their own, so they are found among the top-level widgets. Menus that
    // exist but are closed are listed there too, hence the visibility test. With a submenu open as
    // well, whichever comes first is returned.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu != nullptr && menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

// Answers the next popup that opens: runs `pick` on the menu once it is shown.
template <class Pick> void WhenMenuOpens(QObject* context, Pick pick) {
    // Call this before the blocking call that opens the menu: the timer can fire only once that
    // call runs its event loop. `pick` is copied into the timer's function, but whatever it
    // captures by reference must outlive the popup. If `context` is destroyed first, nothing runs.
    QTimer::singleShot(0, context, [pick] {
        QMenu* menu = nullptr;
        // Keeps handling events until a menu is visible, because the timer may fire before the
        // popup has been shown.
        QTRY_VERIFY((menu = OpenMenu()) != nullptr);
        pick(menu);
    });
}

} // namespace

// QtTest runs the private slots in the order they are declared, but no test relies on an earlier
// one. Within a test the folder is declared before the dialog, so the dialog is destroyed first
// and the folder is still there for whatever it does at its end.
class MainDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Without a settings file nothing is restored, the options show the defaults and the window
    // keeps its first size; at the end nothing is written and no file is made.
    void startsWithoutASettingsFile() {
        ProgramFolder folder(ProgramFolder::Settings::kNone);
        CMainDlg dialog;
        QVERIFY(!dialog.SettingsFileFound());
        QVERIFY(!(dialog.windowState() & Qt::WindowMaximized));
        QCOMPARE(dialog.size(), CMainDlg::kInitialClientSize);
        QCOMPARE(dialog.SystemBitsCombo()->currentText(), QStringLiteral("32"));
        QCOMPARE(dialog.PrecisionEdit()->text(), QStringLiteral("2"));
        QVERIFY(dialog.ShowSignBox()->isChecked());
        QVERIFY(dialog.BreakTextBox()->isChecked());
        QVERIFY(!dialog.PositionLineBox()->isChecked());
        QVERIFY(!dialog.FormulaBreakBox()->isChecked());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora"));
        dialog.reject();
        // Here a missing settings file stays missing, unlike an installed run, whose first exit
        // makes one.
        QVERIFY(!folder.Exists("Setting/Quantora.set"));
    }

    // A settings file without keys: every default, the window maximized, the editor half high.
    void startsWithDefaultsFromAnEmptySettingsFile() {
        ProgramFolder folder;
        CMainDlg dialog;
        QVERIFY(dialog.SettingsFileFound());
        QVERIFY(dialog.windowState() & Qt::WindowMaximized);
        // The list holds every width from 2 to 53, which makes 52 items, and an item's index is
        // its width less 2. The settings file stores the index, so the default of 32 bits is item
        // 30.
        QCOMPARE(dialog.SystemBitsCombo()->count(), 52);
        QCOMPARE(dialog.SystemBitsCombo()->itemText(0), QStringLiteral("2"));
        QCOMPARE(dialog.SystemBitsCombo()->itemText(51), QStringLiteral("53"));
        QCOMPARE(dialog.SystemBitsCombo()->currentText(), QStringLiteral("32"));
        QCOMPARE(dialog.PrecisionEdit()->text(), QStringLiteral("2"));
        QVERIFY(dialog.ShowSignBox()->isChecked());
        QVERIFY(dialog.BreakTextBox()->isChecked());
        QVERIFY(!dialog.PositionLineBox()->isChecked());
        QVERIFY(!dialog.FormulaBreakBox()->isChecked());
        QCOMPARE(dialog.Output()->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(dialog.Settings().calcHeightCmd, uint32_t(Height4of8));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!dialog.IsModified());
        dialog.reject();
    }

    // Pins the exact layout of the file: the two sections, the order of the keys and the values
    // saved for untouched options. A change to any default or to the key order shows up here.
    void anEmptySettingsFileGetsBothSectionsAndEveryKeyAtExit() {
        ProgramFolder folder;
        {
            CMainDlg dialog;
            dialog.reject();
        }
        std::string text = folder.Read("Setting/Quantora.set");
        std::vector<std::string> keys = {"KEY_MAINCLRS", "KEY_SYSBITS",   "KEY_PRECISION",
                                         "KEY_MUCALCH",  "KEY_LOCUSFINE", "KEY_MAINBOOLS",
                                         "KEY_FILETYPE", "KEY_SECTNAME",  "KEY_WNDPLACE"};
        // rfind with position 0 can match only at the start of the text, so this is a prefix test
        // that does not search the whole file.
        QVERIFY(text.rfind("\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_MAINCLRS]", 0) == 0);
        size_t last = 0;
        for (const std::string& key : keys) {
            size_t at = text.find("[" + key + "]");
            // Each key must be present and must not come before the one ahead of it. The key is
            // passed as the message so that a failure names it.
            QVERIFY2(at != std::string::npos && at >= last, key.c_str());
            last = at;
        }
        QVERIFY(text.find("<LIST>\r\n\r\n\r\n{SECT_GLOBLE}\r\n<KEY>\r\n<LIST>\r\n") !=
                std::string::npos);
        // 30 is the index in the list, not the width: item 30 reads "32".
        QCOMPARE(KeyValue(text, "KEY_SYSBITS"), std::string("30"));
        QCOMPARE(KeyValue(text, "KEY_PRECISION"), std::string("2"));
        QCOMPARE(KeyValue(text, "KEY_MUCALCH"), std::string("32810"));
        // The on/off options share one number. 37 is 32 + 4 + 1, three flags set, and three
        // options are on by default: show sign, break text and black output.
        QCOMPARE(KeyValue(text, "KEY_MAINBOOLS"), std::string("37"));
        // -1 with an empty name records that no stored formula was open.
        QCOMPARE(KeyValue(text, "KEY_FILETYPE"), std::string("-1"));
        QCOMPARE(KeyValue(text, "KEY_SECTNAME"), std::string(""));
        QCOMPARE(KeyValue(text, "KEY_MAINCLRS").size(), size_t(256));
    }

    // Changes every option away from its default, ends the window and lets a second window read
    // the same folder, so that both the written form and the reading of it are checked.
    void optionsAreWrittenAtExitAndReadBack() {
        ProgramFolder folder;
        {
            // The inner scope destroys the first window before the file is read and the second
            // window is built.
            CMainDlg dialog;
            dialog.SystemBitsCombo()->setCurrentIndex(14);
            dialog.PrecisionEdit()->setText(QStringLiteral("7"));
            dialog.ShowSignBox()->setChecked(false);
            dialog.PositionLineBox()->setChecked(true);
            dialog.FormulaBreakBox()->setChecked(true);
            dialog.BreakTextBox()->setChecked(false);
            // This command toggles. Black output is on by default, so one call turns it off.
            dialog.DispatchCommand(BlackOutput);
            dialog.DispatchCommand(Height6of8);
            dialog.DispatchCommand(AlwaysOnTop);
            dialog.reject();
        }
        std::string text = folder.Read("Setting/Quantora.set");
        // Item 14 is 14 + 2 = 16 bits, the text the second window shows below.
        QCOMPARE(KeyValue(text, "KEY_SYSBITS"), std::string("14"));
        QCOMPARE(KeyValue(text, "KEY_PRECISION"), std::string("7"));
        // The default 4/8 is saved as 32810 and 6/8 as 32806, so a larger height does not mean a
        // larger number.
        QCOMPARE(KeyValue(text, "KEY_MUCALCH"), std::string("32806"));
        // position line, always on top, formula break
        QCOMPARE(KeyValue(text, "KEY_MAINBOOLS"), std::string("26"));

        CMainDlg again;
        QCOMPARE(again.SystemBitsCombo()->currentText(), QStringLiteral("16"));
        QCOMPARE(again.PrecisionEdit()->text(), QStringLiteral("7"));
        QVERIFY(!again.ShowSignBox()->isChecked());
        QVERIFY(again.PositionLineBox()->isChecked());
        QVERIFY(again.FormulaBreakBox()->isChecked());
        QVERIFY(!again.BreakTextBox()->isChecked());
        QVERIFY(!again.Settings().blackOutput);
        QCOMPARE(again.Output()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(again.Settings().calcHeightCmd, uint32_t(Height6of8));
        QVERIFY(again.windowFlags() & Qt::WindowStaysOnTopHint);
        again.reject();
    }

    // A saved placement takes the place of the maximized start that a file without the key gives.
    void windowPlacementIsRestored() {
        ProgramFolder folder;
        // The third to sixth numbers are the left, top, right and bottom edges. The size is their
        // difference: 740 - 40 = 700 wide and 610 - 50 = 560 high.
        folder.Write("Setting/Quantora.set",
                     SettingsWithKeys({"[KEY_WNDPLACE]1/0/40/50/740/610/-1/-1/-1/-1/"}));
        CMainDlg dialog;
        QVERIFY(!(dialog.windowState() & Qt::WindowMaximized));
        QCOMPARE(dialog.geometry(), QRect(40, 50, 700, 560));
        dialog.reject();
        // A window that was not moved must write back exactly the text it was given, or its place
        // would drift from one start to the next.
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_WNDPLACE"),
                 std::string("1/0/40/50/740/610/-1/-1/-1/-1/"));
    }

    // The text differs from the valid one only in the missing slash at the end. Every number must
    // be closed by a slash, and a placement that breaks this is dropped whole instead of being
    // used in part.
    void malformedPlacementStartsMaximized() {
        ProgramFolder folder;
        folder.Write("Setting/Quantora.set",
                     SettingsWithKeys({"[KEY_WNDPLACE]1/0/40/50/740/610/-1/-1/-1/-1"}));
        CMainDlg dialog;
        QVERIFY(dialog.windowState() & Qt::WindowMaximized);
        dialog.reject();
    }

    // File type 0 means the user store, and the section name picks the formula in it. The stored
    // line ends are CR LF while the editor gives back LF alone, and that difference must not make
    // the text count as changed.
    void lastFormulaIsRestoredUnmodified() {
        ProgramFolder folder;
        QVERIFY(CreateFormulaStore(folder.Path("Setting/user.file"), true));
        QCOMPARE(SaveFormulaAs(folder.Path("Setting/user.file"), "tour", "a = 1;\r\nb = a;"),
                 StoreStatus::kOk);
        folder.Write("Setting/Quantora.set",
                     SettingsWithKeys({"[KEY_FILETYPE]0", "[KEY_SECTNAME]tour"}));
        CMainDlg dialog;
        QCOMPARE(dialog.Editor()->GetText(), std::string("a = 1;\nb = a;"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora: tour"));
        QCOMPARE(dialog.FileState().fileType, 0);
        QCOMPARE(dialog.FileState().formulaName, std::string("tour"));
        QVERIFY(!dialog.IsModified());
        dialog.reject();
    }

    // When the named formula cannot be loaded, the file type falls back to -1 and the title to the
    // bare program name, so the window does not claim a formula it has not got.
    void lastFormulaNotFoundLeavesTheEditorEmpty() {
        ProgramFolder folder;
        folder.Write("Setting/Quantora.set",
                     SettingsWithKeys({"[KEY_FILETYPE]0", "[KEY_SECTNAME]gone"}));
        CMainDlg dialog;
        QCOMPARE(dialog.Editor()->GetText(), std::string());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quantora"));
        QCOMPARE(dialog.FileState().fileType, -1);
        dialog.reject();
    }

    // A command gets a menu item only if a handler is registered for it, so the menus never offer
    // something that cannot run.
    void menuHasTheBuiltCommandsOnly() {
        ProgramFolder folder;
        CMainDlg dialog;
        CIconMenu* options = dialog.Popup(CMenuBar::kOptions);
        QVERIFY(options != nullptr);
        QVERIFY(options->FindItem(BlackOutput) != nullptr);
        QVERIFY(options->FindItem(AlwaysOnTop) != nullptr);
        for (int id : kHeightCommands) {
            QVERIFY(options->FindItem(id) != nullptr);
        }
        QCOMPARE(options->FindItem(Height2of8)->text(), QStringLiteral("2/8"));
        QVERIFY(!options->FindItem(BlackOutput)->icon().isNull());
        QVERIFY(dialog.Menu()->FindItem(About) != nullptr);
        QVERIFY(dialog.Menu()->FindItem(SoftwareNews) != nullptr);
        QVERIFY(dialog.Menu()->FindItem(HelpContents) != nullptr);
        QVERIFY(dialog.Menu()->FindItem(NormalFunctions) != nullptr);
        QVERIFY(dialog.Menu()->FindItem(32951) == nullptr); // "Test"
        // the commands of features that are not there yet
        if (!dialog.Commands().Has(TextColors)) {
            QVERIFY(dialog.Menu()->FindItem(TextColors) == nullptr);
        }
        // registering a command brings its item
        dialog.Commands().Register(TextColors, [] { return true; });
        // Registering alone does not touch menus that are already built. They have to be rebuilt
        // before the new item can be found.
        dialog.RebuildMenus();
        QVERIFY(dialog.Menu()->FindItem(TextColors) != nullptr);
        QCOMPARE(dialog.Popup(CMenuBar::kOptions)->actions()[0]->text(),
                 QStringLiteral("Text colors"));
        dialog.reject();
    }

    // Compares the whole popup in one go, so that a missing, extra or misplaced item fails.
    // Separators have no text of their own and are written as "-".
    void functionsMenuOrder() {
        ProgramFolder folder;
        CMainDlg dialog;
        QStringList texts;
        for (QAction* item : dialog.Popup(CMenuBar::kFunctions)->actions()) {
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        QCOMPARE(texts,
                 QStringList({"All functions", "-", "Normal functions", "Statistics functions",
                              "Bits functions", "String functions", "Complex function",
                              "Operator functions", "Logical functions", "Condition functions",
                              "Point functions", "Vector and Matrix functions",
                              "Definite integral functions", "Series functions", "Product function",
                              "Equation root functions", "Draw locus functions"}));
        dialog.reject();
    }

    // Goes through the real popup and its submenu with the mouse, then opens the popup again to
    // see that the check mark has moved.
    void optionsChecksAfterChoosingTwoEighths() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // choose "2/8" from the popup, as the user would
        WhenMenuOpens(this, [](QMenu* options) {
            for (QAction* item : options->actions()) {
                // Only an item that opens a submenu has a menu() here, which is how the heights
                // are found without relying on their place in the popup.
                if (QMenu* heights = item->menu()) {
                    QTest::mouseClick(options, Qt::LeftButton, {},
                                      options->actionGeometry(item).center());
                    QTRY_VERIFY(heights->isVisible());
                    // Index 1 is the second entry, 2/8. The id returned by OpenMenuTitle below
                    // confirms that it was the right one.
                    QTest::mouseClick(heights, Qt::LeftButton, {},
                                      heights->actionGeometry(heights->actions()[1]).center());
                }
            }
        });
        // Blocks until the popup is closed, then returns the id of the chosen command, or 0 if
        // none was chosen.
        QCOMPARE(dialog.OpenMenuTitle(CMenuBar::kOptions), int(Height2of8));
        QCOMPARE(dialog.Settings().calcHeightCmd, uint32_t(Height2of8));
        QCOMPARE(dialog.MenuBar().Hover(), CMenuBar::kNone);

        std::map<int, bool> seen;
        WhenMenuOpens(this, [&](QMenu* options) {
            // The marks are read while the popup is open, which is the state the user sees.
            seen = OptionChecks(dialog);
            options->close();
        });
        QCOMPARE(dialog.OpenMenuTitle(CMenuBar::kOptions), 0);
        QVERIFY(seen[Height2of8]);
        // Exactly one height may be checked at a time, so the default 4/8 must have lost its mark.
        for (int id : kHeightCommands) {
            QCOMPARE(seen[id], id == Height2of8);
        }
        QVERIFY(seen[BlackOutput]);
        QVERIFY(!seen[AlwaysOnTop]);
        dialog.reject();
    }

    // Escape has to close the popup alone: no command runs, and the window behind it stays open
    // although Escape would otherwise end it.
    void cancelledPopupRunsNothingAndClearsTheHover() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        bool blackBefore = dialog.Settings().blackOutput;
        // A start value that is no title, so the comparison below fails if the callback never ran.
        int hoverWhileOpen = -2;
        WhenMenuOpens(this, [&](QMenu* menu) {
            hoverWhileOpen = dialog.MenuBar().Hover();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        // The click goes to the dialog at the title's rectangle, since the menu bar's coordinates
        // are the dialog's own. The call returns only after the popup has closed.
        QTest::mouseClick(&dialog, Qt::LeftButton, {},
                          dialog.MenuBar().TitleRect(CMenuBar::kOptions).center());
        QCOMPARE(hoverWhileOpen, int(CMenuBar::kOptions));
        QCOMPARE(dialog.MenuBar().Hover(), CMenuBar::kNone);
        QCOMPARE(dialog.Settings().blackOutput, blackBefore);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }

    void pointerOverATitleHoversIt() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseMove(&dialog, dialog.MenuBar().TitleRect(CMenuBar::kHelp).center());
        QTRY_COMPARE(dialog.MenuBar().Hover(), int(CMenuBar::kHelp));
        // A point in the window clear of every title, so the hover has to be cleared.
        QTest::mouseMove(&dialog, QPoint(400, 10));
        QTRY_COMPARE(dialog.MenuBar().Hover(), int(CMenuBar::kNone));
        dialog.reject();
    }

    void blackOutputRecoloursWithoutRecalculating() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Editor()->SetText("a = 2 + 3;");
        dialog.Calculate();
        const std::string shown = dialog.ResultText();
        QCOMPARE(dialog.Output()->Bytes(), shown);
        // The text now differs from the one calculated. If the command calculated again, the pane
        // would show 99 instead of the result of 2 + 3.
        dialog.Editor()->SetText("a = 99;");
        dialog.DispatchCommand(BlackOutput);
        QVERIFY(!dialog.Settings().blackOutput);
        QCOMPARE(dialog.ResultText(), shown);
        QCOMPARE(dialog.Output()->Bytes(), shown);
        QCOMPARE(dialog.Output()->palette().color(QPalette::Base), QColor(Qt::white));
        QTextCursor first(dialog.Output()->document());
        // charFormat() describes the character before the cursor, so the cursor first steps over
        // one. This proves that the text itself was recoloured, not only the background.
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        QCOMPARE(first.charFormat().foreground().color(), QColor(Qt::black));
        dialog.DispatchCommand(BlackOutput);
        QCOMPARE(dialog.Output()->palette().color(QPalette::Base), QColor(Qt::black));
        dialog.reject();
    }

    // Qt hides a window when its flags change, so the command has to show it again, and in the
    // same place. Visibility and geometry are therefore checked after the switch.
    void alwaysOnTopTogglesTheStayOnTopHint() {
        ProgramFolder folder;
        CMainDlg dialog;
        // The empty settings file starts the window maximized. It must leave that state before a
        // geometry of its own can take effect.
        dialog.setWindowState(Qt::WindowNoState);
        dialog.setGeometry(30, 40, 700, 560);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QRect where = dialog.geometry();
        dialog.DispatchCommand(AlwaysOnTop);
        QVERIFY(dialog.Settings().alwaysOnTop);
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.geometry(), where);
        dialog.DispatchCommand(AlwaysOnTop);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
        dialog.reject();
    }

    void precisionEditTakesDigitsOnly() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.PrecisionEdit()->clear();
        // The letter, the minus sign and the point are dropped one by one and the digits kept,
        // giving 125.
        QTest::keyClicks(dialog.PrecisionEdit(), "1a-2.5");
        QCOMPARE(dialog.PrecisionEdit()->text(), QStringLiteral("125"));
        dialog.PrecisionEdit()->clear();
        dialog.ControlsToSettings();
        // An empty field reads as 0, not as the default of 2.
        QCOMPARE(dialog.Settings().floatPrecision, 0);
        dialog.PrecisionEdit()->setText(QStringLiteral("99999999999999"));
        dialog.ControlsToSettings();
        // 99999999999999 does not fit in 32 bits. It is held at the largest value, 2147483647,
        // instead of wrapping round to some other number.
        QCOMPARE(dialog.Settings().floatPrecision, std::numeric_limits<int32_t>::max());
        dialog.reject();
    }

    // Escape ends the window at once when nothing would be lost, and asks first otherwise.
    void escapeEndsTheWindowAskingOnlyAboutAChangedText() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Commands().Register(BarCommand::Save, [] { return true; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Editor()->SetText("changed;");
        QVERIFY(dialog.IsModified());
        folder.answer = MessageAnswer::Cancel;
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(folder.messages.size(), size_t(1));

        dialog.Editor()->SetText("");
        // With no formula loaded an empty text counts as unchanged, even though it was edited, so
        // the second Escape closes without another question and the message count stays at 1.
        QVERIFY(!dialog.IsModified());
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(folder.messages.size(), size_t(1));
    }

    // In a plain dialog Enter would press a default button and Tab would move the focus. Here both
    // Return and the keypad's Enter must insert a line end, and Tab a tab character.
    void enterAndTabStayInTheEditor() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Editor()->View()->setFocus();
        QTest::keyClicks(dialog.Editor()->View(), "a");
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Return);
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Tab);
        QTest::keyClick(dialog.Editor()->View(), Qt::Key_Enter);
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.Editor()->View()));
        QCOMPARE(dialog.Editor()->GetText(), std::string("a\n\t\n"));
        dialog.reject();
    }

    // Tab goes down the options column to the output pane, and every control shows that it has
    // the focus.
    void tabWalksTheOptionsAndShowsTheFocus() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(900, 640);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // A widget gets the keyboard focus only in the active window, so the test waits for that
        // before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.SystemBitsCombo()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dialog.SystemBitsCombo()->hasFocus());
        QWidget* order[] = {dialog.PrecisionEdit(),   dialog.ShowSignBox(),
                            dialog.PositionLineBox(), dialog.BreakTextBox(),
                            dialog.FormulaBreakBox(), dialog.Output()};
        for (QWidget* next : order) {
            QWidget* before = QApplication::focusWidget();
            // Taken before Tab is pressed, to be compared with the same control once it has the
            // focus. A control that looks the same both times gives the user no sign of where the
            // keys go.
            const QImage unfocused = next->grab().toImage();
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            // The output pane is left out because its sign of focus is the caret, whose colour is
            // checked below instead.
            if (next != dialog.Output()) {
                QVERIFY2(next->grab().toImage() != unfocused, next->metaObject()->className());
            }
        }
        // the pane's caret is drawn in its text colour, on black as on white
        for (int black = 0; black < 2; ++black) {
            const QPalette colours = dialog.Output()->palette();
            QVERIFY(colours.color(QPalette::Text) != colours.color(QPalette::Base));
            // Two toggles check both backgrounds and leave the option as it was.
            dialog.DispatchCommand(BlackOutput);
        }
        dialog.reject();
    }

    void closingAsksOnlyAboutAChangedText_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("closed");
        // The answer is Yes although no question is expected, so a question asked by mistake would
        // also run Save and fail on two counts.
        QTest::newRow("unchanged")
            << false << int(MessageAnswer::Yes) << true << false << false << true;
        QTest::newRow("no") << true << int(MessageAnswer::No) << true << true << false << true;
        QTest::newRow("cancel") << true << int(MessageAnswer::Cancel) << true << true << false
                                << false;
        QTest::newRow("yes, saved")
            << true << int(MessageAnswer::Yes) << true << true << true << true;
        // A save that fails must keep the window open, or the changed text would be lost.
        QTest::newRow("yes, not saved")
            << true << int(MessageAnswer::Yes) << false << true << true << false;
    }
    // Runs once for each row of the table above, with a new folder and dialog each time. The
    // answer is set before the window is closed because the message box is answered at once,
    // inside close().
    void closingAsksOnlyAboutAChangedText() {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, saveSucceeds);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        QFETCH(bool, closed);
        ProgramFolder folder;
        folder.answer = MessageAnswer(answer);
        CMainDlg dialog;
        bool saveRan = false;
        // Save reports through its return value whether the text was stored, and closing goes on
        // only if it was.
        dialog.Commands().Register(BarCommand::Save, [&] {
            saveRan = true;
            return saveSucceeds;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (modified) {
            dialog.Editor()->SetText("x = 1;");
        }
        dialog.close();
        QCOMPARE(!folder.messages.empty(), asked);
        if (asked) {
            QCOMPARE(folder.messages[0].title, std::string("Message"));
            QCOMPARE(folder.messages[0].text, std::string("save the calculation?"));
            QCOMPARE(folder.messages[0].buttons, MessageButtons::YesNoCancel);
        }
        QCOMPARE(saveRan, saved);
        QCOMPARE(!dialog.isVisible(), closed);
        dialog.reject();
    }

    // Pressing arms the button and releasing decides. A release 40 pixels below the centre is off
    // the button, so it disarms it without running the command, and the user can still change
    // their mind.
    void commandButtonRunsOnlyWhenReleasedOnIt() {
        ProgramFolder folder;
        CMainDlg dialog;
        int opened = 0;
        dialog.Commands().Register(BarCommand::Open, [&] {
            ++opened;
            return true;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The buttons are drawn by the dialog and are not widgets, so the mouse events go to the
        // dialog at the button's rectangle.
        QRect open = dialog.CommandBar().ButtonRect(CCommandBar::kOpen);
        QTest::mousePress(&dialog, Qt::LeftButton, {}, open.center());
        QCOMPARE(dialog.CommandBar().Pressed(), int(CCommandBar::kOpen));
        QTest::mouseMove(&dialog, open.center() + QPoint(0, 40));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, open.center() + QPoint(0, 40));
        QCOMPARE(dialog.CommandBar().Pressed(), int(CCommandBar::kNone));
        QCOMPARE(opened, 0);
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, open.center());
        QCOMPARE(opened, 1);
        dialog.reject();
    }

    void aboutAndNewsAreModalDialogsOfTheWindow() {
        ProgramFolder folder;
        CMainDlg dialog;
        for (int id : {About, SoftwareNews}) {
            bool shown = false;
            // Queued before the command because DispatchCommand does not return while the box is
            // open. Accepting the box lets it return, and `shown`, held by reference, is still
            // alive then.
            QTimer::singleShot(0, this, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                // The box must be modal and have the window as its parent, which keeps it in front
                // of the window.
                shown = modal != nullptr && modal != &dialog && modal->parentWidget() == &dialog;
                if (auto* box = qobject_cast<QDialog*>(modal)) {
                    box->accept();
                }
            });
            dialog.DispatchCommand(id);
            QVERIFY(shown);
        }
        dialog.reject();
    }
};

QTEST_MAIN(MainDlgTest)
#include "main_dlg_test.moc"
