#pragma once

#include <QApplication>

// The application: sets the look every dialog shares, then runs the main window modally; the
// program ends when the window ends.
class CCalcApp : public QApplication {
    Q_OBJECT

public:
    CCalcApp(int& argc, char** argv);

    // Runs the main window and returns the program's exit status.
    int InitInstance();

    // The dialog background (RGB 191, 223, 223) with black text, for every window of the program.
    static void ApplyDialogColours();
};
