// The matrix operations of CCalcValue: elimination and what is built on it. Elimination itself
// compares pivots with 0 exactly; the rank, and with it the singularity that the determinant and
// the inverse go by, takes a pivot for 0 when it is no larger than the rounding of the
// elimination can have left of a true 0.

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <span>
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

// The pivots of a rectangular matrix in row echelon form, by the elimination of Eliminate (the
// largest magnitude, ties keeping the earlier row), with a column passed over when its pivot is
// no more than rounding: every element keeps a bound of the magnitudes it was computed from, and
// a pivot within kRoundingSlack * max(rows, cols) units of rounding of that bound counts as 0. The
// rounding left of a true 0 stays far below that (a few tens of units at 20 x 20), while a true
// pivot comes that close only in a matrix whose condition number is near 1e12. So a matrix that
// is singular in exact arithmetic has a rank below full however the rounding falls, and the rank
// of a finite matrix is found whatever its scale.
class PivotSearch {
public:
    static constexpr double kRoundingSlack = 1024.0;

    // False for an empty or ragged value, or one that holds a number that is not finite.
    bool Run(const CCalcValue& source) {
        rows_ = source.RowCount();
        cols_ = rows_ > 0 ? source.Row(0).Size() : 0;
        if (rows_ == 0 || cols_ == 0)
            return false;
        cells_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(cols_));
        for (int32_t i = 0; i < rows_; ++i) {
            const CValueRow& row = source.Row(i);
            if (row.Size() < cols_)
                return false;
            for (int32_t j = 0; j < cols_; ++j) {
                if (!std::isfinite(row[j]))
                    return false;
                cells_[Index(i, j)] = row[j];
            }
        }
        bounds_.resize(cells_.size());
        for (size_t k = 0; k < cells_.size(); ++k)
            bounds_[k] = std::fabs(cells_[k]);
        Eliminate();
        return true;
    }

    int32_t Rank() const { return static_cast<int32_t>(pivots_.size()); }
    const std::vector<double>& Pivots() const { return pivots_; }
    bool OddSwaps() const { return oddSwaps_; }

private:
    size_t Index(int32_t i, int32_t j) const {
        return static_cast<size_t>(i) * static_cast<size_t>(cols_) + static_cast<size_t>(j);
    }

    void SwapRows(int32_t a, int32_t b) {
        for (int32_t j = 0; j < cols_; ++j) {
            std::swap(cells_[Index(a, j)], cells_[Index(b, j)]);
            std::swap(bounds_[Index(a, j)], bounds_[Index(b, j)]);
        }
    }

    bool IsRoundingOfZero(int32_t i, int32_t j) const {
        const double tolerance =
            kRoundingSlack * static_cast<double>(std::max(rows_, cols_)) * DBL_EPSILON;
        return std::fabs(cells_[Index(i, j)]) <= tolerance * bounds_[Index(i, j)];
    }

    void Eliminate() {
        int32_t row = 0;
        for (int32_t col = 0; col < cols_ && row < rows_; ++col) {
            int32_t best = row;
            for (int32_t i = row + 1; i < rows_; ++i) {
                if (std::fabs(cells_[Index(i, col)]) > std::fabs(cells_[Index(best, col)]))
                    best = i;
            }
            if (IsRoundingOfZero(best, col))
                continue;
            if (best != row) {
                SwapRows(row, best);
                oddSwaps_ = !oddSwaps_;
            }
            const double pivot = cells_[Index(row, col)];
            for (int32_t i = row + 1; i < rows_; ++i) {
                const double factor = cells_[Index(i, col)] / pivot;
                const double scale = std::fabs(factor);
                for (int32_t j = col; j < cols_; ++j) {
                    cells_[Index(i, j)] = cells_[Index(i, j)] - cells_[Index(row, j)] * factor;
                    bounds_[Index(i, j)] =
                        std::max(bounds_[Index(i, j)], scale * bounds_[Index(row, j)]);
                }
            }
            pivots_.push_back(pivot);
            ++row;
        }
    }

    int32_t rows_ = 0;
    int32_t cols_ = 0;
    std::vector<double> cells_;
    std::vector<double> bounds_;
    std::vector<double> pivots_;
    bool oddSwaps_ = false;
};

