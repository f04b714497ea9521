#pragma once

#include <string>

#include "lang/calc_settings.h"
#include "store/calc_file_state.h"
#include "store/editor_colours.h"
#include "store/settings_file.h"
#include "store/window_placement.h"

// The formula that was open when the program last ended, as the settings file keeps it.
struct LastFormulaRef {
    int fileType = CalcFileState::kNotBound;
    std::string name;
};

// The start-up read, on a file that is open: makes sure both sections exist, then reads the seven
// editor colours, the options into settings and the reference of the last formula. A key that is
// missing, or a stored number that the options cannot take, gives the default. True when both
// sections are in the file (a section that had to be made reached it).
bool ReadStartupSettings(CSettingsFile& file, CalcSettings& settings, EditorColours& colours,
                         LastFormulaRef& lastFormula);

// The main window's placement; false when it is missing or malformed, and the window then starts
// maximized.
bool ReadMainPlacement(CSettingsFile& file, WindowPlacement& placement);

// The locus dialog's own placement, read when it opens and written when it closes.
bool ReadLocusDialogPlacement(CSettingsFile& file, WindowPlacement& placement);
bool WriteLocusDialogPlacement(CSettingsFile& file, const WindowPlacement& placement);

// The exit write, in this order: colours, system bits, precision, calculation height, locus
// fineness, the flag mask, the file type and formula name of state, the main window placement.
// Missing keys are inserted before "<LIST>". True when every key reached the file.
bool WriteExitSettings(CSettingsFile& file, const CalcSettings& settings,
                       const EditorColours& colours, const CalcFileState& state,
                       const WindowPlacement& placement);

// Makes a settings file at path, never over an existing one: the two sections and nothing else,
// so that the exit write fills it as it fills an empty file. False when none could be made (one
// that exists already is left as it is).
bool CreateSettingsFile(const std::string& path);
