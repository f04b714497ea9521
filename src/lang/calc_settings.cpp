/*
 * Turns the chosen word size into the limits a run calculates with, and finds how far doubles hold
 * whole numbers exactly.
 */
#include "lang/calc_settings.h"

#include <cmath>

void CalcSettings::DeriveWordLimits() {
    pow2Bits = std::ldexp(1.0, SystemBits());
    unsignedMax = pow2Bits - 1;
    // With 32 bits this is 2147483647, and signedMin is -2147483648.
    signedMax = pow2Bits * 0.5 - 1;
    signedMin = pow2Bits * -0.5;
}

CalcSettings CalcSettings::ForRun(CalcProgress* runProgress) const {
    CalcSettings run = *this;
    run.progress = runProgress;
    run.DeriveWordLimits();
    if (run.floatPrecision > kMaxRunPrecision)
        run.floatPrecision = kMaxRunPrecision;
    return run;
}

ExactIntLimits ComputeExactIntLimits() {
    int n = 200;
    // At n = 54, 2^54 - 1 rounds up to 2^54, so the comparison fails and n drops to 53.
    while (n > 1 && !(std::ldexp(1.0, n) - 1 < std::ldexp(1.0, n)))
        --n;
    return {std::ldexp(1.0, n) - 1, -std::ldexp(1.0, n - 1)};
}
