#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/block_store.h"
#include "engine/pivot_elimination.h"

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
// had a pivot above rounding and, where the pivot was tied with another row, the minor's rows
// stood in the matrix's order (it then breaks the tie the same way). From there:
//   - the minors without column j share the elimination of the whole matrix after j steps
//     without column j, until their removed row becomes its pivot; then each finishes alone;
//   - the minors without the pivot row of step t share the elimination of the matrix after t
//     steps without that row, and each finishes alone from its own column on.
// A minor finishing alone puts its rows in the order its own elimination would have them, so
// that ties and the sign of its exchanges come out as in its own determinant; so does a minor
// that cannot share a tied step. Minors of the same size finish side by side. A minor that meets
// a pivot the rounding test without bounds cannot pass (see PivotThreshold) takes the
// determinant of its own.
class CofactorMatrix {
public:
    // source: a square matrix of finite numbers, n >= 2 (see IsFiniteSquare).
    explicit CofactorMatrix(const CCalcValue& source);
    CofactorMatrix(const CofactorMatrix&) = delete;
    CofactorMatrix& operator=(const CofactorMatrix&) = delete;

    // True for a square matrix of finite numbers.
    static bool IsFiniteSquare(const CCalcValue& source);

    // The determinant as CCalcValue::Determinant gives it, when every pivot of the elimination
    // passes the rounding test without bounds; nothing otherwise.
    std::optional<double> Determinant() const;

    // Cofactor (i, j) at i * n + j: the signed determinant of the minor without row i and
    // column j. Valid while this object lives.
    std::span<const double> Cofactors();

private:
    // Minors waiting to finish side by side, their blocks of one size: for each, its block, the
    // row and column it lacks, the sign of its exchanges and the product of its pivots so far,
    // and whether they all passed the rounding test without bounds.
    struct Bucket {
        double* blocks[kSideBySide];
        int32_t i[kSideBySide];
        int32_t j[kSideBySide];
        bool odd[kSideBySide];
        double product[kSideBySide];
        bool sure[kSideBySide];
        int32_t count = 0;
    };

    // The working store of Cofactors.
    struct Work {
        // a shared elimination: the whole matrix without a column or without a row
        double* shared = nullptr;
        int32_t* sharedRows = nullptr;
        // how the minors' orders differ from the shared matrix's (see NoteExchange), its sign
        uint8_t* moves = nullptr;
        bool sharedOdd = false;
        // a minor's rows in its own order, the position of each row there, the sign so far
        int32_t* order = nullptr;
        int32_t* where = nullptr;
        bool odd = false;
        // the row of each row of the matrix in the block a minor starts from; the minor's rows
        const double** rowOf = nullptr;
        const double** minorRows = nullptr;
        // the pivot rows and pivots of the steps the minors share; the products of the first t
        int32_t* pivotRows = nullptr;
        double* pivots = nullptr;
        double* products = nullptr;
        // by the size of the block left after a minor's first own step
        Bucket* buckets = nullptr;

        void SetPivot(int32_t t, double pivot) {
            pivots[t] = pivot;
            products[t + 1] = products[t] * pivot;
        }
    };

    void Layout(BlockStore& store);
    void CopyShared(int32_t k);
    std::size_t StateOffset(int32_t k) const;
    const double* StateCells(int32_t k) const;
    const int32_t* StateRows(int32_t k) const;
    const uint8_t* StateMoves(int32_t k) const;
    void SaveState(int32_t k);
    void Eliminate();
    void WithoutColumn(int32_t j);
    void WithoutRow(int32_t i, int32_t k);
    bool MinorOrder(int32_t i, int32_t k);
    bool SharedOrderOdd(int32_t i) const;
    bool MinorRows(int32_t i, int32_t k, const double* block, std::ptrdiff_t stride,
                   const int32_t* rows, int32_t count, int32_t position);
    void FinishAlone(int32_t i, int32_t j, int32_t k, const double* block, std::ptrdiff_t stride,
                     const int32_t* rows, int32_t count, int32_t position);
    template <typename Rows> void FinishRows(int32_t i, int32_t j, int32_t k, bool odd, Rows rows);
    void FinishBucket(int32_t size);
    void SetCofactor(int32_t i, int32_t j, bool odd, double product, bool sure);

    const CCalcValue& source_;
    int32_t n_;
    double minorThreshold_ = 0.0;
    double wholeThreshold_ = 0.0;
    // everything below lives in one block
    BlockStore store_;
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
    // the rows below the first k steps, whole, and the rows at their positions, for every k
    // shared
    double* stateCells_ = nullptr;
    int32_t* stateRows_ = nullptr;
    // how the order of the minor without each row differs from the matrix's, and the sign of the
    // exchanges: now and after k steps
    uint8_t* moves_ = nullptr;
    uint8_t* stateMoves_ = nullptr;
    uint8_t* stateOdd_ = nullptr;
    // the step from which the minors without each row go their own way (n: never), the first
    // such step of any row
    int32_t* ownWayFrom_ = nullptr;
    int32_t firstOwnWay_ = 0;
    double* cofactors_ = nullptr;
    Work work_;
};
