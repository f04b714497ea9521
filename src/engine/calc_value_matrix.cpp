// The matrix operations of CCalcValue: elimination and what is built on it. Every comparison
// with 0 is exact, without tolerance.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/calc_value.h"
#include "engine/dense_matrix.h"

namespace {

// Up to these sizes the inverse and the adjugate take the determinant of every minor: n^2
// determinants of O(n^3) steps each. Larger matrices go the way of elimination, O(n^3) steps in
// all, so that a matrix that fits in a formula text cannot keep a calculation busy for minutes.
// The adjugate keeps the cofactor rule longer: for a matrix that is nearly singular, the
// determinant times the inverse is far less exact than the cofactors are.
constexpr int32_t kCofactorInverseMaxSize = 12;
constexpr int32_t kCofactorAdjugateMaxSize = 40;

DenseMatrix ToDense(const CCalcValue& source) {
    const int32_t n = source.RowCount();
    DenseMatrix dense(n);
    for (int32_t i = 0; i < n; ++i) {
        const CValueRow& row = source.Row(i);
        for (int32_t j = 0; j < n && j < row.Size(); ++j)
            dense(i, j) = row[j];
    }
    return dense;
}

// The rows of a dense matrix, each element times factor.
CCalcValue FromDense(const DenseMatrix& dense, double factor) {
    CCalcValue result;
    for (int32_t i = 0; i < dense.Size(); ++i) {
        CValueRow& row = result.AppendRow();
        for (int32_t j = 0; j < dense.Size(); ++j)
            row.Add(dense(i, j) * factor);
    }
    return result;
}

// The signed determinant of the minor without row `row` and column `col`.
double Cofactor(const CCalcValue& source, int32_t row, int32_t col) {
    CCalcValue minor;
    minor.SetMinor(row, col, source);
    const double determinant = minor.Determinant();
    return (row + col) % 2 == 1 ? -determinant : determinant;
}

// A matrix of rank n - 1 has the adjugate g x y^T, where a x = 0 and y^T a = 0: the scale g makes
// the largest element of x y^T equal to its cofactor.
CCalcValue RankOneAdjugate(const CCalcValue& source, const DenseMatrix& dense) {
    const std::vector<double> x = NullVector(dense);
    const std::vector<double> y = NullVector(dense.Transposed());
    const int32_t n = dense.Size();
    int32_t p = 0;
    int32_t q = 0;
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            if (std::fabs(x[i] * y[j]) > std::fabs(x[p] * y[q])) {
                p = i;
                q = j;
            }
        }
    }
    const double largest = x[p] * y[q];
    const double scale = largest == 0.0 ? 0.0 : Cofactor(source, q, p) / largest;
    DenseMatrix product(n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j)
            product(i, j) = x[i] * y[j];
    }
    return FromDense(product, scale);
}

// The adjugate of a large square source: its determinant times its inverse at full rank, the
// rank-one form at rank n - 1, and 0 below, where every minor is singular.
CCalcValue LargeAdjugate(const CCalcValue& source) {
    const DenseMatrix dense = ToDense(source);
    const int32_t n = dense.Size();
    DenseMatrix echelon = dense;
    bool oddSwaps = false;
    const int32_t rank =
        static_cast<int32_t>(EliminateToEchelon(echelon, nullptr, oddSwaps).size());
    if (rank == n - 1)
        return RankOneAdjugate(source, dense);
    DenseMatrix inverse(n);
    if (rank < n || !InvertDense(dense, inverse))
        return FromDense(DenseMatrix(n), 1.0);
    // the determinant as Determinant gives it: the same pivots, multiplied in the same order
    double determinant = 1.0;
    for (int32_t i = 0; i < n; ++i)
        determinant = determinant * echelon(i, i);
    return FromDense(inverse, oddSwaps ? -determinant : determinant);
}

// A square matrix as rows of doubles in one block, or nothing when the value is not square.
bool SquareCells(const CCalcValue& source, std::vector<double>& cells) {
    const int32_t n = source.RowCount();
    if (source.GetShape() != ValueShape{n, n})
        return false;
    cells.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        std::copy(source.Row(i).begin(), source.Row(i).end(), cells.begin() + i * n);
    return true;
}

