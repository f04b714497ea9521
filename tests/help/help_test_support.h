#pragma once

#include <QString>
#include <string>

#include "help/help_viewer.h"
#include "store/user_folders.h"

// The viewer address of a page of the help file beside the executable.
inline QString AddressOf(const std::string& page) {
    return QString::fromStdString(ExecutableDir() + "/Quantora.chm::/html/" + page);
}

// The address a viewer shows.
inline QString Current(const CHelpViewer& viewer) {
    return QString::fromStdString(viewer.CurrentAddress());
}

// The address the active help viewer shows, or the empty text when no viewer is open.
inline QString ViewerAddress() {
    return ActiveHelpViewer() != nullptr ? Current(*ActiveHelpViewer()) : QString();
}
