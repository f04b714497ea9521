/*
 * Carries one calculation from the editor text to the output pane: it gathers text and options,
 * shows the calculating status, has CCalculationRun do the work, and then puts either the result
 * or a message box on the screen. An empty text returns before the result on show is touched.
 */
#include <QProgressBar>
#include <new>

#include "app/calculation_run.h"
#include "app/main_dlg.h"
#include "app/main_messages.h"
#include "editor/formula_edit.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "platform/message_box.h"
#include "platform/work_area.h"

// The text is calculated as the command-line calculator calculates it; only the window's side is
// here: the empty-text box, the status text, the progress bar and the curves of the last run.
void CMainDlg::Calculate() {
    const std::string text = editor->GetText();
    if (text.empty()) {
        ShowMessage(this, kEmptyTextMessage);
        return;
    }
    // The controls are read before the limits are derived, so that the limits follow the options
    // as they stand now.
    ControlsToSettings();
    settings.DeriveWordLimits();
    QSize workArea = WorkAreaSize(this);
    settings.workAreaWidth = workArea.width();
    settings.workAreaHeight = workArea.height();

    progress->setValue(0);
    progress->show();
    resultText = kCalculatingStatus;
    rulerText.clear();
    ShowOutput();
    g_locusCurveList.Clear();

    CalculationOutput calculated;
    CalculationStatus status = CalculationStatus::Calculated;
    CCalculationRun run(progress);
    // The copy below must come after this line to carry the pointer. `run` is a local, so the
    // member goes back to null once the run is over.
    settings.progress = &run;
    const CalcSettings runSettings = settings;
    bool outOfMemory = false;
    run.Run([&](CalcProgress&) {
        try {
            status = calculationFunction(text, runSettings, calculated);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    settings.progress = nullptr;
    progress->hide();

    if (outOfMemory || status == CalculationStatus::TextHoldsNul) {
        resultText.clear();
        ShowOutput();
        ShowMessage(this, outOfMemory ? kOutOfMemoryMessage : kTextHoldsNulMessage);
        return;
    }
    resultText = std::move(calculated.resultText);
    rulerText = std::move(calculated.rulerText);
    ShowOutput();
}