// Step k of Eliminate on the rows of a block, `stride` doubles apart, with `cols` columns in
// use: the same pivot search, row exchange and row updates, in the same order.
void EliminationStep(double* cells, int32_t stride, int32_t rows, int32_t cols, int32_t k,
                     int32_t& swaps) {
    auto row = [cells, stride](int32_t i) { return cells + static_cast<ptrdiff_t>(i) * stride; };
    double best = std::fabs(row(k)[k]);
    int32_t pivotRow = k;
    for (int32_t i = k + 1; i < rows; ++i) {
        if (std::fabs(row(i)[k]) > best) {
            best = std::fabs(row(i)[k]);
            pivotRow = i;
        }
    }
    if (pivotRow != k) {
        std::swap_ranges(row(k), row(k) + cols, row(pivotRow));
        ++swaps;
    }
    const double* pivotValues = row(k);
    const double pivot = pivotValues[k];
    if (pivot == 0.0)
        return;
    for (int32_t i = k + 1; i < rows; ++i) {
        double* values = row(i);
        const double factor = values[k] / pivot;
        for (int32_t j = k; j < cols; ++j)
            values[j] = values[j] - pivotValues[j] * factor;
    }
}

// Determinant of a square block (destroyed), exactly as CCalcValue::Determinant computes it.
double BlockDeterminant(double* cells, int32_t n) {
    int32_t swaps = 0;
    for (int32_t k = 0; k < n; ++k)
        EliminationStep(cells, n, n, n, k, swaps);
    double product = 1.0;
    for (int32_t i = 0; i < n; ++i)
        product = product * cells[static_cast<ptrdiff_t>(i) * n + i];
    return swaps % 2 == 1 ? -product : product;
}

// The cofactors (i, j) of a square n x n matrix, n >= 2, each with exactly the operations that
// Determinant performs on the minor without row i and column j.
//
// The minors without row i share work: elimination changes each column by factors that depend
// only on the columns to its left, so the minor without column j, after j steps, is the matrix
// without row i (n - 1 rows, all n columns) after j steps with column j taken out. That matrix is
// eliminated once, step by step; each minor copies it at its own step and finishes the rest. The
// diagonal elements left of column j are final by then, and the determinant multiplies the same
// numbers in the same order.
std::vector<double> Cofactors(const std::vector<double>& a, int32_t n) {
    const int32_t m = n - 1;
    const auto at = [](int32_t row, int32_t stride) {
        return static_cast<ptrdiff_t>(row) * stride;
    };
    std::vector<double> cofactors(static_cast<std::size_t>(n) * n);
    std::vector<double> without(static_cast<std::size_t>(m) * n); // the matrix without row i
    std::vector<double> rest(static_cast<std::size_t>(m) * m);    // a minor's unfinished part
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t source = 0, r = 0; source < n; ++source) {
            if (source != i)
                std::copy_n(a.data() + at(source, n), n, without.data() + at(r++, n));
        }
        int32_t sharedSwaps = 0;
        double diagonal = 1.0; // the product of the final diagonal elements so far
        for (int32_t j = 0; j < n; ++j) {
            const int32_t size = m - j;
            for (int32_t r = 0; r < size; ++r) {
                std::copy_n(without.data() + at(j + r, n) + j + 1, size, rest.data() + at(r, size));
            }
            int32_t swaps = sharedSwaps;
            for (int32_t k = 0; k < size; ++k)
                EliminationStep(rest.data(), size, size, size, k, swaps);
            double product = diagonal;
            for (int32_t r = 0; r < size; ++r)
                product = product * rest[static_cast<std::size_t>(at(r, size) + r)];
            const double determinant = swaps % 2 == 1 ? -product : product;
            cofactors[static_cast<std::size_t>(at(i, n) + j)] =
                (i + j) % 2 == 1 ? -determinant : determinant;
            if (j < m) {
                EliminationStep(without.data(), n, m, n, j, sharedSwaps);
                diagonal = diagonal * without[static_cast<std::size_t>(at(j, n) + j)];
            }
        }
    }
    return cofactors;
}

} // namespace

bool CCalcValue::Eliminate() {
    if (rowCount_ == 0)
        return false;
    const int32_t rows = rowCount_;
    const int32_t cols = firstRow_.Size();
    // A row shorter than the first has no element in some column: such a value is left alone.
    for (int32_t i = 1; i < rows; ++i) {
        if (Row(i).Size() < cols)
            return false;
    }
    int32_t swaps = 0;
    for (int32_t k = 0; k < rows && k < cols; ++k) {
        // pivot: the largest magnitude in column k from row k down; ties keep the earlier row
        double best = std::fabs(At(k, k));
        int32_t pivotRow = k;
        for (int32_t i = k + 1; i < rows; ++i) {
            if (std::fabs(At(i, k)) > best) {
                best = std::fabs(At(i, k));
                pivotRow = i;
            }
        }
        if (pivotRow != k) {
            std::swap(Row(k), Row(pivotRow));
            ++swaps;
        }
        const double pivot = At(k, k);
        if (pivot == 0.0)
            continue;
        const CValueRow& pivotValues = Row(k);
        for (int32_t i = k + 1; i < rows; ++i) {
            CValueRow& row = Row(i);
            const double factor = row[k] / pivot;
            for (int32_t j = k; j < cols; ++j)
                row[j] = row[j] - pivotValues[j] * factor;
        }
    }
    return swaps % 2 == 1;
}

