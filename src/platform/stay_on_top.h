#pragma once

class QWidget;

// Puts `window` above all normal windows (or back among them) in place: its position, size,
// state and visibility stay as they are. The toolkit's own way, changing the window's flags,
// hides a shown window first, and hiding a modal dialog ends its event loop.
void SetStaysOnTop(QWidget& window, bool onTop);
