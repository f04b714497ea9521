// The function families end to end: formula text in, result text out, through the whole
// calculation and the result formatting (precision 2, sign shown, 32 system bits unless a case
// says otherwise).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "output/format_output.h"

namespace {

// A formula and the text it must show. That text may also be a diagnostic, because Shown returns
// the error message in place of a result, so one table can mix values and failures.
struct Case {
    std::string formula;
    std::string shown;
};

// The result of "x = <formula>;" as shown, without the name, the alignment blanks and the
// line ends; the rows of a matrix or point are joined by " / ".
std::string Shown(const std::string& formula, const CalcSettings& settings = {}) {
    std::string text = "x = " + formula + ";";
    CSentenceList list;
    std::string error;
    const CalcSettings run = settings.ForRun(nullptr);
    RunCalculation(list, text.data(), text.data() + text.size(), run, error);
    if (!error.empty())
        return error;
    OutputRecords records;
    std::string ruler;
    const std::string result = FormatOutput(records, list, run, ComputeExactIntLimits(), ruler);
    std::string shown;
    // Searching backwards from position 0 only tests whether the result begins with "x = "; if it
    // does, those four characters are skipped.
    size_t start = result.rfind("x = ", 0) == 0 ? 4 : 0;
    while (start < result.size()) {
        size_t end = result.find('\n', start);
        // The last line may lack a line end. It then runs to the end of the text, and start moves
        // past the size, which ends the loop.
        if (end == std::string::npos)
            end = result.size();
        std::string line = result.substr(start, end - start);
        // On a line of blanks alone the first search finds nothing and the erase empties the line.
        // The second search then gives npos, and adding 1 wraps it to 0, a valid position in an
        // empty string.
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(" \t") + 1);
        shown += (shown.empty() ? "" : " / ") + line;
        start = end + 1;
    }
    return shown;
}

// Each formula is calculated in a sentence list of its own. EXPECT_EQ lets the rest of the table
// run after a mismatch, and the formula is printed to tell which case failed.
void ExpectShown(const std::vector<Case>& cases, const CalcSettings& settings = {}) {
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.formula, settings), c.shown) << c.formula;
}

// Builds the whole diagnostic for the first sentence, with two blanks before the 1 and the full
// stop added here, so messages are passed without one. Cases that pass a bare "E006-" expect no
// digits after the dash.
std::string Fails(const std::string& code, const std::string& function,
                  const std::string& message) {
    return code + " sentence  1: function \"" + function + "\": " + message + ".";
}

std::string NonFinite(const std::string& code, const std::string& function) {
    return Fails(code, function, "generates an infinite or unaccepted number");
}

// Zero counts as positive for sign, and a true comparison shows +1. 170! is about 7.257 * 10^306,
// so the two comparisons enclose it, while 171! is about 1.24 * 10^309 and exceeds the largest
// double. log takes the base first, but root takes the number first and the degree second.
TEST(FormulaTextTest, NormalFunctions) {
    ExpectShown({
        {"sign(0)", "+1"},
        {"sign(-0.5)", "-1"},
        {"int(-2.5) + frac(-2.5)", "-2.5"},
        {"cbrt(-8)", NonFinite("E006-10", "cbrt")},
        {"cbrt(8)", "+2"},
        {"sqrt(2)^2", "+2"},
        {"ln(0)", NonFinite("E006-10", "ln")},
        {"170! > 7.25 * 10^306", "+1"},
        {"factorial(170) < 7.26 * 10^306", "+1"},
        {"171!", NonFinite("E006-10", "factorial")},
        {"factorial(2.5)", Fails("E006-", "factorial", "parameter must be a positive integer")},
        {"factorial(1000000000000000)", NonFinite("E006-10", "factorial")},
        {"reminder(7, 2)", "+1"},
        {"reminder(-7, -2)", "-1"},
        {"reminder(7.5, 2)", "+1.5"},
        {"reminder(7, 0)", "+7"},
        {"reminder(-7, 2)", Fails("E006-", "reminder", "parameters must be in same sign")},
        {"permutation(5, 2) + combination(5, 2)", "+70"},
        {"combination(3, 5)", "+0.05"},
        {"log(2, 1024)", "+10"},
        {"root(32, 5)", "+2"},
        {"equals(1, 1.0000000001)", "+0"},
        {"rad(180)", "+3.14"},
        {"sign(1, 2)", Fails("E006-05", "sign", "parameter count is incorrect")},
        // Doubled brackets collapse before building: a call with two numbers.
        {"sign((1, 2))", Fails("E006-05", "sign", "parameter count is incorrect")},
        {"sin((1, 2), 3)", Fails("E011-01", "sin", "parameter is incorrect")},
    });
}

