#pragma once

#include <cstdint>
#include <string_view>

// What a diagnostic text points at: the first "line N" or "sentence N" it names ("sentences",
// "define" and "formula" name sentences too). Quoted parts, which hold the user's names and
// symbols, are never read as such words.
struct DiagnosticTarget {
    enum class Kind { None, Line, Sentence };
    Kind kind = Kind::None;
    int32_t number = 0; // 1-based line or sentence number
};

DiagnosticTarget FindDiagnosticTarget(std::string_view text);
