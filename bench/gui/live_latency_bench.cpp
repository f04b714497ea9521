// Time from an edit in the formula editor to the shown result of the live calculation, beyond the
// pause (which is set to 0 here): the edit, the run on the worker thread, and the window showing
// the result text, the marks and the status. The reference in the same run is the calculation
// alone (CalculateText) on the same text, so the ratio is what the window adds.
//
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen quantora_live_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <string>

#include "app/live_calculation.h"
#include "app/main_dlg.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "output/calculate_text.h"

namespace {

std::string TourText() {
    QFile file(QStringLiteral(QUANTORA_EXAMPLES "/tour.qf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string ThousandSentences() {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "s" + std::to_string(i) + " = " + std::to_string(i) + " * 2 + sin(" +
                std::to_string(i) + ");\n";
    return text;
}

const std::string& Text(int which) {
    static const std::string tour = TourText();
    static const std::string thousand = ThousandSentences();
    return which == 0 ? tour : thousand;
}

void Key(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// One edit (a blank typed at the end, or taken away again) until its result is shown.
void BM_LiveEditToResult(benchmark::State& state) {
    CMainDlg dialog;
    dialog.resize(1000, 760);
    dialog.show();
    dialog.Live()->SetPause(0);
    CFormulaView* view = dialog.Editor()->View();
    dialog.Editor()->SetText(Text(static_cast<int>(state.range(0))));
    view->setFocus();
    view->Select(view->Model().Text().End(), view->Model().Text().End());
    QEventLoop loop;
    QObject::connect(dialog.Live(), &CLiveCalculation::runningChanged, &loop,
                     [&loop](bool running) {
                         if (!running)
                             loop.quit();
                     });
    loop.exec(); // the run of SetText
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            Key(view, Qt::Key_Backspace, QString());
        else
            Key(view, Qt::Key_Space, QStringLiteral(" "));
        typed = !typed;
        loop.exec();
    }
    state.SetLabel(state.range(0) == 0 ? "tour.qf" : "1000 sentences");
    dialog.reject();
}
BENCHMARK(BM_LiveEditToResult)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the calculation of the same text alone, on this thread.
void BM_CalculateTextAlone(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    CalcSettings settings;
    LocusCurveList curves;
    settings.locusCurves = &curves;
    for (auto _ : state) {
        curves.Clear();
        CalculationOutput output;
        benchmark::DoNotOptimize(CalculateText(text, settings, output));
    }
    state.SetLabel(state.range(0) == 0 ? "tour.qf" : "1000 sentences");
}
BENCHMARK(BM_CalculateTextAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
