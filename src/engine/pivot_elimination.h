#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// The pieces of the elimination that the determinant and the cofactors share: partial pivoting
// (the largest magnitude, ties keeping the earlier row), row updates of one multiplication and one
// subtraction per element, the rounding test of a pivot and the product of the pivots.

// A pivot within kPivotRoundingSlack * max(rows, cols) units of rounding of the magnitudes it was
// computed from counts as 0.
constexpr double kPivotRoundingSlack = 1024.0;

// The rounding test without bounds: with partial pivoting no factor exceeds 1 in magnitude, so no
// element's bound exceeds the largest magnitude of the matrix. A pivot above this threshold
// passes the exact test whatever its bound; one at or below it needs the exact test.
inline double PivotThreshold(double largestMagnitude, int32_t size) {
    return kPivotRoundingSlack * static_cast<double>(size) * DBL_EPSILON * largestMagnitude;
}

// The product of the pivots in their order, as the determinant has always been multiplied; where
// that overflows or underflows on the way although the true product need not, the product of
// mantissas and the sum of exponents instead, so that only a determinant truly beyond the range
// of numbers becomes infinite.
double PivotProduct(std::span<const double> pivots);

// The pivot of column k among rows k .. rows - 1 of a block whose rows lie `stride` doubles apart:
// the first row of the largest magnitude. tied: another of those rows has the same magnitude.
struct PivotChoice {
    int32_t row = 0;
    double magnitude = 0.0;
    bool tied = false;
};
// The comparisons select without branches: which row wins is hard to predict, and a wrong guess
// costs more than the selection. Inline, so that the loop of a block of known size unrolls.
inline PivotChoice ChoosePivot(const double* cells, ptrdiff_t stride, int32_t rows, int32_t k) {
    PivotChoice choice{k, std::fabs(cells[k * stride + k]), false};
    for (int32_t i = k + 1; i < rows; ++i) {
        const double magnitude = std::fabs(cells[i * stride + k]);
        const bool larger = magnitude > choice.magnitude;
        choice.tied = !larger && (choice.tied || magnitude == choice.magnitude);
        choice.row = larger ? i : choice.row;
        choice.magnitude = larger ? magnitude : choice.magnitude;
    }
    return choice;
}

// Step k of the elimination with the pivot in row k: every row below loses factor times row k in
// columns k + 1 .. cols - 1, factor being its element in column k over the pivot. Columns left of
// k + 1 below the pivot row are not updated: later steps do not read them.
void EliminateBelow(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k);

// Step k with the pivot in row pivotRow: the rows below k end as if rows k and pivotRow had been
// exchanged in columns k .. cols - 1 and EliminateBelow had followed; row k itself is left
// undefined where pivotRow is not k (later steps do not read it).
void ExchangeAndEliminateBelow(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols,
                               int32_t k, int32_t pivotRow);

// Rows `stride` apart from `first`: row r is first + r * stride.
struct StridedRows {
    const double* first = nullptr;
    std::ptrdiff_t stride = 0;
    const double* operator[](int32_t r) const { return first + r * stride; }
};

// The outcome of PivotStepInto: the pivot, whether it was above the threshold, and whether it
// came from another row than the first. Returned in registers.
struct FirstStep {
    double pivot = 0.0;
    bool sure = false;
    bool exchanged = false;
};

// Step 0 of the elimination of a square block of `size` rows, each given by a pointer to its
// element in the block's first column: pivot choice, exchange of row 0 and the pivot row (the
// rows stay where they are), and rows 1 .. size - 1 minus factor times the pivot row, written to
// `rest` without their first column ((size - 1) x (size - 1), row after row): the block that the
// next steps work on. Not sure, with nothing written, when the pivot is not above `threshold`.
FirstStep PivotStepInto(const double* const* rows, int32_t size, double threshold, double* rest);
FirstStep PivotStepInto(StridedRows rows, int32_t size, double threshold, double* rest);

// Up to kSideBySide square blocks of the same size, eliminated to the end side by side, each with
// the steps of PivotStep: blocks[l] holds block l row after row. Its pivots multiply product[l]
// in their order, its exchanges flip oddSwaps[l]; sure[l] becomes false when one of its pivots is
// not above `threshold`, and its block is left alone from there. The blocks share nothing, so
// their steps do not wait for each other as the steps of one block do.
constexpr int32_t kSideBySide = 12;
void EliminateSideBySide(double* const* blocks, int32_t count, int32_t size, double threshold,
                         bool* oddSwaps, double* product, bool* sure);

// Exchanges rows a and b in columns from .. cols - 1.
void SwapRowTails(double* cells, ptrdiff_t stride, int32_t a, int32_t b, int32_t from,
                  int32_t cols);

// Step k of the elimination of the determinant: pivot choice, row exchange and row updates, the
// pivot stored in `pivot`. False, with nothing changed, when the pivot is not above `threshold`
// (see PivotThreshold): then only the exact rounding test can tell.
bool PivotStep(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k,
               double threshold, bool& oddSwaps, double& pivot);

// The steps of the elimination of a block of `rows` rows and rows + 1 columns, each as PivotStep
// does it, by code compiled for the size: after step u, afterStep(context, u, its pivot, the sign
// of the exchanges so far), with the rows below u as the step left them (row u is left
// undefined, as by ExchangeAndEliminateBelow). The number of steps done: rows, or the step whose
// pivot was not above `threshold`.
using AfterPivotStep = void (*)(void* context, int32_t step, double pivot, bool oddSwaps);
int32_t EliminateWideBlock(double* cells, ptrdiff_t stride, int32_t rows, double threshold,
                           bool& oddSwaps, AfterPivotStep afterStep, void* context);
