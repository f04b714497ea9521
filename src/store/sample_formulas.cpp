#include "store/sample_formulas.h"

#include <array>

#include "store/formula_store.h"
#include "store/formula_store_ops.h"

namespace {

constexpr std::array<SampleFormula, 12> kSamples = {{
    {"Arithmetic and operators",
     "// Operators become function calls. ^ binds tighter than * / %,\n"
     "// and those bind tighter than + and -.\n"
     "a = 2 + 3 * 4 ^ 2;\n"
     "b = (a - 2) / 8;\n"
     "rest = 17 % 5;\n"
     "fact = 5!;\n"
     "text: Powers are left-associative, so 2^3^2 means (2^3)^2;\n"
     "chain = 2^3^2;\n"
     "magnitude = |2 - 7.5|;\n"},
    {"Number bases",
     "// A header before the colon picks the base of the result.\n"
     "// Literals take a prefix: 0b 0q 0o 0x (or 0h) and 0u.\n"
     "hex: colour = 0xFF8000;\n"
     "bin: mask = 0b1010 + 0b0101;\n"
     "oct: mode = 0o755;\n"
     "quat: q = 0q3210;\n"
     "uint: big = 0xFFFFFFFF;\n"
     "// Negative numbers are shown in two's complement of the system bits\n"
     "hex: below_zero = 0 - 1;\n"
     "percent: share = 12.5;\n"},
    {"Defines, texts and strings",
     "// A define is pasted as text wherever its name appears.\n"
     "define: rate = 0.05;\n"
     "define: years = 10;\n"
     "text: Savings after ten years at five percent;\n"
     "capital = 1000 * (1 + rate) ^ years;\n"
     "hide: monthly = capital / 120;\n"
     "per_month = monthly;\n"
     "// No brackets are added around a define: this is 1 + 2 * 3\n"
     "define: k = 1 + 2;\n"
     "pasted = k * 3;\n"
     "define: word = \"Quantora\";\n"
     "letters = strlen(word);\n"
     "code_sum = strsum(\"AB\");\n"},
    {"Statistics",
     "// The statistics functions take any number of values.\n"
     "define: data = 4, 8, 15, 16, 23, 42;\n"
     "n = count(data);\n"
     "total = sum(data);\n"
     "avg = mean(data);\n"
     "mid = median(data);\n"
     "spread = variance(data);\n"
     "largest = max(data);\n"
     "smallest = min(data);\n"
     "squares = sum_n(2, data);\n"},
    {"Dates",
     "// days(year, month, day) counts days from 1 January of year 1.\n"
     "start = days(2024, 3, 1);\n"
     "finish = days(2024, 12, 25);\n"
     "between = finish - start;\n"
     "day_number = days_of_the_year(2024, 12, 25);\n"
     "text: weekday gives 1 for Sunday up to 6 for Friday, and 0 for Saturday;\n"
     "wd = weekday(2024, 12, 25);\n"},
    {"Bits at a word size",
     "// The last argument is the word size in bits; below 2 it means the system bits.\n"
     "hex: low_byte = bit_and(0x12345678, 0xFF, 32);\n"
     "hex: flags = bit_or(0b0001, 0b0100, 8);\n"
     "hex: flipped = bit_not(0x0F, 8);\n"
     "bin: toggled = bit_xor(0b1100, 0b1010, 4);\n"
     "// << and >> shift within the system bits\n"
     "hex: shifted = 1 << 12;\n"
     "back = shifted >> 4;\n"
     "biggest = max_uint(16);\n"
     "lowest = min_int(8);\n"},
    {"Points and geometry",
     "// A bracketed list of coordinates is a point.\n"
     "gap = distance_to_line((0, 5), (0, 0), (10, 0));\n"
     "area = triangle_area((0, 0), (4, 0), (0, 3));\n"
     "dot = dot_product((1, 2, 3), (4, 5, 6));\n"
     "angle = deg(angle_of_vectors((1, 0), (0, 1)));\n"
     "perimeter = polygon_edges((0, 0), (4, 0), (4, 3));\n"
     "size = length((3, 4));\n"},
    {"Vectors and matrices",
     "// matrix() stacks its points as rows.\n"
     "define: m = matrix((4, 7), (2, 6));\n"
     "det = matrix_det(m);\n"
     "inverse = matrix_inv(m);\n"
     "transposed = matrix_t(m);\n"
     "rank = matrix_rank(m);\n"
     "identity = m * matrix_inv(m);\n"
     "row = vector_row(1, 2, 3);\n"
     "column = vector_clm(1, 2, 3);\n"},
    {"Complex numbers and conditions",
     "// complex(re, im) builds a complex number; the operators work on it.\n"
     "z1 = complex(3, 4);\n"
     "z2 = z1 * complex(1, -1);\n"
     "modulus = abs(z1);\n"
     "quotient = z1 / complex(0, 1);\n"
     "// if(c, a, b) is a when c is not 0, else b\n"
     "choice = if(3 > 2, 10, 20);\n"
     "// if(c, negative, zero, positive) picks by the sign of c\n"
     "trend = if(7 - 5, -1, 0, 1);\n"},
    {"Series, products and roots",
     "// The variable functions bind a name and evaluate a formula once per step:\n"
     "// name, start (or left end), step (or right end), step count, formula.\n"
     "define: term = 1 / (k * k);\n"
     "basel = series(k, 1, 1, 1000, term);\n"
     "define: odd = 2 * n - 1;\n"
     "odd_product = product(n, 1, 1, 5, odd);\n"
     "define: f = x ^ 2 - 2;\n"
     "roots = equation_root(x, -3, 3, 60, f);\n"},
    {"Integrals",
     "// Areas use Simpson's rule; a last argument 0 selects trapezoids.\n"
     "define: parabola = x ^ 2;\n"
     "simpson = integral_area_xy(x, 0, 1, 10, parabola);\n"
     "trapezoid = integral_area_xy(x, 0, 1, 10, parabola, 0);\n"
     "define: radius = 1;\n"
     "circle_area = integral_area_polar(t, 0, 2 * pi, 100, radius);\n"
     "define: slope = 4 / 3 * x;\n"
     "arc = integral_curve_xy(x, 0, 3, 30, slope);\n"
     "define: cx = cos(t);\n"
     "define: cy = sin(t);\n"
     "perimeter = integral_curve_parametric(t, 0, 2 * pi, 200, cx, cy);\n"},
    {"Locus curves",
     "// Locus functions draw curves: calculate, then open View > Locus.\n"
     "define: wave = sin(x) * exp(-x / 4);\n"
     "locus_xy(x, 0, 20, 400, wave);\n"
     "define: rose = cos(3 * t);\n"
     "locus_polar(t, 0, 2 * pi, 600, rose);\n"
     "define: lx = sin(3 * t);\n"
     "define: ly = sin(4 * t);\n"
     "locus_parametric(t, 0, 2 * pi, 800, lx, ly);\n"},
}};

}  // namespace

std::span<const SampleFormula> SampleFormulas() { return kSamples; }

bool WriteSampleStore(const std::string& path) {
    if (!CreateFormulaStore(path, true)) return false;
    CFormulaStore store;
    if (!store.Load(path)) return false;
    for (const SampleFormula& sample : kSamples) {
        if (store.AppendRecord(sample.name, sample.text) != StoreStatus::kOk) return false;
    }
    return store.Close();
}
