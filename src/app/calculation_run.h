#pragma once

#include <QObject>
#include <atomic>
#include <functional>

#include "lang/calc_settings.h"

class QProgressBar;

// Runs one calculation on a worker thread while the window thread waits in an event loop of its
// own, so that the windows keep painting. Until the calculation returns, no input reaches any
// window of the program, except Escape, which asks the calculation to stop (the core looks at the
// request after each progress step). The progress bar moves on with the steps the calculation
// reports.
class CCalculationRun : public QObject, public CalcProgress {
    Q_OBJECT

public:
    using Job = std::function<void(CalcProgress& progress)>;

    // The worker's stack: the evaluation keeps its own stacks, this is headroom for the rest.
    static constexpr unsigned kWorkerStackBytes = 64u * 1024 * 1024;
    // The bar's range is 0..100 and every step moves it by 10, starting over past the end.
    static constexpr int kStepSize = 10;

    explicit CCalculationRun(QProgressBar* bar);

    // Runs `job` with this object as its progress receiver and returns once it has finished.
    void Run(const Job& job);

    // Called by the calculation, on the worker thread.
    void Step() override;
    bool StopRequested() override;

    int Steps() const { return steps.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSteps();

    QProgressBar* bar;
    std::atomic<int> steps{0};
    std::atomic<bool> stop{false};
    int shownSteps = 0;
};
