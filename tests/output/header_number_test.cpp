/*
 * Checks how one number is written under a sentence header such as "hex" or "percent", and which
 * note tells what the written form lost. The main table runs FormatHeaderNumber for many headers,
 * word sizes and precisions; the later tests call the helpers for digits, trimming and fractions
 * with the same kind of numbers, so a failing table row can be traced to one of them. Settings
 * supplies the word size in bits for both.
 */
#include "output/header_number.h"

#include "engine/numeric_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The index counts from a word of 2 bits, so 8 bits is index 6 and 32 bits is index 30.
// DeriveWordLimits comes last, because the limits follow from the word size set before it.
CalcSettings Settings(int bits, int precision = 2, bool showSign = true) {
    CalcSettings settings;
    settings.systemBitsIndex = bits - 2;
    settings.floatPrecision = precision;
    settings.showSign = showSign;
    settings.DeriveWordLimits();
    return settings;
}

struct HeaderCase {
    std::string header;
    int bits;
    int precision;
    double number;
    std::string valueText;
    std::string note;
};

// Trimming keeps the remainder. 300 in 8 bits loses one 256 and leaves 44, which is 2C. -300 loses
// two times 128 and leaves -44, written as 256 - 44 = 212, which is D4. A negative number loses
// only what it must to fit: -256 loses one 128 and stays at -128, written 80. The fraction is cut
// off before this and gets its own part of the note, even when it rounds to 0.
TEST(FormatHeaderNumber, WritesEveryHeaderWithItsNotes) {
    const std::vector<HeaderCase> cases = {
        {"", 32, 2, 1.0 / 3, "+0.33", ""},
        {"percent", 32, 2, 12.5, "+12.5 %", ""},
        {"hide", 32, 2, 7, "+7", ""},
        {"hex", 32, 2, 255, "0h000000FF", ""},
        {"hexadecimal", 32, 2, 255, "0h000000FF", ""},
        {"base16", 32, 2, 0, "0h00000000", ""},
        {"bin", 8, 2, 5, "0b00000101", ""},
        {"binary", 2, 2, 3, "0b11", ""},
        {"base2", 53, 2, 1, "0b" + std::string(52, '0') + "1", ""},
        {"quat", 32, 2, 7, "0q0000000000000013", ""},
        {"oct", 32, 2, 8, "0o00000000010", ""},
        {"octal", 8, 2, 255, "0o377", ""},
        {"uint", 32, 2, 255, "0u0000000255", ""},
        {"unsigned_integer", 32, 2, -1, "0u4294967295", ""},
        {"uint", 53, 2, 9007199254740991.0, "0u9007199254740991", ""},
        // two's complement inside the word, no note
        {"hex", 16, 2, -1, "0hFFFF", ""},
        {"hex", 8, 2, -128, "0h80", ""},
        {"hex", 8, 2, 255, "0hFF", ""},
        // truncated fractions keep the sign of the number
        {"hex", 32, 2, 5.75, "0h00000005", "(truncate: 0.75)"},
        {"hex", 32, 2, -5.75, "0hFFFFFFFB", "(truncate: -0.75)"},
        {"hex", 32, 2, -0.5, "0h00000000", "(truncate: -0.5)"},
        {"hex", 32, 3, 1.0626, "0h00000001", "(truncate: 0.063)"},
        // trimmed into the word: positive modulo 2^bits, negative modulo the signed minimum
        {"hex", 8, 2, 300, "0h2C", "(trim: 1 of +256)"},
        {"hex", 8, 2, -300, "0hD4", "(trim: 2 of -128)"},
        {"hex", 8, 2, 256, "0h00", "(trim: 1 of +256)"},
        {"hex", 8, 2, -129, "0hFF", "(trim: 1 of -128)"},
        {"hex", 8, 2, -256, "0h80", "(trim: 1 of -128)"},
        {"hex", 8, 0, 2600.25, "0h28", "(trim: 10 of +256,truncate: 0)"},
        {"hex", 8, 2, -300.25, "0hD4", "(trim: 2 of -128,truncate: -0.25)"},
        // beyond the integers a double holds exactly: decimal with the ignore-format note
        {"hex", 32, 2, 1152921504606846976.0, "+1152921504606846976",
         "(ignore format \"hex\" since the number is too large)"},
        {"oct", 32, 2, -4503599627370497.0, "-4503599627370497",
         "(ignore format \"oct\" since the number is too large)"},
        {"uint", 32, 2, -4503599627370496.0, "0u2147483648", "(trim: 2097151 of -2147483648)"},
        {"hex", 32, 2, 9007199254740991.0, "0hFFFFFFFF", "(trim: 2097151 of +4294967296)"},
    };
    // The limits are not symmetric: 9007199254740991 (2^53 - 1) is still written in hex, and on
    // the negative side -4503599627370496 (-2^52) is the last number that keeps its format.
    ExactIntLimits limits = ComputeExactIntLimits();
    for (const HeaderCase& test : cases) {
        OutputRecord record;
        FormatHeaderNumber(test.header, Settings(test.bits, test.precision), limits, test.number,
                           record);
        EXPECT_EQ(record.valueText, test.valueText) << test.header << " " << test.number;
        EXPECT_EQ(record.note, test.note) << test.header << " " << test.number;
    }
}

