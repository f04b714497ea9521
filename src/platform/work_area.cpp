/*
 * Gives the available size of the window's screen, or of the primary one when the window has none,
 * and a fixed size when that is missing or empty.
 */
#include "platform/work_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QSize kFallbackWorkArea(1920, 1040);

} // namespace

QSize WorkAreaSize(const QWidget* window) {
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr || screen->availableSize().isEmpty()) {
        return kFallbackWorkArea;
    }
    return screen->availableSize();
}
