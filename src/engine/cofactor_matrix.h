#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CCalcValue;

// The signed determinant of the minor of source without row `row` and column `col`.
double MinorCofactor(const CCalcValue& source, int32_t row, int32_t col);

// The cofactors of a square matrix of finite numbers, n >= 2, each with exactly the operations
// and the result that CCalcValue::Determinant gives for its minor, and the determinant of the
// matrix itself, from one elimination of the whole matrix that the minors share.
//
// Row values after k elimination steps depend only on which rows were the pivots, in which order,
// not on where the rows stand; positions decide only ties of the pivot search and the sign of the
// row exchanges. So a minor whose removed row was not among the first j pivots of the whole
// matrix, and whose removed column is j or later, shares those j steps, as long as each of them
// had a clear pivot (no tie that its row order might break differently, no pivot within rounding
// of 0). From there:
//   - the minors without column j share the elimination of the whole matrix after j steps
//     without column j, until their removed row becomes its pivot; then each finishes alone;
//   - the minors without the pivot row of step t share the elimination of the matrix after t
//     steps without that row, and each finishes alone from its own column on.
// A minor finishing alone puts its rows in the order its own elimination would have them, so
// that ties and the sign of its exchanges come out as in its own determinant. A minor that meets
// a pivot the rounding test without bounds cannot pass (see PivotThreshold) takes the
// determinant of its own.
class CofactorMatrix {
public:
    // cells: the n x n matrix, row after row; source: the same matrix as a value.
    CofactorMatrix(const CCalcValue& source, std::span<const double> cells, int32_t n);
    CofactorMatrix(const CofactorMatrix&) = delete;
    CofactorMatrix& operator=(const CofactorMatrix&) = delete;

    // The determinant as CCalcValue::Determinant gives it, when every pivot of the elimination
    // passes the rounding test without bounds; nothing otherwise.
    std::optional<double> Determinant() const;

    // Cofactor (i, j) at i * n + j: the signed determinant of the minor without row i and
    // column j.
    std::vector<double> Cofactors();

private:
    struct Work;

    std::size_t StateOffset(int32_t k) const;
    const double* StateCells(int32_t k) const;
    const int32_t* StateRows(int32_t k) const;
    void SaveState(int32_t k);
    void Eliminate();
    void WithoutColumn(Work& work, int32_t j);
    void WithoutRow(Work& work, int32_t i, int32_t k);
    const uint8_t* StateMoves(int32_t k) const;
    bool MinorOrder(Work& work, int32_t i, int32_t k) const;
    bool MinorRows(Work& work, int32_t i, int32_t k, const double* block, std::ptrdiff_t stride,
                   const int32_t* rows, int32_t count) const;
    void FinishAlone(Work& work, int32_t i, int32_t j, int32_t k, const double* block,
                     std::ptrdiff_t stride, const int32_t* rows, int32_t count);
    void FinishRows(Work& work, int32_t i, int32_t j, int32_t k, bool odd);
    void FinishBucket(Work& work, int32_t size);
    void SetCofactor(int32_t i, int32_t j, bool odd, double product, bool sure);

    const CCalcValue& source_;
    int32_t n_;
    double minorThreshold_ = 0.0;
    double wholeThreshold_ = 0.0;
    // the store of everything below, in three blocks
    std::unique_ptr<double[]> numbers_;
    std::unique_ptr<int32_t[]> indexes_;
    std::unique_ptr<uint8_t[]> flags_;
    // the main elimination: its cells, the row of each position, the pivots and the products of
    // the first t of them, the swaps
    double* cells_ = nullptr;
    int32_t* rows_ = nullptr;
    double* pivots_ = nullptr;
    double* products_ = nullptr;
    bool oddSwaps_ = false;
    bool wholeSure_ = true;
    // main steps with a clear pivot for every minor that shares them
    int32_t sharedSteps_ = 0;
    // the trailing block after k steps and the rows at its positions, for every k shared
    double* stateCells_ = nullptr;
    int32_t* stateRows_ = nullptr;
    // how the order of the minor without each row differs from the matrix's, and the sign of the
    // exchanges: now and after k steps
    uint8_t* moves_ = nullptr;
    uint8_t* stateMoves_ = nullptr;
    uint8_t* stateOdd_ = nullptr;
    std::vector<double> cofactors_;
};
