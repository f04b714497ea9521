#include "engine/cofactor_matrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/calc_value.h"
#include "engine/pivot_elimination.h"

double MinorCofactor(const CCalcValue& source, int32_t row, int32_t col) {
    CCalcValue minor;
    minor.SetMinor(row, col, source);
    const double determinant = minor.Determinant();
    return (row + col) % 2 == 1 ? -determinant : determinant;
}

namespace {

// How the order of the rows of the minor without a row differs from the order of the matrix it
// shares steps with (see NoteExchange), one byte per row.
constexpr uint8_t kOneMoreExchange = 1;
constexpr uint8_t kOwnOrder = 2;
// in a shared elimination without a column: the minor without the row is done
constexpr uint8_t kFinished = 4;

// While the row a minor lacks never stands at the position of a step that exchanges it away,
// the minor's rows stand in the matrix's order, the row left out, and each exchange of the matrix
// is one of the minor; then a minor's pivot never waits at its step's position either. When the
// row stands there and the pivot comes from the next position, the matrix exchanges them and the
// minor, whose pivot is already in place, does not: the orders still agree, the signs no longer.
// From farther away the orders part, and the minor's order has to be followed on its own.
void NoteExchange(uint8_t* moves, int32_t displacedRow, int32_t step, int32_t pivotPosition) {
    if (pivotPosition == step + 1)
        moves[displacedRow] ^= kOneMoreExchange;
    else if (pivotPosition > step + 1)
        moves[displacedRow] |= kOwnOrder;
}

// The steps of a minor down to one or two rows, given as pointers to their elements in its first
// column (rows[r]), with exactly the operations of PivotStepInto and EliminateSideBySide: the
// pivots multiply `product`, an exchange flips `odd`; false when a pivot is not above
// `threshold`.
template <typename Rows> bool EliminateOneRow(Rows rows, double threshold, double& product) {
    const double pivot = rows[0][0];
    product = product * pivot;
    return std::fabs(pivot) > threshold;
}

template <typename Rows>
bool EliminateTwoRows(Rows rows, double threshold, bool& odd, double& product) {
    const double* const first = rows[0];
    const double* const second = rows[1];
    const bool exchange = std::fabs(second[0]) > std::fabs(first[0]);
    const double* const top = exchange ? second : first;
    const double* const other = exchange ? first : second;
    if (!(std::fabs(top[0]) > threshold))
        return false;
    odd = odd != exchange;
    const double factor = other[0] / top[0];
    const double last = other[1] - top[1] * factor;
    product = product * top[0] * last;
    return std::fabs(last) > threshold;
}

// The elements of the n x n matrix source into `cells`, row after row; the largest magnitude.
double CopyElements(const CCalcValue& source, int32_t n, double* cells) {
    double largest = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double* const row = source.Row(i).Data();
        double* const target = cells + static_cast<std::ptrdiff_t>(i) * n;
        for (int32_t j = 0; j < n; ++j) {
            const double magnitude = std::fabs(row[j]);
            target[j] = row[j];
            largest = magnitude > largest ? magnitude : largest;
        }
    }
    return largest;
}

} // namespace

CofactorMatrix::CofactorMatrix(const CCalcValue& source) : source_(source), n_(source.RowCount()) {
    Layout(store_);
    store_.Allocate();
    Layout(store_);
    const double largest = CopyElements(source, n_, cells_);
    products_[0] = 1.0;
    std::iota(rows_, rows_ + n_, 0);
    std::fill_n(moves_, n_, uint8_t{0});
    std::fill_n(ownWayFrom_, n_, n_);
    firstOwnWay_ = n_;
    minorThreshold_ = PivotThreshold(largest, n_ - 1);
    wholeThreshold_ = PivotThreshold(largest, n_);
    Eliminate();
}

bool CofactorMatrix::IsFiniteSquare(const CCalcValue& source) {
    const int32_t n = source.RowCount();
    if (source.GetShape() != ValueShape{n, n})
        return false;
    for (int32_t i = 0; i < n; ++i) {
        for (const double x : source.Row(i)) {
            if (!std::isfinite(x))
                return false;
        }
    }
    return true;
}

