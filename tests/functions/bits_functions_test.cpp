/*
 * Covers the word limits, the bitwise operations and the shifts, which treat their operands as
 * unsigned words of a given width. Operands are first reduced modulo 2^width, then combined, and
 * the result stays within the word. Widths 0 and 1 select the system width from the settings, 32
 * bits by default. Tables fix the edge cases and messages, and a randomised test compares the
 * functions with native integer arithmetic at every width from 2 to 53.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "functions/bits_functions.h"
#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NumberOf;

// These hold only the wording; the error code and the function name are passed to Fails beside
// them.
const std::string kBitCount = "parameter must be an integer between 2 to 53";
const std::string kPositives = "parameter must be positive integers";
const std::string kFirst = "first param must be an integer >= 0";
const std::string kSecond = "second param must be an integer >= 0";
const std::string kThird = "third param must be an integer and < 53";

TEST(BitsFunctionsTest, WordLimits) {
    // Signed limits are two's complement: 8 bits span -128 to 127, and 2 bits span -2 to 1. No
    // argument at all gives E007-01, while a wrong number of them gives E007-02 with the expected
    // count.
    const std::vector<Case> cases = {
        {"max_int(8)", "[127]"},
        {"min_int(8)", "[-128]"},
        {"max_uint(8)", "[255]"},
        {"max_int(2)", "[1]"},
        {"min_int(2)", "[-2]"},
        {"max_uint(53)", "[9.00719925474e+15]"},
        {"max_int(1)", Fails("E006-", "max_int", kBitCount)},
        {"max_int(54)", Fails("E006-", "max_int", kBitCount)},
        {"min_int(8.5)", Fails("E006-", "min_int", kBitCount)},
        {"max_uint(0)", Fails("E006-", "max_uint", kBitCount)},
        {"max_int(8,8)", Fails("E007-02", "max_int", "parameter count is 1")},
        {"max_uint()", Fails("E007-01", "max_uint", "parameter count is incorrect")},
    };
    ExpectCases(cases);
    // The table text above rounds to twelve digits, so the exact values, 2^53-1 and -2^52, are
    // compared as numbers.
    EXPECT_EQ(NumberOf("max_uint(53)"), 9007199254740991.0);
    EXPECT_EQ(NumberOf("min_int(53)"), -4503599627370496.0);
}

TEST(BitsFunctionsTest, NotAndOrXor) {
    // With 12 = 1100 and 10 = 1010 the results are 1000, 1110 and 0110, so 8, 14 and 6. Reduction
    // shows in bit_and(511,256,8): 256 becomes 0, so the result is 0 and not 256. A negative width
    // is refused by bit_not but accepted by the three-argument functions.
    const std::vector<Case> cases = {
        {"bit_not(0,8)", "[255]"},
        {"bit_not(5,4)", "[10]"},
        {"bitwise_not(300,8)", "[211]"},  // 300 is first reduced to 44
        {"bit_not(5,0)", "[4294967290]"}, // the system bits, 32
        {"bit_not(5,1)", "[4294967290]"},
        {"bit_not(2.5,8)", Fails("E006-", "bit_not", kPositives)},
        {"bit_not(5,neg(8))", Fails("E006-", "bit_not", kPositives)},
        {"bit_not(5,54)", Fails("E006-", "bit_not", "parameter must be <= 53")},
        {"bit_not(1)", Fails("E007-02", "bit_not", "parameter count is 2")},
        {"bit_and(12,10,8)", "[8]"},
        {"bitwise_and(0,7,8)", "[0]"},
        {"bit_or(12,10,8)", "[14]"},
        {"bitwise_or(0,0,8)", "[0]"},
        {"bit_xor(12,10,8)", "[6]"},
        {"bitwise_xor(255,255,8)", "[0]"},
        {"bit_and(511,256,8)", "[0]"}, // both reduced to the word first
        {"bit_or(256,1,8)", "[1]"},
        {"bit_and(1,2,54)", Fails("E006-", "bit_and", kThird)},
        {"bit_and(1,3,53)", "[1]"},
        {"bit_or(1,2,neg(3))", "[3]"}, // a negative width selects the system bits
        {"bit_and(neg(1),1,8)", Fails("E006-", "bit_and", kFirst)},
        {"bit_or(1,2.5,8)", Fails("E006-", "bit_or", kSecond)},
        {"bit_xor(1,2,8.5)", Fails("E006-", "bit_xor", kThird)},
        {"bit_and(neg(1),2.5,54)", Fails("E006-", "bit_and", kFirst)}, // the first failing check
        {"bit_and(1,2)", Fails("E007-02", "bit_and", "parameter count is 3")},
        {"bit_or(1,2,3,4)", Fails("E007-02", "bit_or", "parameter count is 3")},
        {"bit_xor()", Fails("E007-01", "bit_xor", "parameter count is incorrect")},
        {"bit_and(point(1,2),1,8)", Fails("E011-01", "bit_and", "parameter is incorrect")},
    };
    ExpectCases(cases);
}

TEST(BitsFunctionsTest, Shifts) {
    // Bits pushed past the top are dropped: 255 shifted left by 1 is 510, which leaves 254 in 8
    // bits. A shift by the width or more gives 0 rather than an error.
    const std::vector<Case> cases = {
        {"lsh(1,7,8)", "[128]"},
        {"lsh(255,1,8)", "[254]"},
        {"left_shift(1,8,8)", "[0]"},
        {"lsh(1,100,8)", "[0]"},
        {"rsh(255,4,8)", "[15]"},
        {"right_shift(5,0,8)", "[5]"},
        {"rsh(5,1,8)", "[2]"},
        {"rsh(256,1,8)", "[0]"}, // 256 is 0 in an 8-bit word
        {"lsh(1,31,0)", "[2147483648]"},
        {"lsh(1,32,0)", "[0]"},
        {"lsh(1,neg(1),8)", Fails("E006-", "lsh", kSecond)},
        {"rsh(1,8)", Fails("E007-02", "rsh", "parameter count is 3")},
    };
    ExpectCases(cases);
}

TEST(BitsFunctionsTest, SystemBitsFromTheSettings) {
    CalcSettings settings;
    // Width arguments 0 and 1 now mean 8 bits: bit_not(5,0) is 255-5 = 250, and 256 is reduced to
    // 0 before bit_or.
    settings.systemBitsIndex = 6; // 8 bits
    const std::vector<Case> cases = {
        {"bit_not(5,0)", "[250]"},   {"lsh(255,1,0)", "[254]"},
        {"bit_or(256,1,1)", "[1]"},  {"bit_not(5,16)", "[65530]"}, // a given width still wins
        {"max_uint(16)", "[65535]"},
    };
    ExpectCases(cases, settings);
}

TEST(BitsFunctionsTest, HugeOperandsAreReducedToTheWord) {
    // 10^300 fits a double but no 64-bit integer, so a plain integer conversion could not handle
    // it.
    const std::string huge = "1" + std::string(300, '0');
    // 10^300 is a multiple of 2^300, so it is 0 in any word.
    EXPECT_EQ(NumberOf("bit_not(" + huge + ",8)"), 255.0);
    EXPECT_EQ(NumberOf("bit_or(" + huge + ",5,8)"), 5.0);
    EXPECT_EQ(BitOr(1e300, 0), 1e300); // unreduced operands still end
    // Infinity halved is still infinity, so a loop that halves its operand until nothing is left
    // would not finish on it; the expected answer is 0.
    EXPECT_EQ(BitAnd(INFINITY, 1), 0);
}

// Against plain 64-bit integer arithmetic on random words, at every width: the operands are
// drawn from all 53 bits, so they are often reduced to the word first.
TEST(BitsFunctionsTest, AgreeWithIntegerArithmeticAtEveryWidth) {
    // The fixed seed repeats the same operands on each run, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    // Every integer up to 2^53-1 is exact in a double, so the conversions below lose nothing and
    // equality can be tested strictly.
    const uint64_t all53 = (uint64_t{1} << 53) - 1;
    for (int width = 2; width <= 53; ++width) {
        const uint64_t mask = (uint64_t{1} << width) - 1;
        const std::string w = std::to_string(width);
        for (int i = 0; i < 40; ++i) {
            const uint64_t a = random() & all53;
            // Odd rounds draw the second operand from within the word, so operands that need no
            // reduction are covered as well.
            const uint64_t b = (i % 2 == 0 ? random() & all53 : random() & mask);
            // Ranges from 0 to width+2, which includes shifts equal to and beyond the width.
            const uint64_t n = random() % (width + 3);
            const std::string x = std::to_string(a);
            const std::string y = std::to_string(b);
            const std::string shift = std::to_string(n);
            const uint64_t wa = a & mask;
            const uint64_t wb = b & mask;
            ASSERT_EQ(NumberOf("bit_and(" + x + "," + y + "," + w + ")"), double(wa & wb));
            ASSERT_EQ(NumberOf("bit_or(" + x + "," + y + "," + w + ")"), double(wa | wb));
            ASSERT_EQ(NumberOf("bit_xor(" + x + "," + y + "," + w + ")"), double(wa ^ wb));
            ASSERT_EQ(NumberOf("bit_not(" + x + "," + w + ")"), double(~a & mask));
            // The test against the width comes first because such shifts must give 0. Below it,
            // bits lost above bit 63 do not matter, since the mask keeps at most the low 53.
            const uint64_t left = n >= uint64_t(width) ? 0 : (wa << n) & mask;
            const uint64_t right = n >= uint64_t(width) ? 0 : wa >> n;
            ASSERT_EQ(NumberOf("lsh(" + x + "," + shift + "," + w + ")"), double(left))
                << x << " << " << n << " at " << width;
            ASSERT_EQ(NumberOf("rsh(" + x + "," + shift + "," + w + ")"), double(right))
                << x << " >> " << n << " at " << width;
        }
        ASSERT_EQ(NumberOf("max_uint(" + w + ")"), double(mask));
        ASSERT_EQ(NumberOf("max_int(" + w + ")"), double(mask >> 1));
        // Negated as a double, because the mask is unsigned: for width 8 this is -127-1 = -128.
        ASSERT_EQ(NumberOf("min_int(" + w + ")"), -double(mask >> 1) - 1);
    }
}

} // namespace
