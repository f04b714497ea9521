/*
 * Keeps a fixed table of sample formulas and can write that table out as a formula store. Each
 * entry pairs a name with a text whose lines are adjacent literals, which the compiler joins into
 * one string with a line feed after each line. SampleFormulas lends out the table as a read-only
 * view, and WriteSampleStore takes the same table through the create, load, append and close steps
 * of a store, so both follow table order. Nothing here parses or calculates a text, so a mistake
 * inside a sample shows up neither when this code is built nor when it runs.
 */
#include "store/sample_formulas.h"

#include <array>

#include "store/formula_store.h"
#include "store/formula_store_ops.h"

namespace {

// One sample per entry: its name, then its text one line per literal.
// clang-format off
constexpr std::array<SampleFormula, 20> kSamples = {{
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
    {"Roots, powers and logarithms",
     "// Roots, powers and logarithms of the normal functions.\n"
     "square = sqrt(2);\n"
     "cube = cbrt(27);\n"
     "fifth = root(243, 5);\n"
     "power_of = pow(2, 10);\n"
     "natural = ln(e);\n"
     "common = log10(1000);\n"
     "bits_for_1024 = log(2, 1024);\n"
     "growth = exp(1);\n"
     "whole = int(-7.25);\n"
     "part = frac(-7.25);\n"
     "left_over = reminder(17, 5);\n"
     "reciprocal = inv(8);\n"},
    {"Trigonometry",
     "// Angles are in radians; rad() and deg() convert.\n"
     "define: angle = rad(30);\n"
     "s = sin(angle);\n"
     "c = cos(angle);\n"
     "t = tan(rad(45));\n"
     "cot = ctg(rad(45));\n"
     "back = deg(asin(0.5));\n"
     "arc_cos = deg(acos(0));\n"
     "arc_tan = deg(atan(1));\n"
     "hyperbolic = cosh(1) ^ 2 - sinh(1) ^ 2;\n"
     "th = tanh(0.5);\n"
     "// Pythagoras holds for every angle\n"
     "one = s ^ 2 + c ^ 2;\n"},
    {"Comparisons and logic",
     "// Comparisons give 1 for true and 0 for false.\n"
     "same = equals(2 + 2, 4);\n"
     "different = not_equals(3, 4);\n"
     "bigger = great_than(5, 7);\n"
     "at_least = great_equals(7, 7);\n"
     "smaller = 2 < 3;\n"
     "order = cmp(3, 8);\n"
     "negated = not(same);\n"
     "as_bool = bool(-0.5);\n"
     "sgn = sign(-12);\n"
     "define: x = 7;\n"
     "// if(c, a, b): a when c is not 0\n"
     "parity = if(reminder(x, 2), 1, 0);\n"
     "text: clamp x into the range 0 to 5;\n"
     "clamped = min(max(x, 0), 5);\n"},
    {"Counting and chance",
     "// Factorials, permutations and combinations.\n"
     "arrangements = factorial(6);\n"
     "short_form = 6!;\n"
     "podium = permutation(10, 3);\n"
     "lottery = combination(49, 6);\n"
     "define: n = 5;\n"
     "define: p = 0.5;\n"
     "text: probability of exactly two heads in five tosses, in percent;\n"
     "percent: two_heads = 100 * combination(n, 2) * p ^ 2 * (1 - p) ^ (n - 2);\n"
     "percent: all_heads = 100 * p ^ n;\n"},
    {"Parametric and polar integrals",
     "// Areas and lengths of parametric and polar curves.\n"
     "// An ellipse with half-axes 3 and 2 has the area 6 * pi.\n"
     "define: ex = 3 * cos(t);\n"
     "define: ey = 2 * sin(t);\n"
     "ellipse_area = integral_area_parametric_polar(t, 0, 2 * pi, 200, ex, ey);\n"
     "// Option 0 adds up triangles instead of sectors: a 12-gon falls short.\n"
     "twelve_gon = integral_area_parametric_polar(t, 0, 2 * pi, 6, ex, ey, 0);\n"
     "// The area under one arch of a cycloid is 3 * pi.\n"
     "define: cx = t - sin(t);\n"
     "define: cy = 1 - cos(t);\n"
     "cycloid_area = integral_area_parametric_xy(t, 0, 2 * pi, 200, cx, cy);\n"
     "// A cardioid r = 1 + cos(t) is 8 long.\n"
     "define: cardioid = 1 + cos(t);\n"
     "cardioid_length = integral_curve_polar(t, 0, 2 * pi, 400, cardioid);\n"
     "cardioid_area = integral_area_polar(t, 0, 2 * pi, 400, cardioid);\n"},
    {"Loan repayment",
     "// A loan of 20000 at 4.5 percent a year, repaid monthly in 5 years.\n"
     "define: principal = 20000;\n"
     "define: monthly_rate = 0.045 / 12;\n"
     "define: months = 60;\n"
     "hide: growth = (1 + monthly_rate) ^ months;\n"
     "payment = principal * monthly_rate * growth / (growth - 1);\n"
     "total_paid = payment * months;\n"
     "interest = total_paid - principal;\n"
     "percent: interest_share = 100 * interest / total_paid;\n"
     "text: the same payments, discounted month by month, give back the principal;\n"
     "define: discounted = payment / (1 + monthly_rate) ^ k;\n"
     "present_value = series(k, 1, 1, months, discounted);\n"},
    {"String measures",
     "// String functions are worked out before the calculation.\n"
     "define: greeting = \"Hello\";\n"
     "size = strlen(greeting + \", world\");\n"
     "codes = strsum(\"abc\");\n"
     "text: strsumspecial counts escape letters: n is 10 (line feed), t is 9 (TAB);\n"
     "escapes = strsumspecial(\"nt\");\n"
     "both = strlen((\"ab\") + \"cd\") * 2;\n"},
    {"Linear equations",
     "// Solving the linear system 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3.\n"
     "define: a = matrix((2, 1, -1), (-3, -1, 2), (-2, 1, 2));\n"
     "define: b = vector_clm(8, -11, -3);\n"
     "solution = matrix_inv(a) * b;\n"
     "det = matrix_det(a);\n"
     "// The inverse is the adjoint divided by the determinant.\n"
     "adjoint = matrix_adj(a);\n"
     "check = matrix_adj(a) / matrix_det(a) - matrix_inv(a);\n"
     "minor_11 = matrix_minor(1, 1, a);\n"},
}};
// clang-format on

} // namespace

