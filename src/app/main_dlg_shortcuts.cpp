/*
 * Ties the main window's keys and command bar tips to its commands. AddShortcuts turns each key
 * sequence of one static table into a QShortcut that runs the command's id, and ShortcutText reads
 * the same table for the tips, so a key changed there changes in both places. Select all, find and
 * the menu key are connected directly instead. The editor must exist before AddShortcuts runs,
 * because the find bar is built on its view.
 */
#include <QHelpEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QToolTip>

#include "app/file_commands.h"
#include "app/main_dlg.h"
#include "editor/find_bar.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

struct CommandKeys {
    int commandId;
    std::vector<QKeySequence> keys;
};

// The window's keyboard shortcuts of commands.
const std::vector<CommandKeys>& ShortcutTable() {
    static const std::vector<CommandKeys> table = {
        {BarCommand::Calculate,
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {BarCommand::NewFormula, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {BarCommand::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {BarCommand::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {BarCommand::SaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
    };
    return table;
}

// Ctrl+Enter is the keypad's twin of Ctrl+Return; one name for both is enough.
QString KeysText(const std::vector<QKeySequence>& keys) {
    QStringList names;
    for (const QKeySequence& key : keys) {
        // Calculate thus lists two names for its three sequences, while all three still work as
        // keys.
        if (key != QKeySequence(Qt::CTRL | Qt::Key_Enter))
            names << key.toString(QKeySequence::NativeText);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

void CMainDlg::RegisterWorksheetCommands() {
    commands.Register(MainCommand::LiveCalc, [this] {
        SetLiveCalc(!worksheet.liveCalc);
        return true;
    });
    // a successful save says so in the status line and takes the "*" off the title
    for (int id : {BarCommand::Save, BarCommand::SaveAs}) {
        // The handler tests fileCommands when it runs, so registration may come before that object
        // is set; while it is null, a save just reports false.
        commands.Register(id, [this, id] {
            const bool saved =
                fileCommands != nullptr &&
                (id == BarCommand::Save ? fileCommands->Save() : fileCommands->SaveAs());
            // Runs after a failed save too, so the mark is refreshed whatever the outcome; only
            // the status text depends on success.
            UpdateTitleMark();
            if (saved)
                ShowStatus(QStringLiteral("Saved ") + QString::fromLatin1(fileState.formulaName));
            return saved;
        });
    }
}

// Gives an empty string for a command without a table entry, which the tool tip code takes as "no
// keys to show".
QString CMainDlg::ShortcutText(int commandId) const {
    for (const CommandKeys& entry : ShortcutTable()) {
        if (entry.commandId == commandId)
            return KeysText(entry.keys);
    }
    return {};
}

void CMainDlg::AddShortcuts() {
    for (const CommandKeys& entry : ShortcutTable()) {
        for (const QKeySequence& key : entry.keys) {
            const int id = entry.commandId;
            connect(new QShortcut(key, this), &QShortcut::activated, this,
                    [this, id] { commands.Run(id); });
        }
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this), &QShortcut::activated, this,
            &CMainDlg::SelectAllInFocusedPane);
    findBar = new CFindBar(*editor->View(), this);
    // the bar takes the bottom of the editor's place while it is open
    auto relayout = [this] { LayoutControls(settings.calcHeightCmd); };
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            [this, relayout] {
                // The bar opens before the layout pass, so that the pass finds it open and can
                // make room for it.
                findBar->Open();
                relayout();
            });
    connect(findBar, &CFindBar::closed, this, relayout);
    // F10 opens the first menu title; the arrows then walk its items
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { OpenMenuTitle(CMenuBar::kOptions); });
}

// Focus anywhere but in the output pane selects the editor's text.
void CMainDlg::SelectAllInFocusedPane() {
    if (output->hasFocus())
        output->SelectAllText();
    else
        editor->View()->SelectAll();
}

bool CMainDlg::ShowCommandBarToolTip(QHelpEvent* help) {
    const int button = commandBar.HitTest(help->pos());
    if (button == CCommandBar::kNone) {
        QToolTip::hideText();
        return false;
    }
    QString tip = QString::fromLatin1(CCommandBar::Caption(button));
    // Adding the button index to the first id works only while the bar's command ids are
    // consecutive and in button order.
    const QString keys = ShortcutText(BarCommand::NewFormula + button);
    if (!keys.isEmpty())
        tip += QStringLiteral(" (") + keys + QLatin1Char(')');
    QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

bool CMainDlg::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The event type guarantees the cast. The event counts as handled even off the buttons,
        // where the call has already hidden the tip.
        ShowCommandBarToolTip(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QDialog::event(event);
}
