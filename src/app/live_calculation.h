#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/calculate_function.h"
#include "locus/locus_curve.h"

class QThread;

// Calculation as you type: an edit starts the pause again, and when the pause ends without a
// further edit the text is calculated on a worker thread while the window goes on taking input.
// An edit during a run asks the run to stop and starts a new pause; the result of a stopped or
// outdated run is dropped, so only the result of the newest text is ever delivered.
class CLiveCalculation : public QObject {
    Q_OBJECT

public:
    static constexpr int kPauseMs = 250;

    // What one run hands back, on the window thread.
    struct Result {
        CalculationStatus status = CalculationStatus::Calculated;
        CalculationOutput output;
        LocusCurveList curves; // the run's own curves, for the window to take over
        bool outOfMemory = false;
        int64_t milliseconds = 0; // the time the calculation took
    };
    // Reads the text and the settings to calculate with when a run starts.
    using Prepare = std::function<void(std::string& text, CalcSettings& settings)>;
    using Deliver = std::function<void(Result& result)>;

    CLiveCalculation(const CalculateFunction& calculate, Prepare prepare, Deliver deliver);
    ~CLiveCalculation() override;

    // The text or an option changed: a run stops, the pause starts again.
    void Schedule();
    // No run and no pause any more; returns once a running worker has ended.
    void Cancel();
    // The same without waiting: a running worker is asked to stop and its result is dropped.
    void Stop();

    bool IsRunning() const { return worker != nullptr; }
    bool IsPending() const { return pause.isActive() || startWhenIdle; }
    // The pause after the last edit; kPauseMs unless a measurement wants none.
    void SetPause(int milliseconds) { pause.setInterval(milliseconds); }

signals:
    // A run started or ended (delivered, stopped or dropped).
    void runningChanged(bool running);

private:
    struct Job;

    void Start();
    void OnWorkerFinished();
    void StopWorker();

    const CalculateFunction& calculate;
    Prepare prepare;
    Deliver deliver;
    QTimer pause;
    std::unique_ptr<QThread> worker;
    std::shared_ptr<Job> job;
    uint64_t generation = 0; // counts the edits; a run delivers only for the newest
    uint64_t runSerial = 0;  // tells the end of the current worker from that of an earlier one
    bool startWhenIdle = false;
};
