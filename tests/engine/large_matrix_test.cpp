// The inverse and the adjugate of matrices too large for the cofactor rule take the way of
// elimination; they must agree with the cofactor rule, which is written out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "engine/calc_value.h"

namespace {

constexpr int32_t kSize = 48; // larger than the sizes that use the cofactor rule

// A matrix of small integers that repeat rarely; the diagonal is raised so that it is regular.
CCalcValue Regular(int32_t n) {
    CCalcValue value;
    for (int32_t i = 0; i < n; ++i) {
        CValueRow& row = value.AppendRow();
        for (int32_t j = 0; j < n; ++j)
            row.Add(static_cast<double>((i * 37 + j * 11 + i * j) % 13) - 6.0 + (i == j) * 40.0);
    }
    return value;
}

// The matrix with its last `dependent` rows replaced by copies of its first rows: its rank is
// exactly n - dependent, also in double arithmetic.
CCalcValue WithDependentRows(int32_t n, int32_t dependent) {
    CCalcValue value = Regular(n);
    for (int32_t k = 0; k < dependent; ++k) {
        for (int32_t j = 0; j < n; ++j)
            value.At(n - 1 - k, j) = value.At(k, j);
    }
    return value;
}

// result(j, i) = (-1)^(i+j) det(minor(i, j)), one determinant per element.
CCalcValue CofactorAdjugate(const CCalcValue& source) {
    const int32_t n = source.RowCount();
    CCalcValue result;
    for (int32_t i = 0; i < n; ++i)
        result.AppendRow().SetSize(n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            CCalcValue minor;
            minor.SetMinor(i, j, source);
            const double d = minor.Determinant();
            result.At(j, i) = (i + j) % 2 ? -d : d;
        }
    }
    return result;
}

double LargestMagnitude(const CCalcValue& value) {
    double largest = 0;
    for (int32_t i = 0; i < value.RowCount(); ++i) {
        for (double x : value.Row(i))
            largest = std::fmax(largest, std::fabs(x));
    }
    return largest;
}

// Equal up to rounding, relative to the largest element of expected.
void ExpectClose(const CCalcValue& actual, const CCalcValue& expected) {
    ASSERT_EQ(actual.GetShape(), expected.GetShape());
    const double tolerance = 1e-9 * std::fmax(LargestMagnitude(expected), 1e-300);
    for (int32_t i = 0; i < expected.RowCount(); ++i) {
        for (int32_t j = 0; j < expected.Row(i).Size(); ++j)
            EXPECT_NEAR(actual.At(i, j), expected.At(i, j), tolerance) << i << "," << j;
    }
}

TEST(LargeMatrix, AdjugateAgreesWithTheCofactorRuleAtEveryRank) {
    for (int32_t dependent : {0, 1, 2}) {
        const CCalcValue source = WithDependentRows(kSize, dependent);
        CCalcValue adjugate;
        adjugate.SetAdjugate(source);
        SCOPED_TRACE(dependent);
        ExpectClose(adjugate, CofactorAdjugate(source));
    }
}

TEST(LargeMatrix, InverseTimesMatrixIsTheIdentity) {
    const CCalcValue source = Regular(kSize);
    CCalcValue inverse;
    ASSERT_TRUE(inverse.SetInverse(source));
    CCalcValue product;
    ASSERT_TRUE(product.SetProduct(inverse, source));
    CCalcValue identity;
    for (int32_t i = 0; i < kSize; ++i) {
        CValueRow& row = identity.AppendRow();
        for (int32_t j = 0; j < kSize; ++j)
            row.Add(i == j ? 1.0 : 0.0);
    }
    ExpectClose(product, identity);

    CCalcValue singular;
    EXPECT_FALSE(singular.SetInverse(WithDependentRows(kSize, 1)));
    EXPECT_TRUE(singular.IsEmpty());
}

// A 150 x 150 matrix fits in a formula text; the cofactor rule would take minutes for it.
TEST(LargeMatrix, LargestMatricesOfAFormulaText) {
    const CCalcValue source = Regular(150);
    CCalcValue inverse;
    ASSERT_TRUE(inverse.SetInverse(source));
    CCalcValue adjugate;
    adjugate.SetAdjugate(WithDependentRows(150, 1));
    EXPECT_EQ(adjugate.GetShape(), (ValueShape{150, 150}));
}

