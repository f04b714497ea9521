/*
 * Writes a number the way its sentence header asks. FormatHeaderNumber looks the header up in a
 * table of bases. A match goes to FormatInBase, which cuts off the fraction, reduces the whole
 * part into the word of the system bits and writes it with a prefix and leading zeros; other
 * headers get decimal text, with a suffix for percent. What the cut or the reduction takes away is
 * told in the record's note.
 */
#include "output/header_number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/numeric_text.h"

namespace {

struct BaseHeader {
    std::string_view header;
    std::string_view prefix;
    int base;
};

// The match is exact and case-sensitive. FormatDigits returns bare digits, so the prefix of the
// row is what tells a reader the base.
constexpr std::array<BaseHeader, 14> kBaseHeaders{{
    {"bin", "0b", 2},
    {"binary", "0b", 2},
    {"base2", "0b", 2},
    {"quat", "0q", 4},
    {"quaternary", "0q", 4},
    {"base4", "0q", 4},
    {"oct", "0o", 8},
    {"octal", "0o", 8},
    {"base8", "0o", 8},
    {"hex", "0h", 16},
    {"hexadecimal", "0h", 16},
    {"base16", "0h", 16},
    {"uint", "0u", 10},
    {"unsigned_integer", "0u", 10},
}};

constexpr std::string_view kPercentHeader = "percent";
constexpr std::string_view kPercentSuffix = " %";

const BaseHeader* FindBaseHeader(std::string_view header) {
    for (const BaseHeader& row : kBaseHeaders) {
        if (row.header == header) {
            return &row;
        }
    }
    return nullptr;
}

// The word of the system bits. Bits outside 2..53 (a damaged settings record) are held to that
// range so that every word value fits the digit writer.
struct Word {
    double pow2;      // 2^bits
    double signedMin; // -2^(bits-1)
};

Word WordOf(const CalcSettings& settings) {
    int bits = std::clamp(settings.SystemBits(), kMinSystemBits, kMaxSystemBits);
    double pow2 = std::ldexp(1.0, bits);
    return {pow2, pow2 * -0.5};
}

std::string IgnoreFormatNote(std::string_view header) {
    return "(ignore format \"" + std::string(header) + "\" since the number is too large)";
}

// i reduced into the word: non-negative values modulo 2^bits, negative values below the signed
// minimum modulo that minimum (an exact multiple becomes the minimum itself).
double ReduceIntoWord(double i, const Word& word) {
    double reduced = i;
    if (i >= 0) {
        ReduceBelow(word.pow2, reduced);
    } else {
        ReduceAbove(word.signedMin, reduced);
    }
    return reduced;
}

// Expects i as it was before the reduction. Values from 2^(bits-1) up to 2^bits - 1 count as
// fitting: with 8 bits, 200 gets no trim note, while 256 and -129 do.
std::string WordNote(double i, double fraction, double removed, const Word& word,
                     const CalcSettings& settings) {
    bool trimmed = i >= word.pow2 || i < word.signedMin;
    if (trimmed) {
        std::string note = "(trim: " + TrimText(removed, settings);
        if (fraction != 0) {
            note += ",truncate: " + FractionText(fraction, settings.floatPrecision);
        }
        return note + ")";
    }
    if (fraction != 0) {
        return "(truncate: " + FractionText(fraction, settings.floatPrecision) + ")";
    }
    return {};
}

void FormatInBase(const BaseHeader& base, std::string_view header, const CalcSettings& settings,
                  const ExactIntLimits& limits, double number, OutputRecord& record) {
    double i = 0;
    // modf cuts towards zero and gives both parts the sign of number: -3.5 becomes -3 and -0.5.
    double fraction = std::modf(number, &i);
    // NaN and infinity must leave here too, as they have no digits in a base.
    if (!std::isfinite(i) || i > limits.maxExact || i < limits.minExact) {
        record.valueText = FormatNumber(number, settings);
        record.note = IgnoreFormatNote(header);
        return;
    }
    Word word = WordOf(settings);
    double reduced = ReduceIntoWord(i, word);
    // A negative remainder is written in two's complement: with 8 bits, -300 is reduced to -44 and
    // shown as 212, in hex 0hD4.
    double shown = reduced < 0 ? reduced + word.pow2 : reduced;
    record.valueText = std::string(base.prefix) + FormatDigits(word.pow2, base.base, shown);
    record.note = WordNote(i, fraction, i - reduced, word, settings);
}

} // namespace

void FormatHeaderNumber(std::string_view header, const CalcSettings& settings,
                        const ExactIntLimits& limits, double number, OutputRecord& record) {
    record.note.clear();
    if (const BaseHeader* base = FindBaseHeader(header)) {
        FormatInBase(*base, header, settings, limits, number, record);
        return;
    }
    record.valueText = FormatNumber(number, settings);
    if (header == kPercentHeader) {
        record.valueText += kPercentSuffix;
    }
}

std::string FormatDigits(double modulus, int base, double value) {
    if (base < 2 || base > 16) {
        return {};
    }
    constexpr double kLargest = 9007199254740992.0; // 2^53, the largest word
    // Both values are bounded before the cast, since converting a double outside the range of
    // uint64_t is undefined.
    uint64_t top = modulus >= 1 ? static_cast<uint64_t>(std::min(modulus, kLargest)) - 1 : 0;
    uint64_t rest = value >= 1 ? static_cast<uint64_t>(std::min(value, kLargest)) : 0;
    size_t width = 1;
    // Counts the digits of the largest value: modulus 256 in base 16 gives 255, then 15, so the
    // width is 2.
    for (uint64_t t = top; t >= static_cast<uint64_t>(base); t /= base) {
        ++width;
    }
    std::string digits;
    do {
        digits.push_back(DigitChar(static_cast<int>(rest % base)));
        rest /= base;
    } while (rest > 0);
    if (digits.size() < width) {
        digits.append(width - digits.size(), '0');
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string TrimText(double removed, const CalcSettings& settings) {
    Word word = WordOf(settings);
    // The unit follows ReduceIntoWord: with 8 bits, -300 loses -256, which is 2 of -128, while 300
    // loses 256, which is 1 of +256.
    double size = removed >= 0 ? word.pow2 : -word.signedMin;
    double count = std::fabs(removed / size);
    const char* sign = removed >= 0 ? "+" : "-";
    return FractionText(count, settings.floatPrecision) + " of " + sign +
           FractionText(size, settings.floatPrecision);
}