// Days are counted from 1 for the first day of year 1, with every fourth year a leap year, 1900
// included. For 2008-06-04 that is 2007 * 365 + 501 leap days + 156 = 733212. The remainder by 7
// is 4, the expected weekday, and three days later it is 0. The largest accepted year is the
// largest signed 32-bit integer.
TEST(FormulaTextTest, DateFunctions) {
    ExpectShown({
        {"days(1, 1, 1)", "+1"},
        {"days(2008, 6, 4)", "+733212"},
        {"days_of_the_year(2000, 12, 31)", "+366"},
        {"days_of_the_year(1900, 3, 1)", "+61"},
        {"days(1900, 2, 29) - days(1900, 2, 28)", "+1"},
        {"weekday(2008, 6, 4)", "+4"},
        {"weekday(2008, 6, 7)", "+0"},
        {"days(2147483647, 12, 31)", "+784368402066"},
        {"days(2147483648, 1, 1)",
         Fails("E006-05", "days", "first parameter (year) must be an integer >0")},
        {"days(2007, 2, 29)",
         Fails("E006-05", "days", "third parameter (day) must be an integer between 1 to 28")},
        {"days(2008, 13, 1)",
         Fails("E006-05", "days", "second parameter (month) must be an integer between 1 to 12")},
        {"days(0, 1, 1)", Fails("E006-05", "days", "first parameter (year) must be an integer >0")},
    });
    // The weekday lies just below 4; with ten decimals it shows as such.
    CalcSettings fine;
    // The table above expects +4 for the same formula with the default two decimals, so only the
    // precision separates the two expectations.
    fine.floatPrecision = 10;
    EXPECT_EQ(Shown("weekday(2008, 6, 4)", fine), "+3.9999999999");
}

// The first argument of sum_n is the exponent: 3^2 + 4^2 = 25, and 1 + 2 + 3 brings the sum to 31.
// The variance divides by the count, not the count less one: 5 / 4 = 1.25. An even count makes the
// median the mean of the two middle values.
TEST(FormulaTextTest, StatisticsFunctions) {
    ExpectShown({
        {"max(-5, -2, -9)", "-2"},
        {"min(2, 1, 1)", "+1"},
        {"count(4, 5, 6)", "+3"},
        {"sum(1, 2, 3) + sum_n(2, 3, 4)", "+31"},
        {"mean(1, 2)", "+1.5"},
        {"variance(1, 2, 3, 4)", "+1.25"},
        {"median(4, 1, 3, 2)", "+2.5"},
        {"sum_n(0.5, -4)", NonFinite("E006-10", "sum_n")},
        {"max((1, 2), 3)", Fails("E011-01", "max", "parameter is incorrect")},
    });
}

// The last argument is the width, and higher bits are dropped: 300 keeps 44 in eight bits, whose
// complement is 255 - 44 = 211. Width 0 stands for the system width, here 32 bits. Widths end at
// 53, up to which a double holds every unsigned integer exactly.
TEST(FormulaTextTest, BitsFunctions) {
    ExpectShown({
        {"max_int(8)", "+127"},
        {"min_int(8)", "-128"},
        {"max_uint(8)", "+255"},
        {"max_uint(53)", "+9007199254740991"},
        {"max_int(54)", Fails("E006-", "max_int", "parameter must be an integer between 2 to 53")},
        {"bit_not(300, 8)", "+211"},
        {"bit_not(5, 0)", "+4294967290"},
        {"bit_and(12, 10, 8)", "+8"},
        {"bit_or(12, 10, 8)", "+14"},
        {"bit_xor(12, 10, 8)", "+6"},
        {"bit_and(1, 2, 54)", Fails("E006-", "bit_and", "third param must be an integer and < 53")},
        {"lsh(255, 1, 8)", "+254"},
        {"lsh(1, 8, 8)", "+0"},
        {"rsh(255, 4, 8)", "+15"},
        {"bit_and(-1, 1, 8)", Fails("E006-", "bit_and", "first param must be an integer >= 0")},
        {"bit_and(1, 2)", Fails("E007-02", "bit_and", "parameter count is 3")},
        {"bit_not(1)", Fails("E007-02", "bit_not", "parameter count is 2")},
    });
    CalcSettings eightBits;
    // The setting is an index and not a number of bits: with 6, the complement of 5 is 250, which
    // is 255 - 5 and so eight bits wide.
    eightBits.systemBitsIndex = 6;
    // The 1 given to lsh as its width is not used as one, since a single bit could hold only 0 or
    // 1. The expected 254 is 510 cut to the eight system bits.
    ExpectShown({{"bit_not(5, 0)", "+250"}, {"lsh(255, 1, 1)", "+254"}}, eightBits);
}

