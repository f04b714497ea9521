// A settings file through the start-up read and the exit write. What the start-up read takes from
// any file must be within the ranges the options can show; what the exit write puts into the
// file must read back the same at the next start, and writing the same values again must leave
// the file byte for byte as it is.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "memory_file.h"
#include "require.h"
#include "store/main_settings.h"

namespace {

// What the settings file keeps between runs.
struct Persisted {
    CalcSettings settings;
    EditorColours colours;
    LastFormulaRef lastFormula;
    bool hasPlacement = false;
    WindowPlacement placement;
};

bool SameUserSettings(const CalcSettings& a, const CalcSettings& b) {
    return a.floatPrecision == b.floatPrecision && a.positionLine == b.positionLine &&
           a.formulaBreak == b.formulaBreak && a.breakText == b.breakText &&
           a.systemBitsIndex == b.systemBitsIndex && a.showSign == b.showSign &&
           a.locusFineness == b.locusFineness && a.blackOutput == b.blackOutput &&
           a.calcHeightCmd == b.calcHeightCmd && a.alwaysOnTop == b.alwaysOnTop;
}

bool Same(const Persisted& a, const Persisted& b) {
    return SameUserSettings(a.settings, b.settings) && a.colours == b.colours &&
           a.lastFormula.fileType == b.lastFormula.fileType &&
           a.lastFormula.name == b.lastFormula.name && a.hasPlacement == b.hasPlacement &&
           (!a.hasPlacement || a.placement == b.placement);
}

// The start-up read on a fresh object, as the main window makes one for the pass.
Persisted StartupRead(const MemoryFile& file) {
    Persisted read;
    CSettingsFile settingsFile;
    REQUIRE(settingsFile.Open(file.Path()));
    REQUIRE(ReadStartupSettings(settingsFile, read.settings, read.colours, read.lastFormula));
    read.hasPlacement = ReadMainPlacement(settingsFile, read.placement);
    const CalcSettings& settings = read.settings;
    REQUIRE(settings.systemBitsIndex >= 0 && settings.systemBitsIndex <= 51);
    REQUIRE(settings.floatPrecision >= 0);
    REQUIRE(settings.locusFineness >= 0 && settings.locusFineness <= 19);
    return read;
}

// The exit write; true when every key reached the file.
bool ExitWrite(const MemoryFile& file, const Persisted& values) {
    CSettingsFile settingsFile;
    REQUIRE(settingsFile.Open(file.Path()));
    CalcFileState state;
    state.fileType = values.lastFormula.fileType;
    state.formulaName = values.lastFormula.name;
    return WriteExitSettings(settingsFile, values.settings, values.colours, state,
                             values.placement);
}

// Values far from the defaults, so that every key is rewritten with a text of another length.
Persisted Changed(const Persisted& read, size_t seed) {
    Persisted changed = read;
    CalcSettings& settings = changed.settings;
    settings.systemBitsIndex = static_cast<int32_t>(seed % 52);
    settings.floatPrecision = seed % 2 ? std::numeric_limits<int32_t>::max() : 0;
    settings.calcHeightCmd = std::numeric_limits<uint32_t>::max() - static_cast<uint32_t>(seed);
    settings.locusFineness = static_cast<int32_t>(seed % 20);
    settings.showSign = !settings.showSign;
    settings.positionLine = !settings.positionLine;
    settings.formulaBreak = !settings.formulaBreak;
    settings.breakText = !settings.breakText;
    settings.blackOutput = !settings.blackOutput;
    settings.alwaysOnTop = !settings.alwaysOnTop;
    for (uint32_t& word : changed.colours.words)
        word = ~word;
    changed.lastFormula.fileType = seed % 2 ? std::numeric_limits<int32_t>::min() : 1;
    changed.lastFormula.name = read.lastFormula.name + "\n[KEY_SYSBITS]7\n<LIST>{SECT_MAIN}";
    changed.hasPlacement = true;
    changed.placement.showCommand = std::numeric_limits<uint32_t>::max();
    changed.placement.normal.left = std::numeric_limits<int32_t>::min();
    changed.placement.maxPosition.y = std::numeric_limits<int32_t>::max();
    return changed;
}

// Writes values, reads them back, and writes them once more without any change to the file. A
// write that refuses a value (a formula name read with a CR in it cannot be written back) only
// has to leave a file that still reads.
void RoundTrip(MemoryFile& file, Persisted values) {
    values.hasPlacement = true; // the exit write always writes the placement
    const bool written = ExitWrite(file, values);
    const Persisted back = StartupRead(file);
    if (!written) {
        ExitWrite(file, back);
        StartupRead(file);
        return;
    }
    REQUIRE(Same(back, values));
    const std::string contents = file.Read();
    REQUIRE(ExitWrite(file, back));
    REQUIRE(file.Read() == contents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    const Persisted read = StartupRead(file);
    RoundTrip(file, read);
    RoundTrip(file, Changed(read, size));
    return 0;
}
