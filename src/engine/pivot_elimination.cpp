#include "engine/pivot_elimination.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// Exchanges rows a and b of `cells` in columns from .. cols - 1.
inline void ExchangeRowTails(double* cells, ptrdiff_t stride, int32_t a, int32_t b, int32_t from,
                             int32_t cols) {
    double* const first = cells + a * stride;
    double* const second = cells + b * stride;
    for (int32_t j = from; j < cols; ++j) {
        const double element = first[j];
        first[j] = second[j];
        second[j] = element;
    }
}

// Row `row` minus `pivotRow` times factor, element by element. The rows never overlap, which
// lets the compiler handle several elements at a time; each element still gets exactly one
// multiplication and one subtraction, in that order (this file is built without contraction into
// multiply-adds).
void SubtractScaledRow(double* __restrict row, const double* __restrict pivotRow, int32_t count,
                       double factor) {
    for (int32_t j = 0; j < count; ++j)
        row[j] = row[j] - pivotRow[j] * factor;
}

// The same, written to `target` instead of to `row`.
void SubtractScaledRowInto(double* __restrict target, const double* __restrict row,
                           const double* __restrict pivotRow, int32_t count, double factor) {
    for (int32_t j = 0; j < count; ++j)
        target[j] = row[j] - pivotRow[j] * factor;
}

// Rows whose factors are computed together before their updates.
constexpr int32_t kFactorGroup = 16;

// Two neighbouring elements of a row, updated together.
using ElementPair = double __attribute__((vector_size(2 * sizeof(double))));

// The elements of a pivot row of kWidth elements, in pairs (the last one alone for an odd
// width), held for the updates of all rows below it.
template <int32_t kWidth> struct PivotRowPairs {
    ElementPair pairs[kWidth / 2 > 0 ? kWidth / 2 : 1];
    double last = 0.0;

    explicit PivotRowPairs(const double* row) {
        for (int32_t p = 0; p < kWidth / 2; ++p)
            std::memcpy(&pairs[p], row + 2 * p, sizeof(ElementPair));
        if constexpr (kWidth % 2 == 1)
            last = row[kWidth - 1];
    }

    // row minus factor times the pivot row: one multiplication and one subtraction per element
    void SubtractFrom(double* row, double factor) const { SubtractInto(row, row, factor); }

    // the same, written to `target` instead of to `row`
    void SubtractInto(double* target, const double* row, double factor) const {
        const ElementPair scale = {factor, factor};
        for (int32_t p = 0; p < kWidth / 2; ++p) {
            ElementPair element;
            std::memcpy(&element, row + 2 * p, sizeof(ElementPair));
            element = element - pairs[p] * scale;
            std::memcpy(target + 2 * p, &element, sizeof(ElementPair));
        }
        if constexpr (kWidth % 2 == 1)
            target[kWidth - 1] = row[kWidth - 1] - last * factor;
    }
};

// The small blocks of the minors are eliminated by code compiled for their size; 0 stands for any
// size.
constexpr int32_t kFixedSizes = 12;

template <int32_t kFixedSize, typename Rows>
FirstStep PivotStepIntoOf(Rows rows, int32_t variableSize, double threshold, double* rest) {
    const int32_t size = kFixedSize > 0 ? kFixedSize : variableSize;
    int32_t best = 0;
    double bestMagnitude = std::fabs(rows[0][0]);
    for (int32_t i = 1; i < size; ++i) {
        const double magnitude = std::fabs(rows[i][0]);
        const bool larger = magnitude > bestMagnitude;
        best = larger ? i : best;
        bestMagnitude = larger ? magnitude : bestMagnitude;
    }
    if (!(bestMagnitude > threshold))
        return FirstStep{};
    // The exchange only selects: row i after it is the first row where the pivot row stood. No
    // pointer is stored, so no later load has to wait for a store whose place depends on the
    // pivot search.
    const double* const top = rows[best];
    const double* const displaced = rows[0];
    const auto row = [&](int32_t i) { return i == best ? displaced : rows[i]; };
    const double pivot = top[0];
    const int32_t width = size - 1;
    if constexpr (kFixedSize > 0) {
        const PivotRowPairs<kFixedSize - 1> pivotRow(top + 1);
        for (int32_t i = 1; i < size; ++i)
            pivotRow.SubtractInto(rest + (i - 1) * width, row(i) + 1, row(i)[0] / pivot);
    } else {
        for (int32_t i = 1; i < size; ++i)
            SubtractScaledRowInto(rest + (i - 1) * width, row(i) + 1, top + 1, width,
                                  row(i)[0] / pivot);
    }
    return FirstStep{pivot, true, best != 0};
}

