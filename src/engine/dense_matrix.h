#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A square matrix of doubles in one block, row after row: the working store of the inverse and
// the adjugate of large matrices, which take O(n^3) steps here instead of the n^2 determinants of
// the cofactor rule. Every pivot test is exact, without tolerance.
class DenseMatrix {
public:
    explicit DenseMatrix(int32_t n) : n_(n), cells_(static_cast<std::size_t>(n) * n, 0.0) {}
    static DenseMatrix Identity(int32_t n);

    int32_t Size() const { return n_; }
    double& operator()(int32_t row, int32_t col) { return cells_[Index(row, col)]; }
    double operator()(int32_t row, int32_t col) const { return cells_[Index(row, col)]; }
    void SwapRows(int32_t a, int32_t b);
    DenseMatrix Transposed() const;

private:
    std::size_t Index(int32_t row, int32_t col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(n_) +
               static_cast<std::size_t>(col);
    }

    int32_t n_;
    std::vector<double> cells_;
};

// Gaussian elimination with partial pivoting into row echelon form, done exactly as the
// determinant does it (ties keep the earlier row; a row loses factor times the pivot row, factor
// being its element over the pivot), so that a matrix without a zero pivot gets the same pivots.
// A column without a pivot is passed over. carried, when given, undergoes the same row
// operations. Returns the column of each pivot row; oddSwaps tells whether the swaps were odd.
std::vector<int32_t> EliminateToEchelon(DenseMatrix& a, DenseMatrix* carried, bool& oddSwaps);

// The inverse of a matrix of full rank: elimination as above, then back substitution. False when
// a pivot is exactly 0.
bool InvertDense(DenseMatrix a, DenseMatrix& inverse);

// A vector x with a x = 0 and the first free column set to 1; the zero vector when a has full rank.
std::vector<double> NullVector(DenseMatrix a);
