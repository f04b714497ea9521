#pragma once

#include <span>
#include <string>
#include <string_view>

// The sample formulas shipped in the sample store, in the order the Sample files dialog lists them.
struct SampleFormula {
    std::string_view name;
    std::string_view text;
};

std::span<const SampleFormula> SampleFormulas();

// Writes a new sample store at path (replacing any file there): the header, then every sample.
bool WriteSampleStore(const std::string& path);
