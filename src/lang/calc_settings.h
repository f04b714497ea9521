#pragma once

#include <cstdint>

// Receives a step while a long calculation runs (variable and locus functions step it every 500
// samples). The desktop program implements it with its progress bar; the CLI leaves it unset.
class CalcProgress {
public:
    virtual ~CalcProgress() = default;
    virtual void Step() = 0;
};

// The process-wide calculation settings. The four word limits are derived from systemBitsIndex at
// the start of every run (DeriveWordLimits) and never saved; the fields from floatPrecision on are
// user settings, loaded and saved with the settings file.
struct CalcSettings {
    CalcProgress* progress = nullptr;
    double pow2Bits = 4294967296.0;
    double unsignedMax = 4294967295.0;
    double signedMax = 2147483647.0;
    double signedMin = -2147483648.0;
    int32_t floatPrecision = 2;
    bool positionLine = false;
    bool formulaBreak = false;
    bool breakText = true;
    int32_t systemBitsIndex = 30;
    bool showSign = true;
    int32_t locusFineness = 0;
    bool blackOutput = true;
    uint32_t calcHeightCmd = 32810;
    bool alwaysOnTop = false;

    // Size of the screen work area in pixels, used to thin curve samples. Whoever starts a run sets
    // it: the desktop program from its screen, the CLI to 1920 x 1040.
    int32_t workAreaWidth = 1920;
    int32_t workAreaHeight = 1040;

    int SystemBits() const { return systemBitsIndex + 2; }
};