// The product of the pivots in their order, as the determinant has always been multiplied; where
// that overflows or underflows on the way although the true product need not, the product of
// mantissas and the sum of exponents instead, so that only a determinant truly beyond the range
// of numbers becomes infinite.
double PivotProduct(std::span<const double> pivots) {
    double product = 1.0;
    for (double pivot : pivots)
        product = product * pivot;
    if (std::isfinite(product) && product != 0.0)
        return product;
    double mantissa = 1.0;
    long exponent = 0;
    for (double pivot : pivots) {
        if (!std::isfinite(pivot) || pivot == 0.0)
            return product;
        int scale = 0;
        mantissa = std::frexp(mantissa * pivot, &scale);
        exponent += scale;
    }
    const long clamped = std::clamp(exponent, -100000L, 100000L);
    return std::ldexp(mantissa, static_cast<int>(clamped));
}

// A square matrix of finite numbers as rows of doubles in one block; false for any other value.
bool FiniteSquareCells(const CCalcValue& source, std::vector<double>& cells) {
    const int32_t n = source.RowCount();
    if (source.GetShape() != ValueShape{n, n})
        return false;
    cells.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            const double x = source.At(i, j);
            if (!std::isfinite(x))
                return false;
            cells[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
                  static_cast<std::size_t>(j)] = x;
        }
    }
    return true;
}

// Row `row` minus `pivotRow` times factor, element by element over `count` elements. The rows
// never overlap, which lets the compiler handle two elements at a time; each element still gets
// exactly one multiplication and one subtraction, in that order.
void SubtractScaledRow(double* __restrict row, const double* __restrict pivotRow, int32_t count,
                       double factor) {
    for (int32_t j = 0; j < count; ++j)
        row[j] = row[j] - pivotRow[j] * factor;
}

// Step k of the elimination of PivotSearch on the square part of a block whose rows lie `stride`
// doubles apart, with `cols` columns in use: the same pivot choice, row exchange and row updates.
// Only what later steps read is kept: columns left of k + 1 below the pivot row are neither
// updated nor exchanged.
//
// PivotSearch also keeps a bound for every element and takes a pivot within rounding of that
// bound for 0. With partial pivoting no factor exceeds 1 in magnitude, so no bound ever exceeds
// the largest magnitude of the matrix; `threshold` is the rounding test with that largest
// magnitude in place of the bound. A pivot above it passes the test whatever its bound, so the
// bounds need not be kept. False when the pivot is not above it: then only the exact test can
// tell.
bool PivotStep(double* cells, int32_t stride, int32_t rows, int32_t cols, int32_t k,
               double threshold, bool& oddSwaps, double& pivot) {
    const auto rowAt = [cells, stride](int32_t i) {
        return cells + static_cast<ptrdiff_t>(i) * stride;
    };
    int32_t best = k;
    double bestMagnitude = std::fabs(rowAt(k)[k]);
    for (int32_t i = k + 1; i < rows; ++i) {
        const double magnitude = std::fabs(rowAt(i)[k]);
        if (magnitude > bestMagnitude) {
            bestMagnitude = magnitude;
            best = i;
        }
    }
    if (!(bestMagnitude > threshold))
        return false;
    double* const top = rowAt(k);
    if (best != k) {
        std::swap_ranges(top + k, top + cols, rowAt(best) + k);
        oddSwaps = !oddSwaps;
    }
    pivot = top[k];
    for (int32_t i = k + 1; i < rows; ++i) {
        double* const row = rowAt(i);
        SubtractScaledRow(row + k + 1, top + k + 1, cols - k - 1, row[k] / pivot);
    }
    return true;
}

// Matrices up to this size keep the working blocks of Cofactors on the stack.
constexpr int32_t kStackCofactorSize = 16;

