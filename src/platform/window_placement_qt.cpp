/*
 * Converts between a live widget's state and a WindowPlacement record. Capturing picks a show
 * command from the window state and the rectangle the window goes back to; applying sets the
 * geometry first, fitted to a work area, and then the maximized state. The record holds edges
 * where QRect holds a corner and a size, so both directions pass through RectOf.
 */
#include "platform/window_placement_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int32_t kUnusedPosition = -1;

// Adds the size to the corner because QRect::right() is one less: left 10 and width 100 give 110
// here, while right() says 109.
WindowPlacement::Rect RectOf(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect RectOf(const WindowPlacement::Rect& rect) {
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The work area of the screen that shows most of `rect`, or of the primary screen when no screen
// shows any of it.
QRect WorkAreaFor(const QRect& rect, bool& visible) {
    visible = false;
    QRect best;
    int bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect shared = screen->availableGeometry().intersected(rect);
        // A screen that does not touch `rect` shares an empty rectangle of area 0, so it is never
        // chosen; on equal areas the earlier screen stays.
        int area = shared.width() * shared.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen->availableGeometry();
        }
    }
    if (bestArea > 0) {
        visible = true;
        return best;
    }
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->availableGeometry() : QRect();
}

QRect OntoWorkArea(QRect rect) {
    bool visible = false;
    QRect area = WorkAreaFor(rect, visible);
    if (area.isEmpty()) {
        return rect;
    }
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // A window that is partly visible keeps its corner; only its size is limited.
    if (!visible) {
        rect.moveTopLeft(area.topLeft());
    }
    return rect;
}

} // namespace

WindowPlacement CapturePlacement(const QWidget& window) {
    WindowPlacement placement;
    Qt::WindowStates state = window.windowState();
    // Tested first because a window can be minimized and maximized at once; the flag keeps the
    // second fact for ApplyPlacement.
    if (state & Qt::WindowMinimized) {
        placement.showCommand = WindowPlacement::kShowMinimized;
        if (state & Qt::WindowMaximized) {
            placement.flags = WindowPlacement::kFlagRestoreToMaximized;
        }
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        placement.showCommand = WindowPlacement::kShowMaximized;
    }
    // a normal window is where it stands; otherwise the rectangle it goes back to
    QRect normal = window.normalGeometry();
    if (placement.showCommand == WindowPlacement::kShowNormal || normal.isEmpty()) {
        normal = window.geometry();
    }
    placement.normal = RectOf(normal);
    placement.minPosition = {kUnusedPosition, kUnusedPosition};
    placement.maxPosition = {kUnusedPosition, kUnusedPosition};
    return placement;
}

void ApplyPlacement(QWidget& window, const WindowPlacement& placement) {
    QRect normal = RectOf(placement.normal);
    // An empty or reversed rectangle leaves the geometry alone, but the state below is still
    // applied.
    if (normal.width() > 0 && normal.height() > 0) {
        window.setGeometry(OntoWorkArea(normal));
    }
    bool maximized = placement.showCommand == WindowPlacement::kShowMaximized ||
                     (placement.showCommand == WindowPlacement::kShowMinimized &&
                      (placement.flags & WindowPlacement::kFlagRestoreToMaximized) != 0);
    Qt::WindowStates state = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    window.setWindowState(maximized ? state | Qt::WindowMaximized : state);
}