// Step k of up to kSideBySide blocks of `size`, one block after the other: the blocks share
// nothing, so the steps of the next block need not wait for the divisions of this one. With the
// size and the step known, every row update has a width the compiler knows.
template <int32_t kFixedSize, int32_t kStep>
void SideBySideStep(double* const* blocks, int32_t count, int32_t variableSize,
                    int32_t variableStep, double threshold, bool* oddSwaps, double* product,
                    bool* sure) {
    const int32_t size = kFixedSize > 0 ? kFixedSize : variableSize;
    const int32_t k = kFixedSize > 0 ? kStep : variableStep;
    for (int32_t l = 0; l < count; ++l) {
        double* const cells = blocks[l];
        const PivotChoice choice = ChoosePivot(cells, size, size, k);
        sure[l] = sure[l] && choice.magnitude > threshold;
        if (choice.row != k)
            ExchangeRowTails(cells, size, k, choice.row, k, size);
        oddSwaps[l] = oddSwaps[l] != (choice.row != k);
        // a block that is not sure goes on with a harmless pivot; its result is not read
        const double* const top = cells + k * size + k;
        const double pivot = sure[l] ? top[0] : 1.0;
        product[l] = product[l] * pivot;
        if constexpr (kFixedSize > 0) {
            const PivotRowPairs<kFixedSize - kStep - 1> pivotRow(top + 1);
            for (int32_t i = k + 1; i < size; ++i) {
                double* const row = cells + i * size + k;
                pivotRow.SubtractFrom(row + 1, row[0] / pivot);
            }
        } else {
            for (int32_t i = k + 1; i < size; ++i) {
                double* const row = cells + i * size + k;
                SubtractScaledRow(row + 1, top + 1, size - k - 1, row[0] / pivot);
            }
        }
    }
}

template <int32_t kFixedSize, int32_t... kSteps>
void SideBySideSteps(std::integer_sequence<int32_t, kSteps...>, double* const* blocks,
                     int32_t count, double threshold, bool* oddSwaps, double* product, bool* sure) {
    (SideBySideStep<kFixedSize, kSteps>(blocks, count, kFixedSize, kSteps, threshold, oddSwaps,
                                        product, sure),
     ...);
}

template <int32_t kFixedSize>
void EliminateSideBySideOf(double* const* blocks, int32_t count, int32_t variableSize,
                           double threshold, bool* oddSwaps, double* product, bool* sure) {
    if constexpr (kFixedSize > 0) {
        SideBySideSteps<kFixedSize>(std::make_integer_sequence<int32_t, kFixedSize>(), blocks,
                                    count, threshold, oddSwaps, product, sure);
    } else {
        for (int32_t k = 0; k < variableSize; ++k)
            SideBySideStep<0, 0>(blocks, count, variableSize, k, threshold, oddSwaps, product,
                                 sure);
    }
}

// Step k of EliminateBelow with any width and any number of rows.
void EliminateBelowAny(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k) {
    const double* const top = cells + k * stride;
    const double pivot = top[k];
    // the factors of a group of rows first, so that their divisions need not wait for each other
    double factors[kFactorGroup];
    for (int32_t first = k + 1; first < rows; first += kFactorGroup) {
        const int32_t last = std::min(rows, first + kFactorGroup);
        for (int32_t i = first; i < last; ++i)
            factors[i - first] = cells[i * stride + k] / pivot;
        for (int32_t i = first; i < last; ++i)
            SubtractScaledRow(cells + i * stride + k + 1, top + k + 1, cols - k - 1,
                              factors[i - first]);
    }
}

// Step k with the pivot in row `pivotRow`, by code compiled for the width of its row updates and
// the number of rows below the pivot, row after row (the rows share nothing, so the update of one
// need not wait for the division of the next), as if rows k and pivotRow had been exchanged
// first. The exchange is not done: the row below k that the pivot row leaves is updated from row
// k instead, and row k keeps what it held, so that no update waits for the stores of an exchange.
template <int32_t kWidth, int32_t kRowsBelow>
void ExchangeAndEliminateOf(double* cells, ptrdiff_t stride, int32_t, int32_t, int32_t k,
                            int32_t pivotRow) {
    const double* const first = cells + k * stride + k;
    const double* const top = cells + pivotRow * stride + k;
    const double pivot = top[0];
    const PivotRowPairs<kWidth> pivotRowPairs(top + 1);
    for (int32_t i = 1; i <= kRowsBelow; ++i) {
        double* const row = cells + (k + i) * stride + k;
        const double* const source = k + i == pivotRow ? first : row;
        pivotRowPairs.SubtractInto(row + 1, source + 1, source[0] / pivot);
    }
}

