#pragma once

class QWidget;

// Makes SIGTERM close window as its close button does: the window is asked to close, so that a
// changed text brings the save question and the settings are written back. A signal that comes
// while the window is still answering the last one is dropped. Call once, for the main window.
void CloseOnTerminationSignal(QWidget* window);