void CofactorMatrix::Layout(BlockStore& store) {
    const auto n = static_cast<std::size_t>(n_);
    // the rows below k steps, whole, for every k: n times the sum of n - k
    const std::size_t stateCells = n * n * (n + 1) / 2;
    cells_ = store.Take<double>(n * n);
    pivots_ = store.Take<double>(n);
    products_ = store.Take<double>(n + 1);
    stateCells_ = store.Take<double>(stateCells);
    cofactors_ = store.Take<double>(n * n);
    work_.shared = store.Take<double>(n * n);
    work_.pivots = store.Take<double>(n);
    work_.products = store.Take<double>(n + 1);
    work_.buckets = store.Take<Bucket>(n);
    for (std::size_t size = 1; size < n; ++size) {
        double* const cells = store.Take<double>(kSideBySide * size * size);
        if (work_.buckets != nullptr)
            for (std::size_t l = 0; l < kSideBySide; ++l)
                work_.buckets[size].blocks[l] = cells + l * size * size;
    }
    rows_ = store.Take<int32_t>(n);
    stateRows_ = store.Take<int32_t>(n * n);
    work_.sharedRows = store.Take<int32_t>(n);
    work_.order = store.Take<int32_t>(n);
    work_.where = store.Take<int32_t>(n);
    work_.pivotRows = store.Take<int32_t>(n);
    ownWayFrom_ = store.Take<int32_t>(n);
    work_.rowOf = store.Take<const double*>(n);
    work_.minorRows = store.Take<const double*>(n);
    moves_ = store.Take<uint8_t>(n);
    stateMoves_ = store.Take<uint8_t>(n * n);
    stateOdd_ = store.Take<uint8_t>(n);
    work_.moves = store.Take<uint8_t>(n);
}

// The eliminations of the minors run with k never falling and write their steps from k on, so
// of the first k steps only the last can differ from the main elimination's (work_.products[0]
// is set once, in Cofactors).
void CofactorMatrix::CopyShared(int32_t k) {
    if (k == 0)
        return;
    work_.pivotRows[k - 1] = rows_[k - 1];
    work_.pivots[k - 1] = pivots_[k - 1];
    work_.products[k] = products_[k];
}

std::optional<double> CofactorMatrix::Determinant() const {
    if (!wholeSure_)
        return std::nullopt;
    const double product = PivotProduct({pivots_, static_cast<std::size_t>(n_)});
    return oddSwaps_ ? -product : product;
}

// The rows after k steps follow those after 0 .. k - 1 steps.
std::size_t CofactorMatrix::StateOffset(int32_t k) const {
    const auto n = static_cast<std::size_t>(n_);
    const auto steps = static_cast<std::size_t>(k);
    // n times the sum of n - t for t < k
    return n * (steps * (2 * n + 1 - steps) / 2);
}

const double* CofactorMatrix::StateCells(int32_t k) const {
    return stateCells_ + StateOffset(k) + k;
}

const int32_t* CofactorMatrix::StateRows(int32_t k) const {
    return stateRows_ + static_cast<std::ptrdiff_t>(k) * n_;
}

void CofactorMatrix::SaveState(int32_t k) {
    const int32_t size = n_ - k;
    std::copy_n(cells_ + static_cast<std::ptrdiff_t>(k) * n_,
                static_cast<std::ptrdiff_t>(size) * n_, stateCells_ + StateOffset(k));
    std::copy_n(rows_ + k, size, stateRows_ + static_cast<std::ptrdiff_t>(k) * n_);
    std::copy_n(moves_, n_, stateMoves_ + static_cast<std::ptrdiff_t>(k) * n_);
    stateOdd_[k] = oddSwaps_;
}

const uint8_t* CofactorMatrix::StateMoves(int32_t k) const {
    return stateMoves_ + static_cast<std::ptrdiff_t>(k) * n_;
}

