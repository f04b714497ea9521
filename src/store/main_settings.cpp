/*
 * Moves the calculator's options, editor colours, last formula reference and window placements
 * between memory and the settings file. At start-up the sections are ensured first, then each
 * value is read with its own fallback, so the outputs are filled even when the result is false. At
 * exit the main values go out in one batch, while the locus dialog's placement is read and written
 * separately. Reading and writing share one binding order for the flags and one for the colours;
 * changing either changes the meaning of files already stored.
 */
#include "store/main_settings.h"

#include <limits>
#include <string>

#include "store/file_handle.h"
#include "store/settings_keys.h"

namespace {

constexpr int32_t kDefaultSystemBitsIndex = 30;
constexpr int32_t kDefaultPrecision = 2;
constexpr int32_t kDefaultCalcHeightCmd = 32810;
constexpr int32_t kDefaultLocusFineness = 0;
// Index 0 stands for kMinSystemBits, so the last index is the distance to kMaxSystemBits.
constexpr int32_t kLastSystemBitsIndex = kMaxSystemBits - kMinSystemBits;
constexpr int32_t kLastLocusFineness = 19;

// ORDER of the bits of KEY_MAINBOOLS, bit 0 first; the defaults make the mask 37.
void BindMainFlags(FlagSet& flags, CalcSettings& settings) {
    flags.Bind(settings.showSign, true);
    flags.Bind(settings.positionLine, false);
    flags.Bind(settings.blackOutput, true);
    flags.Bind(settings.alwaysOnTop, false);
    flags.Bind(settings.formulaBreak, false);
    flags.Bind(settings.breakText, true);
}

uint32_t PackMainFlags(const CalcSettings& settings) {
    // Binding needs writable fields, so a copy of the const settings is bound.
    CalcSettings bound = settings;
    FlagSet flags;
    BindMainFlags(flags, bound);
    return flags.Pack();
}

int32_t ReadIntOr(CSettingsFile& file, std::string_view key, int32_t defaultValue) {
    int32_t value = defaultValue;
    // Returns defaultValue itself on failure, whatever ReadInt left in value.
    return file.ReadInt(kSectMain, key, value) ? value : defaultValue;
}

// A stored number outside the range its option can show falls back to the default, so that a
// damaged file cannot hand the calculation a word size or count it was never meant to take.
int32_t WithinOr(int32_t value, int32_t low, int32_t high, int32_t defaultValue) {
    return value >= low && value <= high ? value : defaultValue;
}

void ReadColours(CSettingsFile& file, EditorColours& colours) {
    HexWordBinding words;
    for (int position = 0; position < kColourCategoryCount; ++position)
        words.Bind(position, colours.words[static_cast<size_t>(position)], 0);
    // The colours are taken all together or not at all; a failed read resets even those already
    // stored through the bindings.
    if (!file.ReadHexWords(kSectMain, kKeyMainColours, words))
        colours = EditorColours{};
}

void ReadOptions(CSettingsFile& file, CalcSettings& settings) {
    settings.systemBitsIndex = WithinOr(ReadIntOr(file, kKeySysBits, kDefaultSystemBitsIndex), 0,
                                        kLastSystemBitsIndex, kDefaultSystemBitsIndex);
    // Only negative precisions are refused here; there is no upper limit below the integer range.
    settings.floatPrecision = WithinOr(ReadIntOr(file, kKeyPrecision, kDefaultPrecision), 0,
                                       std::numeric_limits<int32_t>::max(), kDefaultPrecision);
    // a command id, kept whole as the unsigned number it is
    uint32_t calcHeight = kDefaultCalcHeightCmd;
    settings.calcHeightCmd = file.ReadUnsigned(kSectMain, kKeyCalcHeight, calcHeight)
                                 ? calcHeight
                                 : kDefaultCalcHeightCmd;
    settings.locusFineness = WithinOr(ReadIntOr(file, kKeyLocusFine, kDefaultLocusFineness), 0,
                                      kLastLocusFineness, kDefaultLocusFineness);
    FlagSet flags;
    BindMainFlags(flags, settings);
    // Defaults go in before the mask is read, so a missing or unreadable key leaves them standing.
    flags.ApplyDefaults();
    uint32_t mask = 0;
    if (file.ReadUnsigned(kSectMain, kKeyMainBools, mask))
        flags.Unpack(mask);
}

void ReadLastFormula(CSettingsFile& file, LastFormulaRef& lastFormula) {
    // Not checked against known types; the store operation that reads the last formula answers
    // kNotFound for a negative type or an empty name.
    lastFormula.fileType = ReadIntOr(file, kKeyFileType, CalcFileState::kNotBound);
    lastFormula.name.clear();
    file.ReadText(kSectMain, kKeySectName, lastFormula.name);
}

} // namespace

