#pragma once

#include <cstdint>

class LocusCurveList;

// Receives a step while a long calculation runs (variable and locus functions step it every 500
// samples). The desktop program implements it with its progress bar; the CLI leaves it unset.
// Right after each step the calculation asks whether to stop; a receiver that answers true ends
// the running sentence with "calculation was stopped" (and, as long as it keeps answering true,
// every later sentence that reaches a step).
class CalcProgress {
public:
    virtual ~CalcProgress() = default;
    virtual void Step() = 0;
    virtual bool StopRequested() { return false; }
};

// The word sizes the system offers, in bits; systemBitsIndex 0 stands for kMinSystemBits.
inline constexpr int32_t kMinSystemBits = 2;
inline constexpr int32_t kMaxSystemBits = 53;

// The process-wide calculation settings. The four word limits are derived from systemBitsIndex at
// the start of every run (DeriveWordLimits, ForRun) and never saved; the fields from floatPrecision
// on are user settings, loaded and saved with the settings file.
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

    // The list the locus functions append their curves to. Whoever starts a run empties it first;
    // nullptr means the process-wide list g_locusCurveList (locus/locus_curve.h).
    LocusCurveList* locusCurves = nullptr;

    int SystemBits() const { return systemBitsIndex + kMinSystemBits; }

    // Recomputes pow2Bits and the three word limits from systemBitsIndex.
    void DeriveWordLimits();

    // The settings one calculation runs with: this record with the given progress receiver, the
    // word limits derived and the float precision capped at kMaxRunPrecision. The record itself
    // keeps the precision the user chose.
    CalcSettings ForRun(CalcProgress* runProgress) const;
};

// Digits after the decimal point that a run writes at most.
inline constexpr int32_t kMaxRunPrecision = 32;

// The range of integers that doubles hold exactly, which bounds the numbers that the result
// formatting writes in a base: maxExact = 2^n - 1, minExact = -2^(n-1), n = 53 for doubles.
struct ExactIntLimits {
    double maxExact;
    double minExact;
};

// Finds n as the largest exponent (from 200 down) for which 2^n - 1 is still below 2^n in double
// arithmetic.
ExactIntLimits ComputeExactIntLimits();
