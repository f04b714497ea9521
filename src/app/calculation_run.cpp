/*
 * Runs a job on a worker thread while a local event loop keeps the calling thread painting.
 * Progress and stop requests cross between the threads through two atomics: the worker raises the
 * step count and reads the stop flag, and the window thread reads the count on a timer and sets
 * the flag on Escape. An application-wide event filter, in place only during the run, drops input
 * and close requests.
 */
#include "app/calculation_run.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

constexpr int kProgressIntervalMs = 50;
constexpr int kBarPositions = 11; // 0, 10, ..., 100

// Input that would start something in a window while the calculation runs.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

CCalculationRun::CCalculationRun(QProgressBar* bar) : bar(bar) {}

void CCalculationRun::Run(const Job& job) {
    steps = 0;
    stop = false;
    shownSteps = 0;

    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(kProgressIntervalMs);
    connect(&ticker, &QTimer::timeout, this, &CCalculationRun::ShowSteps);

    std::unique_ptr<QThread> worker(QThread::create([this, &job] { job(*this); }));
    worker->setStackSize(kWorkerStackBytes);
    // The signal is emitted on the worker thread and queued for the loop, so a job that ends
    // before exec is entered still ends the loop.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    qApp->installEventFilter(this);
    worker->start();
    ticker.start();
    loop.exec();
    // finished comes shortly before the thread has really ended, and a QThread must not be
    // destroyed while it still runs.
    worker->wait();
    ticker.stop();
    qApp->removeEventFilter(this);
    // Shows the steps made since the last tick.
    ShowSteps();
}

void CCalculationRun::Step() {
    ++steps;
}

bool CCalculationRun::StopRequested() {
    return stop.load();
}

// Escape asks for the stop; every other input, and closing a window, waits until the run is over
// (it is dropped, not queued).
bool CCalculationRun::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        // Filtering alone is not enough: a close event counts as accepted until it is ignored, and
        // the window would close.
        event->ignore();
        return true;
    }
    if (!IsUserInput(event->type())) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop = true;
    }
    return true;
}

void CCalculationRun::ShowSteps() {
    int now = steps.load();
    if (bar == nullptr || now == shownSteps) {
        return;
    }
    shownSteps = now;
    // Step 10 fills the bar at 100, step 11 starts again at 0 and step 14 shows 30.
    bar->setValue(kStepSize * (now % kBarPositions));
    bar->repaint();
}
