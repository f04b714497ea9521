#pragma once

// The texts the main window shows in message boxes and in the output pane.
inline constexpr const char kEmptyTextMessage[] = "Please input formulas for calculation.";
inline constexpr const char kSaveQuestion[] = "save the calculation?";
inline constexpr const char kCalculatingStatus[] = "Now is calculating,please wait...";
inline constexpr const char kTextHoldsNulMessage[] =
    "The formula text holds a NUL byte and cannot be calculated. Remove it and calculate again.";

inline constexpr const char kOutOfMemoryMessage[] =
    "The calculation needed more memory than there is and was abandoned.";

inline constexpr const char kWindowTitle[] = "Quantora";
inline constexpr const char kTitlePrefix[] = "Quantora: ";