// The cofactors (i, j) of a square n x n matrix of finite numbers, n >= 2, each with exactly
// the operations and the result that Determinant gives for the minor without row i and column j.
//
// The minors without row i share work: elimination changes each column by factors that depend
// only on the columns to its left, so the minor without column j, after j steps, is the matrix
// without row i (n - 1 rows, all n columns) after j steps with column j taken out. That matrix is
// eliminated once, step by step; each minor copies its trailing block at its own step and
// finishes the rest. Its pivots so far are the minor's first pivots. A minor that meets a pivot
// the shortened rounding test cannot pass (see PivotStep), in the shared part or in its own,
// takes the determinant of its own instead: that is rare, and it is where the determinant may be
// 0.
std::vector<double> Cofactors(const CCalcValue& source, const std::vector<double>& a, int32_t n) {
    const int32_t m = n - 1;
    const auto at = [](int32_t row, int32_t stride) {
        return static_cast<ptrdiff_t>(row) * stride;
    };
    double largest = 0.0;
    for (const double x : a)
        largest = std::fmax(largest, std::fabs(x));
    const double threshold =
        PivotSearch::kRoundingSlack * static_cast<double>(m) * DBL_EPSILON * largest;
    std::vector<double> cofactors(static_cast<std::size_t>(n) * n);

    // the matrix without row i (m x n), a minor's unfinished block (up to m x m) and the pivots
    const std::size_t needed = static_cast<std::size_t>(m) * (n + m + 1);
    std::array<double, kStackCofactorSize*(2 * kStackCofactorSize + 1)> local;
    std::vector<double> heap;
    double* without = local.data();
    if (needed > local.size()) {
        heap.resize(needed);
        without = heap.data();
    }
    double* const rest = without + at(m, n);
    // the shared pivots come first; a minor without column j puts its own from position j on
    double* const pivots = rest + at(m, m);

    for (int32_t i = 0; i < n; ++i) {
        for (int32_t from = 0, r = 0; from < n; ++from) {
            if (from != i)
                std::copy_n(a.data() + at(from, n), n, without + at(r++, n));
        }
        bool sharedOdd = false;
        bool sharedSure = true;
        for (int32_t j = 0; j < n; ++j) {
            double& cofactor = cofactors[static_cast<std::size_t>(at(i, n) + j)];
            bool sure = sharedSure;
            if (sure) {
                // rows j .. m - 1, columns j + 1 .. n - 1 of the shared matrix
                const int32_t size = m - j;
                for (int32_t r = 0; r < size; ++r)
                    std::copy_n(without + at(j + r, n) + j + 1, size, rest + at(r, size));
                bool odd = sharedOdd;
                for (int32_t k = 0; k < size && sure; ++k)
                    sure = PivotStep(rest, size, size, size, k, threshold, odd, pivots[j + k]);
                if (sure) {
                    const double product = PivotProduct({pivots, static_cast<std::size_t>(m)});
                    const double determinant = odd ? -product : product;
                    cofactor = (i + j) % 2 == 1 ? -determinant : determinant;
                }
            }
            if (!sure)
                cofactor = Cofactor(source, i, j);
            if (j < m && sharedSure)
                sharedSure = PivotStep(without, n, m, n, j, threshold, sharedOdd, pivots[j]);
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
    PivotSearch search;
    if (firstRow_.Size() == rowCount_ && search.Run(*this)) {
        if (search.Rank() < rowCount_)
            return 0.0;
        const double product = PivotProduct(search.Pivots());
        return search.OddSwaps() ? -product : product;
    }
    // empty, ragged or not finite: the product of the diagonal after elimination
    const bool oddSwaps = Eliminate();
    double product = 1.0;
    for (int32_t i = 0; i < rowCount_; ++i)
        product = product * (i < Row(i).Size() ? At(i, i) : 0.0);
    return oddSwaps ? -product : product;
}

int32_t CCalcValue::Rank() {
    if (rowCount_ == 0)
        return 0;
    PivotSearch search;
    if (search.Run(*this))
        return search.Rank();
    // ragged or not finite: the non-zero diagonal elements after elimination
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
    } else if (std::vector<double> cells; FiniteSquareCells(source, cells)) {
        const std::vector<double> cofactors = Cofactors(source, cells, n);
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
    CCalcValue scratch(source);
    const double determinant = scratch.Determinant();
    if (determinant == 0.0) {
        Clear();
        return false;
    }
    const int32_t n = source.rowCount_;
    // A determinant beyond the range of numbers cannot divide the adjugate; elimination needs
    // neither.
    if (n > kCofactorInverseMaxSize || !std::isfinite(determinant)) {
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