bool SameBits(const CCalcValue& a, const CCalcValue& b) {
    if (a.GetShape() != b.GetShape())
        return false;
    for (int32_t i = 0; i < a.RowCount(); ++i) {
        for (int32_t j = 0; j < a.Row(i).Size(); ++j) {
            const double x = a.At(i, j);
            const double y = b.At(i, j);
            if (std::memcmp(&x, &y, sizeof x) != 0)
                return false;
        }
    }
    return true;
}

// A matrix with pivots of one sort (see the test below); random draws from `random`.
CCalcValue CofactorTestMatrix(int32_t n, int32_t kind, std::mt19937& random) {
    std::uniform_int_distribution<int> digit(-9, 9);
    std::vector<int32_t> shuffled(static_cast<std::size_t>(n));
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    CCalcValue source;
    for (int32_t i = 0; i < n; ++i) {
        CValueRow& row = source.AppendRow();
        for (int32_t j = 0; j < n; ++j) {
            double x = digit(random) / 7.0;
            if (kind == 1)
                x = std::abs(digit(random)) % 3; // many ties and zeros
            if (kind == 2 && j == n / 2)
                x = 0;     // a column without a pivot
            if (kind == 4) // a clear first column, ties among small integers after it
                x = j == 0 ? (i + 1) * (i % 2 ? -3.0 : 3.0) : digit(random) % 3;
            if (kind == 5) // every element +-1: ties everywhere
                x = digit(random) < 0 ? -1.0 : 1.0;
            if (kind == 6) // strong diagonal in shuffled rows: clear pivots, many exchanges
                x = 1.0 / (i + j + 1) + (shuffled[i] == j ? n : 0);
            if (kind == 8 && i % 3 == 1) // rows far apart in scale: products out of range
                x *= 1e200;
            row.Add(x);
        }
    }
    if (kind == 3 || kind == 7) {
        // a dependent last row; nearly dependent, with a pivot near the rounding, for kind 7
        for (int32_t j = 0; j < n; ++j)
            source.At(n - 1, j) = source.At(0, j) * 3 + (kind == 7 && j == 1 ? 1e-12 : 0.0);
    }
    if (kind == 9) {
        for (int32_t j = 0; j < n; ++j)
            source.At(n / 2, j) = 0; // a zero row
    }
    return source;
}

// Matrices up to the largest size of the cofactor rule, with pivots of every sort: random
// fractions, ties between rows, zero columns and rows that stop the elimination, dependent and
// nearly dependent rows, integers with ties behind a clear first column, clear pivots that need
// row exchanges, and products beyond the range of numbers.
TEST(CofactorMatrix, AdjugateAndInverseKeepEveryBitOfOneDeterminantPerMinor) {
    std::mt19937 random(20);
    for (int32_t n = 2; n <= 14; ++n) {
        for (int32_t kind = 0; kind < 10; ++kind) {
            const CCalcValue source = CofactorTestMatrix(n, kind, random);
            SCOPED_TRACE(testing::Message() << n << " x " << n << ", kind " << kind);
            CCalcValue adjugate;
            adjugate.SetAdjugate(source);
            const CCalcValue expected = CofactorAdjugate(source);
            EXPECT_TRUE(SameBits(adjugate, expected));

            if (n > 12)
                continue; // larger inverses are eliminated directly
            CCalcValue copy(source);
            const double determinant = copy.Determinant();
            CCalcValue inverse;
            ASSERT_EQ(inverse.SetInverse(source), determinant != 0.0);
            if (determinant == 0.0 || !std::isfinite(determinant))
                continue; // a determinant out of range leaves the inverse to elimination
            CCalcValue quotient;
            for (int32_t i = 0; i < n; ++i) {
                CValueRow& row = quotient.AppendRow();
                for (int32_t j = 0; j < n; ++j)
                    row.Add(expected.At(i, j) / determinant);
            }
            EXPECT_TRUE(SameBits(inverse, quotient));
        }
    }
}

} // namespace
