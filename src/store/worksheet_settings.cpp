/*
 * Loads and saves the live worksheet's two settings, starting each load from the defaults so that
 * nothing of the caller's earlier values remains.
 */
#include "store/worksheet_settings.h"

#include <string>

#include "store/settings_keys.h"

void ReadWorksheetSettings(CSettingsFile& file, WorksheetSettings& settings) {
    settings = WorksheetSettings{};
    int32_t value = 0;
    if (file.ReadInt(kSectMain, kKeyLiveCalc, value))
        settings.liveCalc = value != 0;
    if (file.ReadInt(kSectMain, kKeySplit, value) && value >= WorksheetSettings::kMinShare &&
        value <= WorksheetSettings::kMaxShare)
        settings.editorShare = value;
}

bool WriteWorksheetSettings(CSettingsFile& file, const WorksheetSettings& settings) {
    bool written = file.WriteKey(kSectMain, kKeyLiveCalc, settings.liveCalc ? "1" : "0", true);
    const int32_t share = settings.editorShare;
    const bool hasShare = share != WorksheetSettings::kNoSplit;
    // The call stands before "&& written" so that the second key is written even when the first
    // write failed.
    return file.WriteKey(kSectMain, kKeySplit, hasShare ? std::to_string(share) : "-1", true) &&
           written;
}
