#include "platform/stay_on_top.h"

#include <QWidget>
#include <QWindow>

// The widget's record of its flags changes without re-creating the window, and the platform
// window, when there is one, takes the new stacking hint while it stays mapped.
void SetStaysOnTop(QWidget& window, bool onTop) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == window.windowFlags()) {
        return;
    }
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) {
        handle->setFlags(flags);
    }
}