// The elimination of the whole matrix, as the determinant does it. A step is shared by the minors
// while its pivot is above the rounding threshold of the minors. A pivot tied with another row is
// the minors' pivot too where their rows stand in the matrix's order (see NoteExchange): the first
// of the tied rows there is the first in theirs. The other rows go their own way from that step.
void CofactorMatrix::Eliminate() {
    bool shared = true;
    for (int32_t k = 0; k < n_; ++k) {
        if (shared)
            SaveState(k);
        const PivotChoice choice = ChoosePivot(cells_, n_, n_, k);
        if (shared && (k == n_ - 1 || !(choice.magnitude > minorThreshold_))) {
            sharedSteps_ = k;
            shared = false;
        }
        if (shared && choice.tied) {
            for (int32_t r = k; r < n_; ++r) {
                const int32_t row = rows_[r];
                if (r != choice.row && (moves_[row] & kOwnOrder) != 0 && ownWayFrom_[row] == n_) {
                    ownWayFrom_[row] = k;
                    firstOwnWay_ = std::min(firstOwnWay_, k);
                }
            }
        }
        if (!(choice.magnitude > wholeThreshold_))
            wholeSure_ = false;
        if (!shared && !wholeSure_)
            return;
        if (choice.row != k) {
            NoteExchange(moves_, rows_[k], k, choice.row);
            std::swap(rows_[k], rows_[choice.row]);
            oddSwaps_ = !oddSwaps_;
        }
        pivots_[k] = cells_[static_cast<std::size_t>(choice.row) * n_ + k];
        products_[k + 1] = products_[k] * pivots_[k];
        ExchangeAndEliminateBelow(cells_, n_, n_, n_, k, choice.row);
    }
}

std::span<const double> CofactorMatrix::Cofactors() {
    work_.products[0] = 1.0;
    for (int32_t k = 0; k <= sharedSteps_; ++k) {
        WithoutColumn(k);
        if (k == n_ - 1)
            break;
        // the rows that go their own way from step k: all that remain when its pivot is not
        // clear, else those whose minors' order might break its tie otherwise
        if (k >= firstOwnWay_ || k == sharedSteps_) {
            const int32_t* const stateRows = StateRows(k);
            for (int32_t r = 0; r < n_ - k; ++r) {
                const int32_t row = stateRows[r];
                if (ownWayFrom_[row] == k || (k == sharedSteps_ && ownWayFrom_[row] > k))
                    WithoutRow(row, k);
            }
        }
        if (k == sharedSteps_)
            break;
        if (ownWayFrom_[rows_[k]] > k)
            WithoutRow(rows_[k], k);
    }
    for (int32_t size = 1; size < n_; ++size)
        FinishBucket(size);
    return {cofactors_, static_cast<std::size_t>(n_) * n_};
}

// The rows of the minor without row i in the order its elimination has them after the k pivot
// rows in work_.pivotRows, and the sign of its exchanges so far.
bool CofactorMatrix::MinorOrder(int32_t i, int32_t k) {
    for (int32_t r = 0, p = 0; r < n_; ++r) {
        if (r != i) {
            work_.order[p] = r;
            work_.where[r] = p++;
        }
    }
    work_.odd = false;
    for (int32_t s = 0; s < k; ++s) {
        const int32_t row = work_.pivotRows[s];
        // an exchange without a branch: with p == s it changes nothing
        const int32_t p = work_.where[row];
        const int32_t other = work_.order[s];
        work_.order[s] = row;
        work_.order[p] = other;
        work_.where[other] = p;
        work_.where[row] = s;
        work_.odd = work_.odd != (p != s);
    }
    return work_.odd;
}

// The minors without column j whose row is not among the first j pivots: the whole matrix after
// j steps without column j, eliminated while its pivot is clear; the minor without the pivot row
// of a step finishes alone from there, and so does every minor left when a pivot is not clear.
void CofactorMatrix::WithoutColumn(int32_t j) {
    const int32_t rows = n_ - j;
    const int32_t cols = rows - 1;
    const std::ptrdiff_t stride = n_;
    // the rows after j steps, whole; the shared elimination starts right of column j
    std::copy_n(StateCells(j) - j, rows * stride, work_.shared);
    double* const shared = work_.shared + j + 1;
    int32_t* const ids = work_.sharedRows;
    std::copy_n(StateRows(j), rows, ids);
    std::copy_n(StateMoves(j), n_, work_.moves);
    // the rows that went their own way before, and whose minor without column j is done
    if (firstOwnWay_ < j) {
        for (int32_t r = 0; r < rows; ++r) {
            if (ownWayFrom_[ids[r]] < j)
                work_.moves[ids[r]] |= kFinished;
        }
    }
    CopyShared(j);
    work_.sharedOdd = stateOdd_[j];
    const auto finish = [&](int32_t r, int32_t s) {
        const int32_t row = ids[r];
        if ((work_.moves[row] & kFinished) == 0) {
            FinishAlone(row, j, j + s, shared + s * stride + s, stride, ids + s, rows - s, r - s);
            work_.moves[row] |= kFinished;
        }
    };
    for (int32_t s = 0; s < rows; ++s) {
        if (s == rows - 1) {
            finish(s, s);
            return;
        }
        const PivotChoice choice = ChoosePivot(shared, stride, rows, s);
        if (!(choice.magnitude > minorThreshold_)) {
            for (int32_t r = s; r < rows; ++r)
                finish(r, s);
            return;
        }
        finish(choice.row, s);
        if (choice.tied) {
            // the minors whose order might break the tie otherwise finish from here
            for (int32_t r = s; r < rows; ++r) {
                if ((work_.moves[ids[r]] & kOwnOrder) != 0)
                    finish(r, s);
            }
        }
        if (choice.row != s) {
            NoteExchange(work_.moves, ids[s], s, choice.row);
            std::swap(ids[s], ids[choice.row]);
            work_.sharedOdd = !work_.sharedOdd;
        }
        work_.pivotRows[j + s] = ids[s];
        work_.SetPivot(j + s, shared[choice.row * stride + s]);
        ExchangeAndEliminateBelow(shared, stride, rows, cols, s, choice.row);
    }
}

