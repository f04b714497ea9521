/*
 * Names the sections and keys as CSettingsFile takes them, without braces or brackets. Lookups
 * compare them byte for byte, so a changed spelling no longer finds what is already in a file.
 */
#pragma once

#include <string_view>

// Sections and keys of the settings file.
inline constexpr std::string_view kSectMain = "SECT_MAIN";
// This spelling is the stored name and has to stay as it is.
inline constexpr std::string_view kSectGloble = "SECT_GLOBLE";

// A renamed key reads as missing, and its old line stays in the file.
inline constexpr std::string_view kKeyMainColours = "KEY_MAINCLRS";
inline constexpr std::string_view kKeySysBits = "KEY_SYSBITS";
inline constexpr std::string_view kKeyPrecision = "KEY_PRECISION";
inline constexpr std::string_view kKeyCalcHeight = "KEY_MUCALCH";
inline constexpr std::string_view kKeyLocusFine = "KEY_LOCUSFINE";
inline constexpr std::string_view kKeyMainBools = "KEY_MAINBOOLS";
inline constexpr std::string_view kKeyFileType = "KEY_FILETYPE";
inline constexpr std::string_view kKeySectName = "KEY_SECTNAME";
inline constexpr std::string_view kKeyWindowPlace = "KEY_WNDPLACE";
inline constexpr std::string_view kKeyLocusDialogPlace = "KEY_DLGLOCUSPLACE";
inline constexpr std::string_view kKeyLocusEqual = "KEY_LOCUSEQUAL";
inline constexpr std::string_view kKeyLocusGrid = "KEY_LOCUSGRID";
inline constexpr std::string_view kKeyNodeDialogPlace = "KEY_DLGNODEPLACE";