// The closed polygon adds the edge back to the start, 3 + 4 + 5 = 12, and the open one leaves it
// out. Two points count their single edge once. Bare numbers 1, 2, 2 form one point, whose length
// is 3.
TEST(FormulaTextTest, PointFunctions) {
    ExpectShown({
        {"length(3, 4)", "+5"},
        {"length((1, 2), (3, 4))", Fails("E010-01", "length", "parameter signiture is incorrect")},
        {"dot_product((1, 2), (3, 4))", "+11"},
        {"angle_of_vectors((1, 0), (0, 1)) * 2", "+3.14"},
        {"angle_of_vectors((0, 0), (1, 0))", NonFinite("E010-01", "angle_of_vectors")},
        {"triangle_area((0, 0), (4, 0), (0, 3))", "+6"},
        {"distance_to_line((0, 1), (-1, 0), (1, 0))", "+1"},
        {"polygon_edges((0, 0), (3, 0), (3, 4))", "+12"},
        {"polygon_edges_open((0, 0), (3, 0), (3, 4))", "+7"},
        {"polygon_edges((0, 0), (3, 4))", "+5"},
        {"polygon_edges(1, 2, 2)", "+3"},
        {"dot_product((1, 2))", "+2"}, // the brackets collapse: two points of dimension 1
        {"dot_product(point(1, 2))", Fails("E010-01", "dot_product", "point count is incorrect")},
        {"dot_product((1, 2), (1, 2, 3))",
         Fails("E011-03", "dot_product", "point parameter is incompatible")},
    });
}

// Commas separate columns and slashes separate rows, so a point shows as a column. A minor drops
// the named row and column, counted from 1. Row 4294967297 is 2^32 + 1, which would pass as row 1
// if it were cut to 32 bits.
TEST(FormulaTextTest, VectorAndMatrixFunctions) {
    ExpectShown({
        {"point(1, 2, 3)", "+1 / +2 / +3"},
        {"vector_row(1, 2, 3)", "+1,+2,+3"},
        {"point(matrix((1, 2), (3, 4)))", Fails("E004-02", "point", "parameters are incorrect")},
        {"matrix((1, 2), (3, 4))", "+1,+2 / +3,+4"},
        {"matrix((1, 2))", Fails("E005-02", "matrix", "matrix size must be >= 2x2")},
        {"matrix_det((1, 2), (3, 4))", "-2"},
        {"matrix_inv((4, 7), (2, 6))", "+0.6,-0.7 / -0.2,+0.4"},
        {"matrix_inv((1, 2), (2, 4))",
         Fails("E005-03", "matrix_inv", "determinant of the matrix is 0")},
        {"matrix_adj((1, 2), (3, 4))", "+4,-2 / -3,+1"},
        {"matrix_t((1, 2), (3, 4))", "+1,+3 / +2,+4"},
        {"matrix_rank((0, 1), (0, 0), (0, 0))", "+1"},
        {"matrix_rank((1, 2), (2, 4))", "+1"},
        {"matrix_minor(1, 2, (1, 2, 3), (4, 5, 6), (7, 8, 9))", "+4,+6 / +7,+9"},
        {"matrix_minor(4, 1, (1, 2, 3), (4, 5, 6), (7, 8, 9))",
         Fails("E005-06", "matrix_minor", "first parameter is too large")},
        {"matrix_minor(4294967297, 1, (1, 2, 3), (4, 5, 6), (7, 8, 9))",
         Fails("E005-06", "matrix_minor", "first parameter is too large")},
        {"matrix_minor(1.5, 1, (1, 2, 3), (4, 5, 6), (7, 8, 9))",
         Fails("E005-05", "matrix_minor", "first parameter is not a positive integer (>0)")},
    });
}

} // namespace