// The minors without row i, from the whole matrix after its first k steps: that matrix without
// row i, in the minor's own row order, eliminated step by step; the minor without column j copies
// the trailing block at step j - k and finishes alone.
void CofactorMatrix::WithoutRow(int32_t i, int32_t k) {
    const int32_t rows = n_ - 1 - k;
    const int32_t cols = n_ - k;
    CopyShared(k);
    work_.sharedOdd = stateOdd_[k];
    // the minor without row i reads only its own byte
    work_.moves[i] = StateMoves(k)[i];
    const std::ptrdiff_t stride = n_;
    const int32_t* const stateRows = StateRows(k);
    const int32_t position =
        static_cast<int32_t>(std::find(stateRows, stateRows + cols, i) - stateRows);
    bool odd = MinorRows(i, k, StateCells(k), stride, stateRows, cols, position);
    // the minor's rows with the stride of the matrix, each run of rows that lie one after the
    // other in the matrix copied at once
    double* const shared = work_.shared;
    for (int32_t t = 0; t < rows;) {
        int32_t end = t + 1;
        while (end < rows && work_.minorRows[end] == work_.minorRows[end - 1] + stride)
            ++end;
        std::copy_n(work_.minorRows[t], (end - t - 1) * stride + cols, shared + t * stride);
        t = end;
    }
    // after step u: the minor without column k + u + 1 finishes from the rows below
    struct Steps {
        CofactorMatrix& self;
        int32_t i;
        int32_t k;
        int32_t rows;
        double* shared;
        std::ptrdiff_t stride;
    } steps{*this, i, k, rows, shared, stride};
    const auto afterStep = [](void* context, int32_t u, double pivot, bool stepOdd) {
        const Steps& at = *static_cast<const Steps*>(context);
        const int32_t next = u + 1;
        at.self.work_.SetPivot(at.k + u, pivot);
        at.self.FinishRows(at.i, at.k + next, at.k + next, stepOdd,
                           StridedRows{at.shared + next * at.stride + next + 1, at.stride});
    };
    const int32_t done =
        EliminateWideBlock(shared, stride, rows, minorThreshold_, odd, afterStep, &steps);
    for (int32_t j = k + done + 1; j < n_; ++j)
        cofactors_[static_cast<std::size_t>(i) * n_ + j] = MinorCofactor(source_, i, j);
}

// The sign of the exchanges of the minor without row i where its rows stand in the shared
// matrix's order.
bool CofactorMatrix::SharedOrderOdd(int32_t i) const {
    return work_.sharedOdd != ((work_.moves[i] & kOneMoreExchange) != 0);
}

// The minor (i, j) after the k pivots in work_.pivotRows: its remaining rows, which are among the
// `count` rows `rows` of `block` (at the first column the minor has left), in its own order.
void CofactorMatrix::FinishAlone(int32_t i, int32_t j, int32_t k, const double* block,
                                 std::ptrdiff_t stride, const int32_t* rows, int32_t count,
                                 int32_t position) {
    if (position == 0 && (work_.moves[i] & kOwnOrder) == 0) {
        // the rows below row i, in the block's order
        FinishRows(i, j, k, SharedOrderOdd(i), StridedRows{block + stride, stride});
        return;
    }
    const bool odd = MinorRows(i, k, block, stride, rows, count, position);
    FinishRows(i, j, k, odd, static_cast<const double* const*>(work_.minorRows));
}

