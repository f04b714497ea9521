/*
 * Reduces a square matrix to row echelon form and builds the inverse and a null vector on the
 * result. Both take their matrix by value, because the elimination overwrites it, and then solve
 * from the last pivot row upward. For the inverse, a second matrix that starts as the identity
 * goes through the same row operations.
 */
#include "engine/dense_matrix.h"

#include <cmath>
#include <utility>

DenseMatrix DenseMatrix::Identity(int32_t n) {
    DenseMatrix identity(n);
    for (int32_t i = 0; i < n; ++i)
        identity(i, i) = 1.0;
    return identity;
}

void DenseMatrix::SwapRows(int32_t a, int32_t b) {
    for (int32_t j = 0; j < n_; ++j)
        std::swap((*this)(a, j), (*this)(b, j));
}

DenseMatrix DenseMatrix::Transposed() const {
    DenseMatrix result(n_);
    for (int32_t i = 0; i < n_; ++i) {
        for (int32_t j = 0; j < n_; ++j)
            result(j, i) = (*this)(i, j);
    }
    return result;
}

namespace {

// The row from `from` down with the largest magnitude in col, ties keeping the earlier row.
int32_t PivotRow(const DenseMatrix& a, int32_t from, int32_t col) {
    int32_t best = from;
    for (int32_t i = from + 1; i < a.Size(); ++i) {
        if (std::fabs(a(i, col)) > std::fabs(a(best, col)))
            best = i;
    }
    return best;
}

// Every row below `pivotRow` loses factor times it, from column col on.
void EliminateBelow(DenseMatrix& a, DenseMatrix* carried, int32_t pivotRow, int32_t col) {
    const int32_t n = a.Size();
    const double pivot = a(pivotRow, col);
    for (int32_t i = pivotRow + 1; i < n; ++i) {
        // Taken before the inner loop, whose first pass overwrites a(i, col). The pivot has the
        // largest magnitude in its column, so the factor stays within -1 to 1.
        const double factor = a(i, col) / pivot;
        for (int32_t j = col; j < n; ++j)
            a(i, j) = a(i, j) - a(pivotRow, j) * factor;
        if (carried) {
            // The carried matrix has no column known to be zero, so its whole row changes, not
            // just the part from col on.
            for (int32_t j = 0; j < n; ++j)
                (*carried)(i, j) = (*carried)(i, j) - (*carried)(pivotRow, j) * factor;
        }
    }
}

} // namespace

std::vector<int32_t> EliminateToEchelon(DenseMatrix& a, DenseMatrix* carried, bool& oddSwaps) {
    const int32_t n = a.Size();
    std::vector<int32_t> pivotColumns;
    oddSwaps = false;
    int32_t row = 0;
    for (int32_t col = 0; col < n && row < n; ++col) {
        const int32_t pivotRow = PivotRow(a, row, col);
        if (pivotRow != row) {
            a.SwapRows(row, pivotRow);
            if (carried)
                carried->SwapRows(row, pivotRow);
            oddSwaps = !oddSwaps;
        }
        // The largest magnitude is 0, so the column is 0 from this row down; row stays and tries
        // the next column. For {0, 1}, {0, 2} column 0 is passed over, column 1 swaps the rows,
        // and the result is {1} with oddSwaps true.
        if (a(row, col) == 0.0)
            continue;
        EliminateBelow(a, carried, row, col);
        pivotColumns.push_back(col);
        ++row;
    }
    return pivotColumns;
}

bool InvertDense(DenseMatrix a, DenseMatrix& inverse) {
    const int32_t n = a.Size();
    inverse = DenseMatrix::Identity(n);
    bool oddSwaps = false;
    // With n pivots, pivot k stands at (k, k), which the division below relies on. On false,
    // inverse holds only intermediate values.
    if (static_cast<int32_t>(EliminateToEchelon(a, &inverse, oddSwaps).size()) < n)
        return false;
    // Rows below k are already solved, so inverse(m, j) is final for m > k; going downward instead
    // would read unsolved rows.
    for (int32_t k = n - 1; k >= 0; --k) {
        for (int32_t j = 0; j < n; ++j) {
            double sum = inverse(k, j);
            for (int32_t m = k + 1; m < n; ++m)
                sum -= a(k, m) * inverse(m, j);
            inverse(k, j) = sum / a(k, k);
        }
    }
    return true;
}

std::vector<double> NullVector(DenseMatrix a) {
    const int32_t n = a.Size();
    bool oddSwaps = false;
    const std::vector<int32_t> pivotColumns = EliminateToEchelon(a, nullptr, oddSwaps);
    std::vector<double> x(static_cast<std::size_t>(n), 0.0);
    std::vector<bool> isPivot(static_cast<std::size_t>(n), false);
    for (int32_t col : pivotColumns)
        isPivot[static_cast<std::size_t>(col)] = true;
    int32_t free = 0;
    while (free < n && isPivot[static_cast<std::size_t>(free)])
        ++free;
    // Every column has a pivot, so only the zero vector solves a x = 0.
    if (free == n)
        return x;
    x[static_cast<std::size_t>(free)] = 1.0;
    // Each pivot row yields its variable from those to its right, hence last row first; later free
    // columns stay 0. For {1, 2}, {2, 4} the top row becomes {2, 4}, column 1 is free, and x = {-4
    // / 2, 1} = {-2, 1}.
    for (int32_t row = static_cast<int32_t>(pivotColumns.size()) - 1; row >= 0; --row) {
        const int32_t col = pivotColumns[static_cast<std::size_t>(row)];
        double sum = 0.0;
        for (int32_t j = col + 1; j < n; ++j)
            sum += a(row, j) * x[static_cast<std::size_t>(j)];
        x[static_cast<std::size_t>(col)] = -sum / a(row, col);
    }
    return x;
}
