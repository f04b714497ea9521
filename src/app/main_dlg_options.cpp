#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>
#include <limits>

#include "app/main_dlg.h"
#include "editor/find_bar.h"
#include "editor/formula_edit.h"
#include "platform/stay_on_top.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/output_view.h"

namespace {

// The leading decimal digits of the text as a number, 0 for none, held at the largest int32.
int32_t DecimalValue(const QString& text) {
    int64_t value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        value = std::min<int64_t>(value * 10 + (c.unicode() - '0'),
                                  std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(value);
}

// The place a label or check box gets: its layout rectangle, widened when its text needs more
// room in the dialog's font, but never past the client area's right edge.
QRect FittedToText(QRect place, const QWidget* control, int clientWidth) {
    int needed = control->sizeHint().width();
    int room = std::max(place.width(), clientWidth - place.left());
    place.setWidth(std::min(std::max(place.width(), needed), room));
    return place;
}

} // namespace

bool CMainDlg::LayoutControls(uint32_t calcHeightCmd) {
    if (output == nullptr || editor == nullptr) {
        return false;
    }
    layout =
        ComputeMainLayout(size(), calcHeightCmd, columnExtra, worksheet.editorShare, statusHeight);
    const int clientWidth = width();
    editorLabel->setGeometry(FittedToText(layout.editorLabel, editorLabel, clientWidth));
    // an open find bar takes the bottom of the editor's place
    QRect editorPlace = layout.editor;
    if (findBar != nullptr && findBar->isVisible()) {
        const int barHeight = std::min(findBar->PreferredHeight(), editorPlace.height());
        editorPlace.setHeight(editorPlace.height() - barHeight);
        findBar->setGeometry(editorPlace.left(), editorPlace.bottom() + 1, editorPlace.width(),
                             barHeight);
    }
    editor->setGeometry(editorPlace);
    outputLabel->setGeometry(FittedToText(layout.outputLabel, outputLabel, clientWidth));
    output->setGeometry(layout.output);
    statusLine->setGeometry(layout.statusLine);

    commandBar.SetLeft(layout.commandLeft);
    for (int button = 0; button < CCommandBar::kButtonCount; ++button) {
        commandBar.SetTop(button, layout.commandTops[static_cast<size_t>(button)]);
    }
    progress->setGeometry(layout.progress);
    bitsGroup->setGeometry(layout.bitsGroup);
    // the closed combo is as high as its style makes it; the rest of the height is its list
    QRect combo = layout.bitsCombo;
    combo.setHeight(std::min(combo.height(), bitsCombo->sizeHint().height()));
    bitsCombo->setGeometry(combo);
    const int rowHeight = std::max(1, bitsCombo->view()->sizeHintForRow(0));
    bitsCombo->setMaxVisibleItems(
        std::max(1, (layout.bitsCombo.height() - combo.height()) / rowHeight));
    precisionGroup->setGeometry(layout.precisionGroup);
    precisionEdit->setGeometry(layout.precisionEdit);
    showSign->setGeometry(FittedToText(layout.showSign, showSign, clientWidth));
    positionLine->setGeometry(FittedToText(layout.positionLine, positionLine, clientWidth));
    breakText->setGeometry(FittedToText(layout.breakText, breakText, clientWidth));
    formulaBreak->setGeometry(FittedToText(layout.formulaBreak, formulaBreak, clientWidth));
    return true;
}

void CMainDlg::SettingsToControls() {
    int index = settings.systemBitsIndex;
    bitsCombo->setCurrentIndex(index >= 0 && index < bitsCombo->count() ? index : -1);
    precisionEdit->setText(QString::number(settings.floatPrecision));
    showSign->setChecked(settings.showSign);
    positionLine->setChecked(settings.positionLine);
    formulaBreak->setChecked(settings.formulaBreak);
    breakText->setChecked(settings.breakText);
}

// A combo without a selection keeps the system bits the settings hold.
void CMainDlg::ControlsToSettings() {
    if (bitsCombo->currentIndex() >= 0) {
        settings.systemBitsIndex = bitsCombo->currentIndex();
    }
    settings.floatPrecision = DecimalValue(precisionEdit->text());
    settings.showSign = showSign->isChecked();
    settings.positionLine = positionLine->isChecked();
    settings.formulaBreak = formulaBreak->isChecked();
    settings.breakText = breakText->isChecked();
}

void CMainDlg::ApplyBlackOutput() {
    output->SetBackground(OutputColoursFor(settings.blackOutput).background);
    ShowOutput();
}

// Only the stacking order changes: the window stays shown where it stands.
void CMainDlg::ApplyAlwaysOnTop() {
    SetStaysOnTop(*this, settings.alwaysOnTop);
}

void CMainDlg::ShowOutput() {
    OutputColours colours = OutputColoursFor(settings.blackOutput);
    if (!rulerText.empty()) {
        output->SetColouredText(rulerText, colours.ruler);
        output->AppendColouredText(resultText, colours.result);
    } else {
        output->SetColouredText(resultText, colours.result);
    }
    output->ScrollToFirstLine();
}

// The pane shows each CR LF of the ruler as one line break.
void CMainDlg::ShowResultLine(int resultLine) {
    const int rulerLines = static_cast<int>(std::count(rulerText.begin(), rulerText.end(), '\n'));
    output->ScrollLineIntoView(rulerLines + resultLine);
}

void CMainDlg::ToggleBlackOutput() {
    settings.blackOutput = !settings.blackOutput;
    ApplyBlackOutput();
}

// The grooves move with the split, so the whole surface is repainted.
void CMainDlg::SetCalcHeight(int commandId) {
    settings.calcHeightCmd = static_cast<uint32_t>(commandId);
    worksheet.editorShare = WorksheetSettings::kNoSplit;
    LayoutControls(settings.calcHeightCmd);
    update();
}

void CMainDlg::SetEditorShare(int32_t share) {
    worksheet.editorShare = share;
    LayoutControls(settings.calcHeightCmd);
    update();
}

void CMainDlg::ToggleAlwaysOnTop() {
    settings.alwaysOnTop = !settings.alwaysOnTop;
    ApplyAlwaysOnTop();
}

void CMainDlg::UpdateOptionChecks() {
    CIconMenu* options = Popup(CMenuBar::kOptions);
    if (options == nullptr) {
        return;
    }
    options->CheckItem(MainCommand::BlackOutput, settings.blackOutput);
    // after a drag of the splitter the height is no eighth
    const bool eighths = worksheet.editorShare == WorksheetSettings::kNoSplit;
    for (int id : MainCommand::kHeightCommands) {
        options->CheckItem(id, eighths && settings.calcHeightCmd == static_cast<uint32_t>(id));
    }
    options->CheckItem(MainCommand::AlwaysOnTop, settings.alwaysOnTop);
    options->CheckItem(MainCommand::LiveCalc, worksheet.liveCalc);
}