double CCalcValue::Determinant() {
    const bool oddSwaps = Eliminate();
    double product = 1.0;
    for (int32_t i = 0; i < rowCount_; ++i)
        product = product * (i < Row(i).Size() ? At(i, i) : 0.0);
    return oddSwaps ? -product : product;
}

int32_t CCalcValue::Rank() {
    if (rowCount_ == 0)
        return 0;
    Eliminate();
    const int32_t diagonal = std::min(rowCount_, firstRow_.Size());
    int32_t rank = 0;
    for (int32_t i = 0; i < diagonal; ++i) {
        if (i < Row(i).Size() && At(i, i) != 0.0)
            ++rank;
    }
    return rank;
}

void CCalcValue::TransposeSquare() {
    for (int32_t i = 0; i < rowCount_; ++i) {
        for (int32_t j = 0; j < i; ++j) {
            if (j < Row(i).Size() && i < Row(j).Size())
                std::swap(At(i, j), At(j, i));
        }
    }
}

void CCalcValue::SetMinor(int32_t row, int32_t col, const CCalcValue& source) {
    const ValueShape shape = source.GetShape();
    CCalcValue result;
    if (shape.rows == 1 && shape.cols != 1) {
        // a single row: a row of ones, one shorter
        CValueRow& ones = result.AppendRow();
        for (int32_t j = 1; j < shape.cols; ++j)
            ones.Add(1.0);
    } else if (shape.rows == 1) {
        result.AppendNumberRow(1.0);
    } else if (shape.cols == 1) {
        // a single column: a column of ones, one shorter
        for (int32_t i = 1; i < shape.rows; ++i)
            result.AppendNumberRow(1.0);
    } else {
        for (int32_t i = 0; i < source.rowCount_; ++i) {
            if (i == row)
                continue;
            CValueRow& target = result.AppendRow();
            const CValueRow& from = source.Row(i);
            for (int32_t j = 0; j < from.Size(); ++j) {
                if (j != col)
                    target.Add(from[j]);
            }
        }
    }
    *this = std::move(result);
}

void CCalcValue::SetAdjugate(const CCalcValue& source) {
    const int32_t n = source.rowCount_;
    CCalcValue result;
    if (n > kCofactorAdjugateMaxSize) {
        result = LargeAdjugate(source);
    } else if (n == 1) {
        result.AppendNumberRow(1.0);
    } else if (std::vector<double> cells; SquareCells(source, cells)) {
        const std::vector<double> cofactors = Cofactors(cells, n);
        for (int32_t i = 0; i < n; ++i) {
            CValueRow& row = result.AppendRow();
            for (int32_t j = 0; j < n; ++j)
                row.Add(cofactors[static_cast<std::size_t>(j) * n + i]);
        }
    } else {
        for (int32_t i = 0; i < n; ++i)
            result.AppendRow().SetSize(n);
        CCalcValue minor;
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = 0; j < n; ++j) {
                minor.SetMinor(i, j, source);
                double cofactor = minor.Determinant();
                if ((i + j) % 2 == 1)
                    cofactor = -cofactor;
                result.At(j, i) = cofactor;
            }
        }
    }
    AppendRows(std::move(result));
}

bool CCalcValue::SetInverse(const CCalcValue& source) {
    double determinant = 0.0;
    if (std::vector<double> cells; SquareCells(source, cells)) {
        determinant = BlockDeterminant(cells.data(), source.RowCount());
    } else {
        CCalcValue scratch(source);
        determinant = scratch.Determinant();
    }
    if (determinant == 0.0) {
        Clear();
        return false;
    }
    const int32_t n = source.rowCount_;
    if (n > kCofactorInverseMaxSize) {
        DenseMatrix inverse(n);
        if (InvertDense(ToDense(source), inverse)) {
            *this = FromDense(inverse, 1.0);
            return true;
        }
    }
    CCalcValue result;
    result.SetAdjugate(source);
    for (int32_t i = 0; i < n && i < result.rowCount_; ++i) {
        CValueRow& row = result.Row(i);
        for (int32_t j = 0; j < n && j < row.Size(); ++j)
            row[j] = row[j] / determinant;
    }
    *this = std::move(result);
    return true;
}
