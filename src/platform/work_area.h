#pragma once

#include <QSize>

class QWidget;

// The size of the desktop without task bars and panels on the screen that shows `window` (the
// primary screen when it is null or not placed yet). Falls back to 1920 x 1040 when no screen is
// known.
QSize WorkAreaSize(const QWidget* window = nullptr);
