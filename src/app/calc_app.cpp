/*
 * Start-up runs in a fixed order: the termination signal is caught, the palette and icon are set
 * for the whole application, and only then is the main window built and run modally.
 */
#include "app/calc_app.h"

#include <QPalette>

#include "app/main_dlg.h"
#include "platform/termination_signal.h"
#include "ui/app_icon.h"

namespace {

const QColor kDialogBackground(191, 223, 223);

} // namespace

CCalcApp::CCalcApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quantora"));
    setDesktopFileName(QStringLiteral("quantora"));
}

void CCalcApp::ApplyDialogColours() {
    QPalette colours = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Window, kDialogBackground);
    }
    // The Disabled group keeps the text colour it had, so a disabled control can still look
    // different from an enabled one.
    colours.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    QApplication::setPalette(colours);
}

int CCalcApp::InitInstance() {
    CatchTerminationSignal();
    ApplyDialogColours();
    setWindowIcon(AppIcon());
    CMainDlg dialog;
    CloseOnTerminationSignal(&dialog);
    dialog.exec();
    return 0;
}
