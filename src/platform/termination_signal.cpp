#include "platform/termination_signal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace {

// The handler may only do what is safe inside a signal: it writes one byte into a socket pair,
// and the event loop reads it on the other end.
int g_signalSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalSockets[0], &byte, 1);
}

void DrainSignalSocket() {
    char bytes[16];
    while (read(g_signalSockets[1], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void CatchTerminationSignal() {
    if (g_signalSockets[0] >= 0)
        return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets) != 0) {
        g_signalSockets[0] = g_signalSockets[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void CloseOnTerminationSignal(QWidget* window) {
    CatchTerminationSignal();
    if (g_signalSockets[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [notifier, target] {
        DrainSignalSocket();
        if (target.isNull())
            return;
        // Closing may ask a question in a nested event loop; signals that come meanwhile are
        // dropped rather than asking again.
        notifier->setEnabled(false);
        target->close();
        DrainSignalSocket();
        notifier->setEnabled(true);
    });
}
