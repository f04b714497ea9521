/*
 * Follows a syntax colour from the "Text colors" command through the modal dialog into the editor,
 * the settings file and a second window. RunTextColors drives the dialog from a timer, with a
 * replaced colour chooser, and the tests then read the editor's colours or the saved text.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "editor/text_colour_dlg.h"
#include "platform/colour_chooser.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/menu_bar.h"

namespace {

// Row of the dialog, index into Colours() and position of the saved word all use this one number.
constexpr int kNumber = 4;

// Runs the "Text colors" command; while the dialog is open, the chooser gives `colour` to the
// Number row and `finish` ends the dialog.
void RunTextColors(CMainDlg& window, uint32_t colour, bool ok) {
    OverrideColourChooser([colour](uint32_t) { return std::optional<uint32_t>(colour); });
    bool seen = false;
    // Must be queued before the command, which blocks while the modal dialog is open; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, &window, [&seen, ok] {
        auto* dialog = qobject_cast<CTextColourDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        seen = true;
        QTest::mouseClick(dialog->ColourButton(kNumber), Qt::LeftButton);
        QTest::mouseClick(ok ? dialog->OkButton() : dialog->CancelButton(), Qt::LeftButton);
    });
    window.DispatchCommand(MainCommand::TextColors);
    OverrideColourChooser({});
    // Fails if the dialog never appeared, since the check inside the lambda returns from the
    // lambda only.
    QVERIFY(seen);
}

} // namespace

class TextColoursCommandTest : public QObject {
    Q_OBJECT

private slots:
    void theOptionsMenuOffersIt() {
        ProgramFolder folder;
        CMainDlg window;
        CIconMenu* options = window.Popup(CMenuBar::kOptions);
        QVERIFY(options != nullptr);
        QVERIFY(options->FindItem(MainCommand::TextColors) != nullptr);
        window.reject();
    }

    // OK copies the colours into the editor; they are saved at exit and read at the next start
    void chosenColoursReachTheEditorAndTheSettingsFile() {
        ProgramFolder folder;
        {
            CMainDlg window;
            RunTextColors(window, 0x0000FE, true);
            QCOMPARE(window.Editor()->Colours()[kNumber], uint32_t(0x0000FE));
            QCOMPARE(window.Editor()->Colours()[0], kDefaultSyntaxColours[0]);
            window.reject();
        }
        std::string words = KeyValue(folder.Read("Setting/Quantora.set"), "KEY_MAINCLRS");
        // 32 colours of eight hex digits each, so row 4 starts at character 32.
        QCOMPARE(words.size(), size_t(256));
        QCOMPARE(words.substr(kNumber * 8, 8), std::string("000000FE"));
        QCOMPARE(words.substr(0, 8), std::string("00008000"));

        CMainDlg again;
        QCOMPARE(again.Editor()->Colours()[kNumber], uint32_t(0x0000FE));
        again.reject();
    }

    void cancelLeavesTheEditorAlone() {
        ProgramFolder folder;
        CMainDlg window;
        RunTextColors(window, 0x0000FE, false);
        // Compares the whole table, so a change to any row would show.
        QCOMPARE(window.Editor()->Colours(), kDefaultSyntaxColours);
        window.reject();
    }
};

QTEST_MAIN(TextColoursCommandTest)
#include "text_colours_command_test.moc"