void ExchangeAndEliminateAny(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k,
                             int32_t pivotRow) {
    if (pivotRow != k)
        SwapRowTails(cells, stride, k, pivotRow, k, cols);
    EliminateBelowAny(cells, stride, rows, cols, k);
}

// The eliminations that share their steps have one row below the pivot fewer than the width of
// the updates (a matrix without a row), as many (a square one) or one more (without a column).
constexpr int32_t kRowsBelowSpread = 3;

template <typename Kernel, Kernel... kKernels>
constexpr std::array<Kernel, sizeof...(kKernels)> KernelTable() {
    return {kKernels...};
}

template <typename Rows, int32_t... kSizes>
constexpr auto PivotStepIntoTable(std::integer_sequence<int32_t, kSizes...>) {
    using Kernel = FirstStep (*)(Rows, int32_t, double, double*);
    return KernelTable<Kernel, &PivotStepIntoOf<kSizes, Rows>...>();
}

template <typename Rows>
FirstStep PivotStepIntoAny(Rows rows, int32_t size, double threshold, double* rest) {
    static constexpr auto kKernels =
        PivotStepIntoTable<Rows>(std::make_integer_sequence<int32_t, kFixedSizes>());
    const auto kernel = size < kFixedSizes ? kKernels[size] : &PivotStepIntoOf<0, Rows>;
    return kernel(rows, size, threshold, rest);
}

template <int32_t... kSizes>
constexpr auto SideBySideTable(std::integer_sequence<int32_t, kSizes...>) {
    using Kernel = void (*)(double* const*, int32_t, int32_t, double, bool*, double*, bool*);
    return KernelTable<Kernel, &EliminateSideBySideOf<kSizes>...>();
}

using EliminateBelowKernel = void (*)(double*, ptrdiff_t, int32_t, int32_t, int32_t, int32_t);

// Row w: the kernels of width w for w - 1, w and w + 1 rows below the pivot (none below 0).
template <int32_t kWidth> constexpr std::array<EliminateBelowKernel, kRowsBelowSpread> WidthRow() {
    return {kWidth > 0 ? &ExchangeAndEliminateOf<kWidth, std::max(kWidth - 1, 0)>
                       : &ExchangeAndEliminateAny,
            &ExchangeAndEliminateOf<kWidth, kWidth>, &ExchangeAndEliminateOf<kWidth, kWidth + 1>};
}

template <int32_t... kWidths>
constexpr auto EliminateBelowTable(std::integer_sequence<int32_t, kWidths...>) {
    return std::array<std::array<EliminateBelowKernel, kRowsBelowSpread>, sizeof...(kWidths)>{
        WidthRow<kWidths>()...};
}

// Step kStep of a block of kRows rows and kRows + 1 columns, as PivotStep does it.
template <int32_t kRows, int32_t kStep>
bool WideBlockStep(double* cells, ptrdiff_t stride, double threshold, bool& oddSwaps,
                   double& pivot) {
    const PivotChoice choice = ChoosePivot(cells, stride, kRows, kStep);
    if (!(choice.magnitude > threshold))
        return false;
    oddSwaps = oddSwaps != (choice.row != kStep);
    pivot = cells[choice.row * stride + kStep];
    ExchangeAndEliminateOf<kRows - kStep, kRows - kStep - 1>(cells, stride, kRows, kRows + 1, kStep,
                                                             choice.row);
    return true;
}

template <int32_t kRows, int32_t... kSteps>
int32_t WideBlockSteps(std::integer_sequence<int32_t, kSteps...>, double* cells, ptrdiff_t stride,
                       double threshold, bool& oddSwaps, AfterPivotStep afterStep, void* context) {
    int32_t done = 0;
    [[maybe_unused]] const auto step = [&](auto stepConstant) {
        constexpr int32_t kStep = decltype(stepConstant)::value;
        double pivot = 0.0;
        if (!WideBlockStep<kRows, kStep>(cells, stride, threshold, oddSwaps, pivot))
            return false;
        ++done;
        afterStep(context, kStep, pivot, oddSwaps);
        return true;
    };
    if constexpr (sizeof...(kSteps) > 0)
        (step(std::integral_constant<int32_t, kSteps>()) && ...);
    return done;
}

