#pragma once

class QWidget;

// Catches SIGTERM from now on. A signal that comes before a window is named waits for it, so that
// a program told to end while it starts up still ends by closing its window.
void CatchTerminationSignal();

// Makes SIGTERM close window as its close button does: the window is asked to close, so that a
// changed text brings the save question and the settings are written back. A signal that comes
// while the window is still answering the last one is dropped. Call once, for the main window;
// it catches the signal if that has not been done yet.
void CloseOnTerminationSignal(QWidget* window);