TEST(FormatHeaderNumber, NonFiniteNumbersAreWrittenInDecimal) {
    ExactIntLimits limits = ComputeExactIntLimits();
    const double infinity = std::numeric_limits<double>::infinity();
    for (double number : {infinity, -infinity, std::numeric_limits<double>::quiet_NaN()}) {
        OutputRecord record;
        // The expected text is taken from a second call with an empty header, so this test does
        // not fix how infinity or NaN is spelled, only that the header makes no difference to it.
        FormatHeaderNumber("hex", Settings(32), limits, number, record);
        OutputRecord decimal;
        FormatHeaderNumber("", Settings(32), limits, number, decimal);
        EXPECT_EQ(record.valueText, decimal.valueText);
        EXPECT_EQ(record.note, "(ignore format \"hex\" since the number is too large)");
    }
}

// The first argument is the count of values in the word, 2^bits, and the largest value is one
// less. 256 therefore gives 255, three decimal digits, and 7 becomes "007". With 2^53 in base 16
// the top digit holds a single bit, which makes 14 digits.
TEST(FormatDigits, PadsToTheDigitsOfTheLargestWordValue) {
    EXPECT_EQ(FormatDigits(4294967296.0, 2, 0), std::string(32, '0'));
    EXPECT_EQ(FormatDigits(4294967296.0, 4, 0).size(), 16u);
    EXPECT_EQ(FormatDigits(4294967296.0, 8, 0).size(), 11u);
    EXPECT_EQ(FormatDigits(4294967296.0, 16, 0xABCDEF), "00ABCDEF");
    EXPECT_EQ(FormatDigits(4294967296.0, 10, 4294967295.0), "4294967295");
    EXPECT_EQ(FormatDigits(256, 10, 7), "007");
    EXPECT_EQ(FormatDigits(4, 2, 3), "11");
    EXPECT_EQ(FormatDigits(9007199254740992.0, 16, 9007199254740991.0), "1FFFFFFFFFFFFF");
}

// The first argument is the amount removed, not the number itself. Positive amounts are counted in
// whole words and negative ones in half words, so in 8 bits 256 is one of +256 but -256 is two of
// -128.
TEST(TrimText, CountsRemovedSignedWordSizes) {
    EXPECT_EQ(TrimText(256, Settings(8)), "1 of +256");
    EXPECT_EQ(TrimText(-256, Settings(8)), "2 of -128");
    EXPECT_EQ(TrimText(2560, Settings(8, 0)), "10 of +256");
    EXPECT_EQ(TrimText(-65536, Settings(16)), "2 of -32768");
}

// Zeros go only when they stand after a point: "100.00" becomes "100", but 10 with no decimals
// stays "10". Rounding comes first, so 0.999 with two decimals is "1.00" and ends as "1".
TEST(FractionText, RemovesTrailingFractionalZerosOnly) {
    EXPECT_EQ(FractionText(0.75, 2), "0.75");
    EXPECT_EQ(FractionText(-0.5, 2), "-0.5");
    EXPECT_EQ(FractionText(0.25, 0), "0");
    EXPECT_EQ(FractionText(10, 0), "10");
    EXPECT_EQ(FractionText(100, 2), "100");
    EXPECT_EQ(FractionText(0.999, 2), "1");
    EXPECT_EQ(FractionText(4294967296.0, 2), "4294967296");
    EXPECT_EQ(FractionText(0.1, 20), "0.10000000000000000555");
}

} // namespace