template <int32_t kRows>
int32_t EliminateWideBlockOf(double* cells, ptrdiff_t stride, int32_t, double threshold,
                             bool& oddSwaps, AfterPivotStep afterStep, void* context) {
    return WideBlockSteps<kRows>(std::make_integer_sequence<int32_t, kRows>(), cells, stride,
                                 threshold, oddSwaps, afterStep, context);
}

int32_t EliminateWideBlockAny(double* cells, ptrdiff_t stride, int32_t rows, double threshold,
                              bool& oddSwaps, AfterPivotStep afterStep, void* context) {
    for (int32_t u = 0; u < rows; ++u) {
        double pivot = 0.0;
        if (!PivotStep(cells, stride, rows, rows + 1, u, threshold, oddSwaps, pivot))
            return u;
        afterStep(context, u, pivot, oddSwaps);
    }
    return rows;
}

template <int32_t... kSizes>
constexpr auto WideBlockTable(std::integer_sequence<int32_t, kSizes...>) {
    using Kernel = int32_t (*)(double*, ptrdiff_t, int32_t, double, bool&, AfterPivotStep, void*);
    return KernelTable<Kernel, &EliminateWideBlockOf<kSizes>...>();
}

} // namespace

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

void EliminateBelow(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k) {
    ExchangeAndEliminateBelow(cells, stride, rows, cols, k, k);
}

void ExchangeAndEliminateBelow(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols,
                               int32_t k, int32_t pivotRow) {
    static constexpr auto kKernels =
        EliminateBelowTable(std::make_integer_sequence<int32_t, kFixedSizes>());
    const int32_t width = cols - k - 1;
    const int32_t spread = rows - k - 1 - width + 1;
    const bool fixed = width < kFixedSizes && spread >= 0 && spread < kRowsBelowSpread;
    const auto kernel = fixed ? kKernels[width][spread] : &ExchangeAndEliminateAny;
    kernel(cells, stride, rows, cols, k, pivotRow);
}

void SwapRowTails(double* cells, ptrdiff_t stride, int32_t a, int32_t b, int32_t from,
                  int32_t cols) {
    std::swap_ranges(cells + a * stride + from, cells + a * stride + cols,
                     cells + b * stride + from);
}

bool PivotStep(double* cells, ptrdiff_t stride, int32_t rows, int32_t cols, int32_t k,
               double threshold, bool& oddSwaps, double& pivot) {
    const PivotChoice choice = ChoosePivot(cells, stride, rows, k);
    if (!(choice.magnitude > threshold))
        return false;
    if (choice.row != k)
        SwapRowTails(cells, stride, k, choice.row, k, cols);
    oddSwaps = oddSwaps != (choice.row != k);
    pivot = cells[k * stride + k];
    EliminateBelow(cells, stride, rows, cols, k);
    return true;
}

FirstStep PivotStepInto(const double* const* rows, int32_t size, double threshold, double* rest) {
    return PivotStepIntoAny(rows, size, threshold, rest);
}

FirstStep PivotStepInto(StridedRows rows, int32_t size, double threshold, double* rest) {
    return PivotStepIntoAny(rows, size, threshold, rest);
}

void EliminateSideBySide(double* const* blocks, int32_t count, int32_t size, double threshold,
                         bool* oddSwaps, double* product, bool* sure) {
    static constexpr auto kKernels =
        SideBySideTable(std::make_integer_sequence<int32_t, kFixedSizes>());
    const auto kernel = size < kFixedSizes ? kKernels[size] : &EliminateSideBySideOf<0>;
    kernel(blocks, count, size, threshold, oddSwaps, product, sure);
}

int32_t EliminateWideBlock(double* cells, ptrdiff_t stride, int32_t rows, double threshold,
                           bool& oddSwaps, AfterPivotStep afterStep, void* context) {
    static constexpr auto kKernels =
        WideBlockTable(std::make_integer_sequence<int32_t, kFixedSizes>());
    const auto kernel = rows < kFixedSizes ? kKernels[rows] : &EliminateWideBlockAny;
    return kernel(cells, stride, rows, threshold, oddSwaps, afterStep, context);
}
