#pragma once

class CSettingsFile;

// The view options of the locus pages that the settings file keeps.
struct LocusViewSettings {
    bool equalScale = false; // KEY_LOCUSEQUAL
    bool grid = false;       // KEY_LOCUSGRID
};

// Reads both options from the main section of an open file; a key that is missing, or holds
// anything but 0 or 1, leaves its option off.
LocusViewSettings ReadLocusViewSettings(CSettingsFile& file);
// Writes both as "%d" (inserted before "<LIST>" when missing); true when both reached the file.
bool WriteLocusViewSettings(CSettingsFile& file, const LocusViewSettings& settings);
