#include <QElapsedTimer>
#include <QProgressBar>
#include <new>

#include "app/calculation_run.h"
#include "app/live_calculation.h"
#include "app/main_dlg.h"
#include "app/main_messages.h"
#include "editor/formula_edit.h"
#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "platform/message_box.h"
#include "platform/work_area.h"

// The text is calculated as the command-line calculator calculates it; only the window's side is
// here: the empty-text box, the status text, the progress bar and the curves of the last run. A
// live run still going is stopped first: this run takes its place.
void CMainDlg::Calculate() {
    live->Cancel();
    std::string text;
    CalcSettings runSettings;
    PrepareRun(text, runSettings);
    if (text.empty()) {
        ShowMessage(this, kEmptyTextMessage);
        return;
    }

    progress->setValue(0);
    progress->show();
    resultText = kCalculatingStatus;
    rulerText.clear();
    outputLinks = {};
    ShowOutput();
    ShowStatus(QStringLiteral("Calculating... Esc stops"));
    g_locusCurveList.Clear();

    CalculationOutput calculated;
    CalculationStatus status = CalculationStatus::Calculated;
    CCalculationRun run(progress);
    runSettings.progress = &run;
    bool outOfMemory = false;
    QElapsedTimer clock;
    clock.start();
    run.Run([&](CalcProgress&) {
        try {
            status = calculateFunction(text, runSettings, calculated);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    const qint64 milliseconds = clock.elapsed();
    progress->hide();

    if (outOfMemory || status == CalculationStatus::TextHoldsNul) {
        resultText.clear();
        ShowOutput();
        ShowStatus(QString());
        ShowMessage(this, outOfMemory ? kOutOfMemoryMessage : kTextHoldsNulMessage);
        return;
    }
    ShowCalculated(calculated, false);
    ShowRunStatus(calculated, milliseconds);
}
