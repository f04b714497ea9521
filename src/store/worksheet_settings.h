#pragma once

#include <cstdint>
#include <string_view>

#include "store/settings_file.h"

// The live worksheet's own keys of the main section.
inline constexpr std::string_view kKeyLiveCalc = "KEY_LIVECALC"; // "%d": calculate as you type
inline constexpr std::string_view kKeySplit = "KEY_SPLIT";       // "%d": the editor's share, 1/1000

struct WorksheetSettings {
    static constexpr int32_t kNoSplit = -1;
    static constexpr int32_t kMinShare = 50; // neither pane may vanish behind the splitter
    static constexpr int32_t kMaxShare = 950;

    bool liveCalc = true;
    // The editor's share of the two panes' height in thousandths, as the splitter was last left;
    // kNoSplit while the height comes from the "Calculation height" eighths.
    int32_t editorShare = kNoSplit;
};

// Missing keys keep the defaults; a share outside kMinShare..kMaxShare reads as kNoSplit.
void ReadWorksheetSettings(CSettingsFile& file, WorksheetSettings& settings);
// Both keys are written; KEY_SPLIT holds -1 while there is no share, so no stale one stays.
bool WriteWorksheetSettings(CSettingsFile& file, const WorksheetSettings& settings);