bool ReadStartupSettings(CSettingsFile& file, CalcSettings& settings, EditorColours& colours,
                         LastFormulaRef& lastFormula) {
    file.BeginBatch();
    bool mainReady = file.EnsureSection(kSectMain);
    bool globalReady = file.EnsureSection(kSectGloble);
    // The sections count as present only once the batch has ended well, so a failure here
    // overrides both earlier results.
    if (!file.EndBatch())
        mainReady = globalReady = false;
    ReadColours(file, colours);
    ReadOptions(file, settings);
    ReadLastFormula(file, lastFormula);
    return mainReady && globalReady;
}

bool ReadMainPlacement(CSettingsFile& file, WindowPlacement& placement) {
    return file.ReadPlacement(kSectMain, kKeyWindowPlace, placement);
}

bool ReadLocusDialogPlacement(CSettingsFile& file, WindowPlacement& placement) {
    return file.ReadPlacement(kSectMain, kKeyLocusDialogPlace, placement);
}

bool WriteLocusDialogPlacement(CSettingsFile& file, const WindowPlacement& placement) {
    return file.WritePlacement(kSectMain, kKeyLocusDialogPlace, placement);
}

bool WriteExitSettings(CSettingsFile& file, const CalcSettings& settings,
                       const EditorColours& colours, const CalcFileState& state,
                       const WindowPlacement& placement) {
    HexWordBinding words;
    // The bindings take writable words, hence a copy of the const colours.
    EditorColours stored = colours;
    for (int position = 0; position < kColourCategoryCount; ++position)
        words.Bind(position, stored.words[static_cast<size_t>(position)], 0);

    // one replacement of the file for all the keys
    file.BeginBatch();
    bool written = file.WriteHexWords(kSectMain, kKeyMainColours, words);
    // A long long carries the unsigned flag mask without turning it negative.
    auto writeNumber = [&](std::string_view key, long long value) {
        // The write stands left of && so that it runs even after an earlier key failed; the other
        // order would skip the remaining keys.
        written = file.WriteKey(kSectMain, key, std::to_string(value), true) && written;
    };
    writeNumber(kKeySysBits, settings.systemBitsIndex);
    writeNumber(kKeyPrecision, settings.floatPrecision);
    writeNumber(kKeyCalcHeight, settings.calcHeightCmd);
    writeNumber(kKeyLocusFine, settings.locusFineness);
    writeNumber(kKeyMainBools, PackMainFlags(settings));
    writeNumber(kKeyFileType, state.fileType);
    written = file.WriteKey(kSectMain, kKeySectName, state.formulaName, true) && written;
    written = file.WritePlacement(kSectMain, kKeyWindowPlace, placement) && written;
    // EndBatch comes first for the same reason: the batch must be ended even when a key failed.
    return file.EndBatch() && written;
}

bool CreateSettingsFile(const std::string& path) {
    // created whole or not at all, and never over a file that exists
    ReplaceMode create;
    create.mustExist = false;
    create.replaceExisting = false;
    // With both modes off, an existing file makes the replacement fail, and the function stops
    // before opening it.
    if (path.empty() || !ReplaceFileContents(path, "", create))
        return false;
    CSettingsFile file;
    return file.Open(path) && file.EnsureSection(kSectMain) && file.EnsureSection(kSectGloble);
}
