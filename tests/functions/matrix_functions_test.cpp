/*
 * Checks the matrix functions by evaluating short sentence bodies and comparing the outcome.
 * Tables fix the exact value text or diagnostic for small matrices, wrong shapes and bad indexes.
 * A second part generates integer matrices, writes each one out as a function call and evaluates
 * it. There the determinant is compared with one worked out here in integers, and the inverse,
 * adjugate and rank are checked through identities that tie them to the matrix and that
 * determinant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;

// Message texts shared by several cases. They carry no function name and no full stop, because
// Fails adds both.
const std::string kSquare = "parameter must be square matrix";
const std::string kSingular = "determinant of the matrix is 0";
const std::string kMinorMatrix = "matrix parameters are incorrect";

// These are macros because adjacent string literals join at compile time, as in "matrix_det(" M22
// ")", which a std::string constant could not do. This one is a complete matrix call.
#define M22 "matrix((1,2),(3,4))"
// Only the bare rows, so a case can pass them as separate points or wrap them in matrix( ) to pass
// a single matrix.
#define M33 "(1,2,3),(4,5,6),(7,8,9)"

// A matrix given as the only argument passes through unchanged. A lone point is one column and a
// lone number is 1x1, so both fall short of 2x2. Points of different lengths and a row vector
// among points are told apart by their codes, E011-03 and E011-02.
TEST(MatrixFunctionsTest, MatrixAndItsShape) {
    const std::vector<Case> cases = {
        {"matrix((1,2),(3,4))", "[1,2][3,4]"},
        {"matrix(" M22 ")", "[1,2][3,4]"},
        {"matrix((1,2,3),(4,5,6))", "[1,2,3][4,5,6]"}, // one row per point
        {"matrix((1,2))", Fails("E005-02", "matrix", "matrix size must be >= 2x2")},
        {"matrix(point(1,2))", Fails("E005-02", "matrix", "matrix size must be >= 2x2")},
        {"matrix(5)", Fails("E005-02", "matrix", "matrix size must be >= 2x2")},
        {"matrix((1,2),(3,4,5))", Fails("E011-03", "matrix", "point parameter is incompatible")},
        {"matrix(vector_row(1,2),(3,4))",
         Fails("E011-02", "matrix", "point parameter is incorrect")},
        {"matrix()", Fails("E005-01", "matrix", "point parameters are incorrect")},
        {"matrix(x)", Fails("E005-01", "matrix", "point parameters are incorrect")},
    };
    ExpectCases(cases);
}

// A singular matrix has the plain determinant 0 here, while the inverse reports it as an error.
// The determinant and the transpose require a square matrix, but the rank does not: in
// (1,2,3),(4,5,6), taking four times the first row from the second leaves (0,-3,-6), so the rank
// is 2.
TEST(MatrixFunctionsTest, DeterminantTransposeAndRank) {
    const std::vector<Case> cases = {
        {"matrix_det(" M22 ")", "[-2]"},
        {"matrix_determinant((1,3),(2,4))", "[-2]"},
        {"matrix_det((0,1),(1,0))", "[-1]"}, // one row exchange
        {"matrix_det(7)", "[7]"},
        {"matrix_det((2,1),(4,2))", "[0]"},
        {"matrix_det(matrix((1,2,3),(4,5,6)))", Fails("E005-03", "matrix_det", kSquare)},
        {"matrix_t(" M22 ")", "[1,3][2,4]"},
        {"matrix_transpose(matrix(" M33 "))", "[1,4,7][2,5,8][3,6,9]"},
        {"matrix_t(matrix((1,2,3),(4,5,6)))", Fails("E005-03", "matrix_t", kSquare)},
        {"matrix_rank((1,2),(2,4))", "[1]"},
        {"matrix_rank(matrix((1,2,3),(4,5,6)))", "[2]"},
        {"matrix_rank(point(1,2))", "[1]"},
        {"matrix_rank(0)", "[0]"},
        {"matrix_rank((0,0,0),(1,0,0))", "[1]"},
        // A column without a pivot is passed over; the next column still finds one.
        {"matrix_rank((0,1),(0,0),(0,0))", "[1]"},
        {"matrix_rank(matrix((0,1),(0,0),(0,0)))", "[1]"},
    };
    ExpectCases(cases);
}

// The rows of M33 are linearly dependent, so it has no inverse, yet its adjugate is expected in
// full. The adjugate therefore cannot be calculated as inverse times determinant. Its first entry
// is 5 * 9 - 6 * 8 = -3. For a 1x1 matrix the adjugate is 1, whatever the number.
TEST(MatrixFunctionsTest, InverseAndAdjugate) {
    const std::vector<Case> cases = {
        {"matrix_inv((1,2),(2,4))", Fails("E005-03", "matrix_inv", kSingular)},
        {"matrix_inverse(matrix((4,7),(2,6)))", "[0.6,-0.7][-0.2,0.4]"},
        {"matrix_inv((4,7),(2,6))", "[0.6,-0.7][-0.2,0.4]"},
        {"matrix_inv(4)", "[0.25]"},
        {"matrix_inv(0)", Fails("E005-03", "matrix_inv", kSingular)},
        {"matrix_inv(matrix((1,2,3),(4,5,6)))", Fails("E005-03", "matrix_inv", kSquare)},
        {"matrix_adj(" M22 ")", "[4,-2][-3,1]"},
        {"matrix_adjoint(9)", "[1]"},
        {"matrix_adj(matrix(" M33 "))", "[-3,6,-3][6,-12,6][-3,6,-3]"},
        {"matrix_adj(matrix((1,2,3),(4,5,6)))", Fails("E005-03", "matrix_adj", kSquare)},
    };
    ExpectCases(cases);
}

// Both indexes are tested for being positive integers before either is compared with the size:
// (5,0) reports the second parameter, although 5 is also too large. When the matrix has a single
// row or column, the cells of the minor are expected to be 1, so the row (1,2,3) gives [1,1].
TEST(MatrixFunctionsTest, Minor) {
    const std::string notPositive1 = "first parameter is not a positive integer (>0)";
    const std::string notPositive2 = "second parameter is not a positive integer (>0)";
    const std::vector<Case> cases = {
        {"matrix_minor(1,2," M33 ")", "[4,6][7,9]"},
        {"matrix_minor(3,3," M33 ")", "[1,2][4,5]"},
        {"matrix_minor(1,2,matrix(" M33 "))", "[4,6][7,9]"},
        {"matrix_minor(1,1,(1,2))", "[1]"}, // three children: the column (1,2) is the matrix
        {"matrix_minor(1,1,vector_row(1,2,3))", "[1,1]"},
        {"matrix_minor(1,1,5)", "[1]"},
        {"matrix_minor(4,1," M33 ")",
         Fails("E005-06", "matrix_minor", "first parameter is too large")},
        {"matrix_minor(1,4," M33 ")",
         Fails("E005-06", "matrix_minor", "second parameter is too large")},
        {"matrix_minor(0,1," M33 ")", Fails("E005-05", "matrix_minor", notPositive1)},
        {"matrix_minor(1.5,1," M33 ")", Fails("E005-05", "matrix_minor", notPositive1)},
        {"matrix_minor(1,0," M33 ")", Fails("E005-05", "matrix_minor", notPositive2)},
        {"matrix_minor(5,0," M33 ")", Fails("E005-05", "matrix_minor", notPositive2)},
        {"matrix_minor(point(1,2),1," M33 ")",
         Fails("E005-05", "matrix_minor", "first parameter is incorrect")},
        {"matrix_minor(1,x," M33 ")",
         Fails("E005-05", "matrix_minor", "second parameter is incorrect")},
        {"matrix_minor(1,1)", Fails("E005-04", "matrix_minor", kMinorMatrix)},
        {"matrix_minor()", Fails("E005-04", "matrix_minor", kMinorMatrix)},
        {"matrix_minor(1,1,x)", Fails("E005-04", "matrix_minor", kMinorMatrix)},
        {"matrix_minor(1,1,(1,2),(1,2,3))",
         Fails("E011-03", "matrix_minor", "point parameter is incompatible")},
    };
    ExpectCases(cases);
}

// Rows and columns far beyond the matrix, also beyond 32 bits, are too large: they are never
// converted to an index that wraps into the matrix.
TEST(MatrixFunctionsTest, MinorIndexesBeyondThirtyTwoBits) {
    // Cut to 32 bits, 4294967297 would become row 1 and 4294967298 column 2, both inside the
    // matrix, and 2147483648 would turn negative as a signed integer. The last case is 10^40, too
    // large even for 64 bits.
    const std::vector<Case> cases = {
        {"matrix_minor(4294967297,1," M33 ")",
         Fails("E005-06", "matrix_minor", "first parameter is too large")},
        {"matrix_minor(2147483648,1," M33 ")",
         Fails("E005-06", "matrix_minor", "first parameter is too large")},
        {"matrix_minor(1,4294967298," M33 ")",
         Fails("E005-06", "matrix_minor", "second parameter is too large")},
        {"matrix_minor(1," + std::string("1") + std::string(40, '0') + "," M33 ")",
         Fails("E005-06", "matrix_minor", "second parameter is too large")},
    };
    ExpectCases(cases);
}

// ---- random well-conditioned matrices against an independent solution

std::string MatrixText(const std::vector<std::vector<long long>>& a) {
    // Writes the rows as points and a negative entry as neg( ), so {{1,-2},{3,4}} becomes
    // matrix((1,neg(2)),(3,4)). The row count also bounds the columns, so the matrix must be
    // square.
    std::string text = "matrix(";
    for (size_t i = 0; i < a.size(); ++i) {
        text += i ? ",(" : "(";
        for (size_t j = 0; j < a.size(); ++j) {
            if (j)
                text += ',';
            text += a[i][j] < 0 ? "neg(" + std::to_string(-a[i][j]) + ")" : std::to_string(a[i][j]);
        }
        text += ')';
    }
    return text + ")";
}

// Exact determinant of an integer matrix by fraction-free (Bareiss) elimination.
long double ExactDeterminant(std::vector<std::vector<long long>> a) {
    const size_t n = a.size();
    // The divisor of the first step is 1, and later it is the pivot of the step before. With it
    // each division below leaves no remainder, so the result stays an exact integer.
    __int128 previous = 1;
    // The products need more than 64 bits: at size 7 a diagonal entry can reach 73, so two 6x6
    // minors near 73^6, about 1.5 * 10^11, may be multiplied.
    std::vector<std::vector<__int128>> m(n, std::vector<__int128>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            m[i][j] = a[i][j];
    int sign = 1;
    for (size_t k = 0; k + 1 < n; ++k) {
        // A zero pivot is replaced by a lower row with a nonzero entry in this column, and each
        // exchange flips the sign. If there is no such row, the determinant is 0.
        if (m[k][k] == 0) {
            size_t p = k + 1;
            while (p < n && m[p][k] == 0)
                ++p;
            if (p == n)
                return 0;
            std::swap(m[k], m[p]);
            sign = -sign;
        }
        // For (1,2),(3,4) this gives (4 * 1 - 3 * 2) / 1 = -2 in the last cell, already the
        // determinant. The cells below the pivot are not cleared, because later steps never read
        // that column.
        for (size_t i = k + 1; i < n; ++i)
            for (size_t j = k + 1; j < n; ++j)
                m[i][j] = (m[i][j] * m[k][k] - m[i][k] * m[k][j]) / previous;
        previous = m[k][k];
    }
    return sign * static_cast<long double>(m[n - 1][n - 1]);
}

// A diagnostic is recorded as a test failure but does not stop the caller, which still receives a
// value. Check its shape before reading cells.
CCalcValue ValueOf(const std::string& body) {
    CSentenceList list;
    eval_support::CalculateInto(list, {{"", body}});
    EXPECT_EQ(list.At(0).error, "") << body;
    return list.At(0).root.value;
}

// Entries from -9 to 9 with a dominant diagonal: the matrices are far from singular.
std::vector<std::vector<long long>> RandomMatrix(std::mt19937& random, size_t n) {
    std::uniform_int_distribution<int> entry(-9, 9);
    std::vector<std::vector<long long>> a(n, std::vector<long long>(n));
    for (size_t i = 0; i < n; ++i) {
        long long rowSum = 0;
        for (size_t j = 0; j < n; ++j) {
            a[i][j] = entry(random);
            rowSum += std::llabs(a[i][j]);
        }
        // The diagonal is at least 1 larger in size than the sum of the other entries in its row,
        // which guarantees a nonzero determinant. If row 0 draws 4, -3, 2 and then 5, the diagonal
        // becomes 15 or -15 against 3 + 2 = 5. The drawn 4 is counted in the sum and then
        // overwritten.
        a[i][i] = (entry(random) < 0 ? -1 : 1) * (rowSum + 1 + std::llabs(entry(random)));
    }
    return a;
}

TEST(MatrixFunctionsTest, DeterminantsAndInversesOfRandomMatrices) {
    // The fixed seed repeats the same matrices on each run of one build. Standard libraries may
    // map the draws differently, so each failure message prints the matrix.
    std::mt19937 random(7);
    for (size_t n = 2; n <= 7; ++n) {
        for (int round = 0; round < 12; ++round) {
            const auto a = RandomMatrix(random, n);
            const std::string text = MatrixText(a);
            const long double exact = ExactDeterminant(a);
            const CCalcValue det = ValueOf("matrix_det(" + text + ")");
            ASSERT_TRUE(det.IsSingleNumber()) << text;
            // The ratio makes the tolerance relative, as determinants grow quickly with the size.
            // The division is valid because these matrices are never singular.
            EXPECT_NEAR(det.At(0, 0) / exact, 1.0, 1e-12) << text;

            // The inverse times the matrix is the identity.
            const CCalcValue inverse = ValueOf("matrix_inv(" + text + ")");
            // The shape is asserted before the loops read the cells by index; a mismatch ends the
            // whole test.
            ASSERT_EQ(inverse.GetShape(), (ValueShape{int32_t(n), int32_t(n)})) << text;
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < n; ++j) {
                    long double sum = 0;
                    for (size_t k = 0; k < n; ++k)
                        sum +=
                            static_cast<long double>(a[i][k]) * inverse.At(int32_t(k), int32_t(j));
                    EXPECT_NEAR(static_cast<double>(sum), i == j ? 1.0 : 0.0, 1e-12)
                        << text << " at " << i << "," << j;
                }
            }
            // The adjugate is the inverse times the determinant.
            const CCalcValue adjugate = ValueOf("matrix_adj(" + text + ")");
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) {
                    const double expected =
                        static_cast<double>(inverse.At(int32_t(i), int32_t(j)) * exact);
                    // The tolerance is scaled by the determinant, because the entries of the
                    // adjugate grow with it.
                    EXPECT_NEAR(adjugate.At(int32_t(i), int32_t(j)), expected,
                                1e-9 * std::fabs(static_cast<double>(exact)))
                        << text;
                }
            // A nonzero determinant means full rank, so the expected value is the size itself.
            EXPECT_EQ(eval_support::Calc("matrix_rank(" + text + ")"),
                      "[" + std::to_string(n) + "]");
        }
    }
}

} // namespace