// The order of the entries is part of the result: index 0 is "Arithmetic and operators" and index
// 19 is "Linear equations", so moving an entry changes what a given index means to a caller. The
// remarks inside the texts state results, so numbers and remarks must be changed together. In the
// first sample a = 2 + 3 * 4 ^ 2 is 50 and b = (a - 2) / 8 is then 6, while chain is (2^3)^2 = 64
// and not 2^9 = 512, just as its text line says.
std::span<const SampleFormula> SampleFormulas() {
    // The span only points at kSamples. That array and the literals behind its views have static
    // storage, so a caller may keep the span, a name or a text for as long as the program runs and
    // has nothing to free. The span takes its length from the array type, which is 20. A new
    // sample needs that number raised with it: too many entries do not compile, and too few leave
    // entries at the end with an empty name and text, which would be listed and written like the
    // others.
    return kSamples;
}

// Builds the store in strict order: create the file, load it into a store object, append the
// samples, close. The first step that fails ends the function with false, and the later steps are
// not tried. The result does not tell which step failed, and nothing here removes a file that an
// earlier step has already made, so after false a caller must not take the file at path for a full
// set of samples.
bool WriteSampleStore(const std::string& path) {
    // This must come first, because Load below works on the file at the same path and needs the
    // new store to be there. A failure here returns before any store object exists.
    if (!CreateFormulaStore(path, true))
        return false;
    // The store object lives only inside this function. Each early return below destroys it
    // without the explicit Close at the end, so those paths report false whatever becomes of the
    // object.
    CFormulaStore store;
    // Loading ties the object to the store just created, and the appends that follow go to that
    // object. Without this step they would have no store at path to add to.
    if (!store.Load(path))
        return false;
    // Name and text are handed over exactly as they stand in the table, with remarks, defines and
    // line feeds included. A define such as k = 1 + 2 is therefore stored as written and not
    // worked out here. Its sample relies on that: pasted = k * 3 has to become 1 + 2 * 3, which is
    // 7, and not 9.
    for (const SampleFormula& sample : kSamples) {
        // Any status other than kOk stops the loop at once, so a sample is never skipped while
        // later ones go in. If the third append fails, the first two have been accepted, the other
        // seventeen are not attempted, and the caller gets false.
        if (store.AppendRecord(sample.name, sample.text) != StoreStatus::kOk)
            return false;
    }
    // Closing is the last step that can fail, so its result becomes the result of the whole
    // function. Returning true without looking at it would report success even when Close did not
    // succeed.
    return store.Close();
}
