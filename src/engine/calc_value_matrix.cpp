// The matrix operations of CCalcValue: elimination and what is built on it. Elimination itself
// compares pivots with 0 exactly; the rank, and with it the singularity that the determinant and
// the inverse go by, takes a pivot for 0 when it is no larger than the rounding of the
// elimination can have left of a true 0.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/calc_value.h"
#include "engine/cofactor_matrix.h"
#include "engine/dense_matrix.h"
#include "engine/pivot_elimination.h"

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
    const double scale = largest == 0.0 ? 0.0 : MinorCofactor(source, q, p) / largest;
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
// a pivot within kPivotRoundingSlack * max(rows, cols) units of rounding of that bound counts as 0.
// The rounding left of a true 0 stays far below that (a few tens of units at 20 x 20), while a true
// pivot comes that close only in a matrix whose condition number is near 1e12. So a matrix that
// is singular in exact arithmetic has a rank below full however the rounding falls, and the rank
// of a finite matrix is found whatever its scale.
class PivotSearch {
public:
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
            kPivotRoundingSlack * static_cast<double>(std::max(rows_, cols_)) * DBL_EPSILON;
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
    } else if (CofactorMatrix::IsFiniteSquare(source)) {
        CofactorMatrix matrix(source);
        const std::span<const double> cofactors = matrix.Cofactors();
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
    const int32_t n = source.rowCount_;
    // Up to the size of the cofactor rule, the elimination that the cofactors share gives the
    // determinant too, unless one of its pivots needs the exact rounding test.
    std::optional<CofactorMatrix> cofactorMatrix;
    std::optional<double> knownDeterminant;
    if (n >= 2 && n <= kCofactorInverseMaxSize && CofactorMatrix::IsFiniteSquare(source)) {
        cofactorMatrix.emplace(source);
        knownDeterminant = cofactorMatrix->Determinant();
    }
    const double determinant =
        knownDeterminant ? *knownDeterminant : CCalcValue(source).Determinant();
    if (determinant == 0.0) {
        Clear();
        return false;
    }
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
    if (cofactorMatrix) {
        const std::span<const double> cofactors = cofactorMatrix->Cofactors();
        for (int32_t i = 0; i < n; ++i) {
            CValueRow& row = result.AppendRow();
            row.SetSize(n);
            for (int32_t j = 0; j < n; ++j)
                row[j] = cofactors[static_cast<std::size_t>(j) * n + i] / determinant;
        }
    } else {
        result.SetAdjugate(source);
        for (int32_t i = 0; i < n && i < result.rowCount_; ++i) {
            CValueRow& row = result.Row(i);
            for (int32_t j = 0; j < n && j < row.Size(); ++j)
                row[j] = row[j] / determinant;
        }
    }
    *this = std::move(result);
    return true;
}
