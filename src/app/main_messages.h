#pragma once

// The texts the main window shows in message boxes and in the output pane.
inline constexpr const char kEmptyTextMessage[] = "Please input formulas for calculation.";
inline constexpr const char kSaveQuestion[] = "save the calculation?";
inline constexpr const char kCalculatingStatus[] = "Now is calculating,please wait...";
inline constexpr const char kTextHoldsNulMessage[] =
    "The formula text holds a NUL byte and cannot be calculated. Remove it and calculate again.";

inline constexpr const char kOutOfMemoryMessage[] =
    "The calculation needed more memory than there is and was abandoned.";

// Installed, when the folder of the settings or of the stores cannot be made or written; the
// reasons follow, one line each.
inline constexpr const char kUnusableFolderMessage[] =
    "Quantora cannot keep its settings or stored formulas in this folder, and goes on with the "
    "defaults. Nothing is saved there until it can be written:\n";

inline constexpr const char kWindowTitle[] = "Quantora";
inline constexpr const char kTitlePrefix[] = "Quantora: ";
