/*
 * Keeps the output pane, the diagnostic marks, the status line and the window title in step with
 * the editor text. An edit or a changed option schedules a run while live calculation is on; the
 * run takes its input from PrepareRun and its result comes back through ShowCalculated, which also
 * stores the links that ShowRunStatus and GoToSentenceOfLine read afterwards. Those links count
 * lines from the first result line, whereas the pane counts the ruler above it too.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "app/live_calculation.h"
#include "app/main_dlg.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "locus/locus_curve.h"
#include "locus/locus_dlg.h"
#include "locus/plot_labels.h"
#include "platform/latin1_text.h"
#include "platform/work_area.h"
#include "ui/output_view.h"

namespace {

constexpr char kModifiedMark = '*';

// Counts line breaks, so a last line without one is left out: "a\nb" gives 1. A CR LF counts once.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

QString CountText(std::size_t count, const char* one, const char* many) {
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

// The stretch of the editor text a source range covers; an empty range covers one byte.
DiagnosticMark MarkOf(const FormulaText& text, const LocatedDiagnostic& diagnostic) {
    const SourceRange& source = diagnostic.source;
    return {PositionOfOffset(text, source.begin),
            PositionOfOffset(text, std::max(source.end, source.begin)), diagnostic.text};
}

} // namespace

void CMainDlg::SetUpLiveCalculation() {
    calculateFunction = [](std::string_view text, const CalcSettings& runSettings,
                           CalculationOutput& output) {
        return CalculateText(text, runSettings, output);
    };
    live = std::make_unique<CLiveCalculation>(
        calculateFunction,
        [this](std::string& text, CalcSettings& runSettings) { PrepareRun(text, runSettings); },
        [this](CLiveCalculation::Result& result) {
            // After a failed run the previous output, curves and marks stay; only the status line
            // tells of it.
            if (result.outOfMemory || result.status == CalculationStatus::TextHoldsNul) {
                ShowStatus(QStringLiteral("Not calculated"));
                return;
            }
            // `replaced` keeps the old curves alive until this callback ends, so an open locus
            // window is switched to the new list before they are destroyed.
            LocusCurveList replaced = std::move(g_locusCurveList);
            g_locusCurveList = std::move(result.curves);
            if (openLocus != nullptr)
                openLocus->ShowCurves(g_locusCurveList);
            ShowCalculated(result.output, true);
            // an empty editor has nothing to report
            if (result.status == CalculationStatus::EmptyText)
                ShowStatus(QString());
            else
                ShowRunStatus(result.output, result.milliseconds);
        });
    connect(live.get(), &CLiveCalculation::runningChanged, this, [this](bool running) {
        if (running)
            ShowStatus(QStringLiteral("Calculating... Esc stops"));
    });
    connect(editor->View(), &CFormulaView::textEdited, this, &CMainDlg::OnTextEdited);
    connect(output, &COutputView::lineDoubleClicked, this, &CMainDlg::GoToSentenceOfLine);
    connect(this, &QWidget::windowTitleChanged, this, &CMainDlg::UpdateTitleMark);
    // a changed option changes the result as much as an edit does
    auto optionChanged = [this] {
        if (worksheet.liveCalc)
            live->Schedule();
    };
    connect(bitsCombo, &QComboBox::currentIndexChanged, this, optionChanged);
    // textEdited is emitted for typing only, not for setText, whereas the combo and check box
    // signals also fire when SettingsToControls changes their values.
    connect(precisionEdit, &QLineEdit::textEdited, this, optionChanged);
    for (QCheckBox* box : {showSign, positionLine, formulaBreak, breakText})
        connect(box, &QCheckBox::toggled, this, optionChanged);
}

void CMainDlg::SetCalculateFunction(CalculateFunction calculate) {
    // The live calculation is cancelled before the function is exchanged, not after.
    live->Cancel();
    calculateFunction = std::move(calculate);
}

// Switching on schedules a run at once, without waiting for the next edit.
void CMainDlg::SetLiveCalc(bool on) {
    worksheet.liveCalc = on;
    if (on)
        live->Schedule();
    else
        live->Cancel();
}

// Marks of the last result no longer fit the text once it changed.
void CMainDlg::OnTextEdited() {
    editor->View()->SetDiagnosticMarks({});
    UpdateTitleMark();
    if (worksheet.liveCalc)
        live->Schedule();
}

// The settings of a run as the Calculate command derives them.
void CMainDlg::PrepareRun(std::string& text, CalcSettings& runSettings) {
    // Reads widgets, so it belongs on the GUI thread. The copy into `runSettings` comes last, to
    // include the derived limits and the work area; later changes to `settings` do not reach it.
    text = editor->GetText();
    ControlsToSettings();
    settings.DeriveWordLimits();
    QSize workArea = WorkAreaSize(this);
    settings.workAreaWidth = workArea.width();
    settings.workAreaHeight = workArea.height();
    runSettings = settings;
}

// A live result with as many lines as the one shown keeps the top line the user looks at.
void CMainDlg::ShowCalculated(CalculationOutput& calculated, bool keepTopLine) {
    // Line count and scroll positions have to be taken before the texts are replaced, because
    // ShowOutput scrolls back to the first line.
    const int linesBefore = LineCount(rulerText) + LineCount(resultText);
    const int top = output->verticalScrollBar()->value();
    const int left = output->horizontalScrollBar()->value();
    resultText = std::move(calculated.resultText);
    rulerText = std::move(calculated.rulerText);
    outputLinks = std::move(calculated.links);
    ShowOutput();
    // With an unchanged line count the old position wins even over a diagnostic; otherwise the
    // pane goes to the first diagnostic, a negative line meaning that there is none.
    if (keepTopLine && linesBefore == LineCount(rulerText) + LineCount(resultText)) {
        output->verticalScrollBar()->setValue(top);
        output->horizontalScrollBar()->setValue(left);
    } else if (calculated.firstDiagnosticLine >= 0) {
        // in a long text the reason of a failure must not hide thousands of lines down
        ShowResultLine(calculated.firstDiagnosticLine);
    }
    std::vector<DiagnosticMark> marks;
    // Source offsets are turned into positions in the text the editor holds now, so the result has
    // to belong to that text.
    const FormulaText& text = editor->View()->Model().Text();
    for (const LocatedDiagnostic& diagnostic : outputLinks.diagnostics)
        marks.push_back(MarkOf(text, diagnostic));
    editor->View()->SetDiagnosticMarks(std::move(marks));
}

void CMainDlg::ShowStatus(const QString& text) {
    statusLine->setText(text);
}

// Call it after ShowCalculated: the diagnostics are counted in `outputLinks`, since the links have
// been moved out of `calculated` by then. Three sentences, one diagnostic and 0 ms read "3
// sentences, 1 diagnostic, <1 ms".
void CMainDlg::ShowRunStatus(const CalculationOutput& calculated, qint64 milliseconds) {
    ShowStatus(
        CountText(static_cast<std::size_t>(calculated.sentenceCount), "sentence", "sentences") +
        QStringLiteral(", ") +
        CountText(outputLinks.diagnostics.size(), "diagnostic", "diagnostics") +
        QStringLiteral(", ") +
        (milliseconds < 1 ? QStringLiteral("<1") : QString::number(milliseconds)) +
        QStringLiteral(" ms"));
}

bool CMainDlg::GoToSentenceOfLine(int line) {
    const int resultLine = line - LineCount(rulerText);
    for (const OutputLink& link : outputLinks.lines) {
        if (resultLine >= link.firstLine && resultLine < link.firstLine + link.lineCount) {
            CFormulaView* view = editor->View();
            const FormulaText& text = view->Model().Text();
            view->SelectAndShow(PositionOfOffset(text, link.source.begin),
                                PositionOfOffset(text, link.source.end));
            view->setFocus();
            return true;
        }
    }
    return false;
}

// "*" before the title while the text differs from the one last loaded or saved.
void CMainDlg::UpdateTitleMark() {
    if (settingTitle || editor == nullptr)
        return;
    QString title = windowTitle();
    // The old mark is taken off before the state is tested, so marks never pile up and a saved
    // text loses its own.
    if (title.startsWith(QLatin1Char(kModifiedMark)))
        title.remove(0, 1);
    if (IsModified())
        title.prepend(QLatin1Char(kModifiedMark));
    if (title != windowTitle()) {
        // setWindowTitle emits windowTitleChanged, which is connected to this method; the flag
        // makes that nested call return at once.
        settingTitle = true;
        setWindowTitle(title);
        settingTitle = false;
    }
}

// The window follows the results of live runs while it is open.
void CMainDlg::OpenLocusWindow() {
    const QByteArray typed = precisionEdit->text().toLatin1();
    CLocusDlg dialog(this, g_locusCurveList, PrecisionFromText(typed.toStdString()));
    // The pointer is valid only while exec runs its own event loop, in which live results still
    // arrive. The dialog is a local, so the pointer must be null again before the method returns.
    openLocus = &dialog;
    dialog.exec();
    openLocus = nullptr;
}
