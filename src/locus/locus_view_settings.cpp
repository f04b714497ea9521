/*
 * Keeps the two view options as "1" or "0" in the main section of the settings file, one key for
 * each option.
 */
#include "locus/locus_view_settings.h"

#include <cstdint>
#include <string_view>

#include "store/settings_file.h"
#include "store/settings_keys.h"

namespace {

bool ReadSwitch(CSettingsFile& file, std::string_view key) {
    int32_t value = 0;
    return file.ReadInt(kSectMain, key, value) && value == 1;
}

bool WriteSwitch(CSettingsFile& file, std::string_view key, bool on) {
    return file.WriteKey(kSectMain, key, on ? "1" : "0", true);
}

} // namespace

LocusViewSettings ReadLocusViewSettings(CSettingsFile& file) {
    return {ReadSwitch(file, kKeyLocusEqual), ReadSwitch(file, kKeyLocusGrid)};
}

bool WriteLocusViewSettings(CSettingsFile& file, const LocusViewSettings& settings) {
    // Written before the return expression, so a failure here is still reported but does not keep
    // the grid key from being written.
    const bool equal = WriteSwitch(file, kKeyLocusEqual, settings.equalScale);
    return WriteSwitch(file, kKeyLocusGrid, settings.grid) && equal;
}