// The remaining rows of the minor without row i after k steps, in its own order, into
// work_.minorRows, from the `count` rows `rows` of `block` that the shared matrix has in its order
// (work_.moves and work_.sharedOdd), row i at `position` among them; the sign of the minor's
// exchanges.
bool CofactorMatrix::MinorRows(int32_t i, int32_t k, const double* block, std::ptrdiff_t stride,
                               const int32_t* rows, int32_t count, int32_t position) {
    if ((work_.moves[i] & kOwnOrder) == 0) {
        // the rows above row i, then those below it
        const double** target = work_.minorRows;
        const double* row = block;
        for (const double* const end = block + position * stride; row != end; row += stride)
            *target++ = row;
        row += stride;
        for (const double* const end = block + count * stride; row != end; row += stride)
            *target++ = row;
        return SharedOrderOdd(i);
    }
    const bool odd = MinorOrder(i, k);
    for (int32_t r = 0; r < count; ++r)
        work_.rowOf[rows[r]] = block + r * stride;
    for (int32_t t = 0; t < n_ - 1 - k; ++t)
        work_.minorRows[t] = work_.rowOf[work_.order[k + t]];
    return odd;
}

// The minor (i, j) with k pivots in work_.pivots and the rest of its rows in `rows`: one or two
// rows finish at once; more take their first own step, and the rest waits in the bucket of its
// size to be finished side by side.
template <typename Rows>
void CofactorMatrix::FinishRows(int32_t i, int32_t j, int32_t k, bool odd, Rows rows) {
    const int32_t size = n_ - 1 - k;
    double product = work_.products[k];
    if (size <= 2) {
        const bool sure = size == 0   ? true
                          : size == 1 ? EliminateOneRow(rows, minorThreshold_, product)
                                      : EliminateTwoRows(rows, minorThreshold_, odd, product);
        SetCofactor(i, j, odd, product, sure);
        return;
    }
    const int32_t rest = size - 1;
    Bucket& bucket = work_.buckets[rest];
    double* const block = bucket.blocks[bucket.count];
    const FirstStep step = PivotStepInto(rows, size, minorThreshold_, block);
    product = product * step.pivot;
    odd = odd != step.exchanged;
    if (!step.sure) {
        SetCofactor(i, j, odd, product, false);
        return;
    }
    if (rest == 2) {
        // the block of two rows the first own step left, row after row
        const bool lastSure =
            EliminateTwoRows(StridedRows{block, 2}, minorThreshold_, odd, product);
        SetCofactor(i, j, odd, product, lastSure);
        return;
    }
    const int32_t l = bucket.count++;
    bucket.i[l] = i;
    bucket.j[l] = j;
    bucket.odd[l] = odd;
    bucket.product[l] = product;
    bucket.sure[l] = true;
    if (bucket.count == kSideBySide)
        FinishBucket(rest);
}

// The minors waiting in the bucket of blocks of `size`, finished side by side.
void CofactorMatrix::FinishBucket(int32_t size) {
    Bucket& bucket = work_.buckets[size];
    EliminateSideBySide(bucket.blocks, bucket.count, size, minorThreshold_, bucket.odd,
                        bucket.product, bucket.sure);
    for (int32_t l = 0; l < bucket.count; ++l)
        SetCofactor(bucket.i[l], bucket.j[l], bucket.odd[l], bucket.product[l], bucket.sure[l]);
    bucket.count = 0;
}

// Cofactor (i, j) from the product of its minor's pivots in their order; from the minor's own
// determinant when a pivot needed the exact rounding test, or when the product left the range of
// numbers on the way (the determinant then takes mantissas and exponents apart).
void CofactorMatrix::SetCofactor(int32_t i, int32_t j, bool odd, double product, bool sure) {
    double& cofactor = cofactors_[static_cast<std::size_t>(i) * n_ + j];
    const double magnitude = std::fabs(product);
    if (!sure || !(magnitude > 0.0 && magnitude < HUGE_VAL)) {
        cofactor = MinorCofactor(source_, i, j);
        return;
    }
    // the sign of the exchanges and the sign of the position together
    const bool negative = odd != (((i + j) & 1) != 0);
    cofactor = negative ? -product : product;
}
