#pragma once

#include <string>

class QWidget;

// Help for a dialog that has no Help button: the "?" button of its title bar, and F1 while the
// dialog is active, open `page` (a path below the help file's "html" folder) with the dialog as
// owner. The helper lives as long as the dialog.
void InstallCaptionHelp(QWidget* dialog, const std::string& page);
