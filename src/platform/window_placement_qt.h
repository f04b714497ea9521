#pragma once

#include "store/window_placement.h"

class QWidget;

// Where `window` stands now: maximized, minimized or normal, with its restored (normal) client
// rectangle in screen coordinates. The minimized and maximized positions are not used on this
// desktop and are stored as -1.
WindowPlacement CapturePlacement(const QWidget& window);

// Puts `window` where `placement` says. The restored rectangle is moved onto the screens' work
// area when none of it would be visible there and shrunk to fit it. A window stored minimized
// comes back normal, or maximized when it was maximized before it was minimized. Works on hidden
// windows too: the state takes effect when the window is shown.
void ApplyPlacement(QWidget& window, const WindowPlacement& placement);
