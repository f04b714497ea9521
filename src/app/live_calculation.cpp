#include "app/live_calculation.h"

#include <QElapsedTimer>
#include <QThread>
#include <new>

#include "app/calculation_run.h"

// The inputs and the outcome of one run. The worker owns nothing else; the stop flag is the only
// field both threads touch while it runs.
struct CLiveCalculation::Job : CalcProgress {
    std::string text;
    CalcSettings settings;
    uint64_t generation = 0;
    std::atomic<bool> stop{false};
    Result result;

    void Step() override {}
    bool StopRequested() override { return stop.load(); }
};

CLiveCalculation::CLiveCalculation(const CalculateFunction& calculate, Prepare prepare,
                                   Deliver deliver)
    : calculate(calculate), prepare(std::move(prepare)), deliver(std::move(deliver)) {
    pause.setSingleShot(true);
    pause.setInterval(kPauseMs);
    connect(&pause, &QTimer::timeout, this, &CLiveCalculation::Start);
}

CLiveCalculation::~CLiveCalculation() {
    Cancel();
}

void CLiveCalculation::Schedule() {
    ++generation;
    StopWorker();
    startWhenIdle = false;
    pause.start();
}

void CLiveCalculation::Cancel() {
    ++generation;
    pause.stop();
    startWhenIdle = false;
    if (worker == nullptr)
        return;
    StopWorker();
    worker->wait();
    OnWorkerFinished();
}

void CLiveCalculation::Stop() {
    ++generation;
    pause.stop();
    startWhenIdle = false;
    StopWorker();
}

void CLiveCalculation::StopWorker() {
    if (job != nullptr)
        job->stop = true;
}

// A run still stopping is waited for: the next one starts when it has ended.
void CLiveCalculation::Start() {
    if (worker != nullptr) {
        startWhenIdle = true;
        return;
    }
    job = std::make_shared<Job>();
    prepare(job->text, job->settings);
    job->settings.progress = job.get();
    job->settings.locusCurves = &job->result.curves;
    job->generation = generation;
    std::shared_ptr<Job> running = job;
    worker.reset(QThread::create([this, running] {
        QElapsedTimer clock;
        clock.start();
        try {
            running->result.status =
                calculate(running->text, running->settings, running->result.output);
        } catch (const std::bad_alloc&) {
            running->result.outOfMemory = true;
        }
        running->result.milliseconds = clock.elapsed();
    }));
    worker->setStackSize(CCalculationRun::kWorkerStackBytes);
    // the signal is queued; one that arrives after Cancel has dealt with its run is ignored
    const uint64_t serial = ++runSerial;
    connect(
        worker.get(), &QThread::finished, this,
        [this, serial] {
            if (serial == runSerial)
                OnWorkerFinished();
        },
        Qt::QueuedConnection);
    worker->start();
    emit runningChanged(true);
}

// Runs on the window thread once the worker has ended (or from Cancel, which waited for it).
void CLiveCalculation::OnWorkerFinished() {
    if (worker == nullptr)
        return;
    worker->wait();
    worker.reset();
    ++runSerial;
    std::shared_ptr<Job> done = std::move(job);
    const bool current = !done->stop.load() && done->generation == generation;
    if (current)
        deliver(done->result);
    emit runningChanged(false);
    if (startWhenIdle) {
        startWhenIdle = false;
        Start();
    }
}
