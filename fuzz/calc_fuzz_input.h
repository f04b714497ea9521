#pragma once

// The input format of the calculation fuzz target, shared with the regression tests that replay
// what it found: four setting bytes, then the formula text.
//   byte 0  system bits 2..53 (index = byte % 52)
//   byte 1  float precision 0..40 (byte % 41)
//   byte 2  one bit per flag: show sign, position line, formula break, break text, black output,
//           always on top
//   byte 3  locus fineness -1..19 (byte % 21 - 1)
// A shorter input is all formula text under the default settings. The run gets neither a progress
// receiver nor a curve list: whoever runs the input gives them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lang/calc_settings.h"

inline constexpr size_t kCalcFuzzSettingBytes = 4;

struct CalcFuzzInput {
    CalcSettings settings;
    std::string_view text;
};

inline CalcFuzzInput DecodeCalcFuzzInput(const uint8_t* data, size_t size) {
    CalcFuzzInput input;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size < kCalcFuzzSettingBytes) {
        input.text = std::string_view(bytes, size);
        return input;
    }
    CalcSettings& settings = input.settings;
    settings.systemBitsIndex = data[0] % 52;
    settings.floatPrecision = data[1] % 41;
    const uint8_t flags = data[2];
    settings.showSign = (flags & 1) != 0;
    settings.positionLine = (flags & 2) != 0;
    settings.formulaBreak = (flags & 4) != 0;
    settings.breakText = (flags & 8) != 0;
    settings.blackOutput = (flags & 16) != 0;
    settings.alwaysOnTop = (flags & 32) != 0;
    settings.locusFineness = data[3] % 21 - 1;
    settings.DeriveWordLimits();
    input.text = std::string_view(bytes + kCalcFuzzSettingBytes, size - kCalcFuzzSettingBytes);
    return input;
}
