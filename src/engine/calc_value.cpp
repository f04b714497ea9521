/*
 * Holds a calculated value as rows of doubles and does the matrix arithmetic on it. Short rows
 * live inside the row object and longer ones in a heap block; a value keeps its first row as a
 * member and puts the others in a vector created on demand, so a plain number needs neither. Sums,
 * products and scalings are built in a temporary and then handed over, so the target may also be
 * an operand. Sums and scalings append to the rows already there, while products and quotients
 * replace them.
 */
#include "engine/calc_value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/double_list.h"

// ---------------------------------------------------------------------------------------------
// CValueRow

CValueRow::CValueRow(const CValueRow& other) {
    *this = other;
}

CValueRow::CValueRow(CValueRow&& other) noexcept {
    TakeFrom(other);
}

CValueRow& CValueRow::operator=(const CValueRow& other) {
    if (this == &other)
        return *this;
    // Emptying the row first keeps Grow from copying old elements that are about to be
    // overwritten.
    size_ = 0;
    if (other.size_ > capacity_)
        Grow(other.size_);
    std::memcpy(Data(), other.Data(), sizeof(double) * static_cast<std::size_t>(other.size_));
    size_ = other.size_;
    return *this;
}

CValueRow& CValueRow::operator=(CValueRow&& other) noexcept {
    if (this == &other)
        return *this;
    FreeBlock();
    TakeFrom(other);
    return *this;
}

// Takes over the other row's block, or copies its inline elements, and leaves it an empty inline
// row. The receiver must not own a block at this point, since its pointer is overwritten without
// being freed; move assignment therefore calls FreeBlock first.
void CValueRow::TakeFrom(CValueRow& other) {
    if (other.OnHeap()) {
        heap_ = other.heap_;
    } else {
        inline_[0] = other.inline_[0];
        inline_[1] = other.inline_[1];
    }
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.inline_[0] = 0.0;
    other.inline_[1] = 0.0;
    other.size_ = 0;
    other.capacity_ = kInlineCapacity;
}

void CValueRow::FreeBlock() {
    if (!OnHeap())
        return;
    delete[] heap_;
    inline_[0] = 0.0;
    inline_[1] = 0.0;
    capacity_ = kInlineCapacity;
}

// Long rows double their room, so appending element by element stays linear.
void CValueRow::Grow(int32_t needed) {
    // Computed in 64 bits because doubling a large capacity would overflow int32_t. A capacity of
    // 8 with 9 needed becomes 16; with 40 needed it becomes 40.
    int64_t doubled = int64_t{capacity_} * 2;
    int32_t capacity =
        static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(needed, doubled), INT32_MAX));
    auto* block = new double[static_cast<std::size_t>(capacity)]();
    std::memcpy(block, Data(), sizeof(double) * static_cast<std::size_t>(size_));
    // The old elements must be copied before this call, which deletes the block and zeroes the
    // inline ones.
    FreeBlock();
    heap_ = block;
    capacity_ = capacity;
}

void CValueRow::Add(double x) {
    if (size_ == capacity_)
        Grow(size_ + 1);
    Data()[size_++] = x;
}

void CValueRow::SetSize(int32_t size) {
    size = std::max(size, 0);
    if (size > capacity_)
        Grow(size);
    // Growing from 2 to 5 elements zeroes indices 2 to 4, which could hold leftovers from an
    // earlier, longer use. When shrinking the range is empty, and the capacity is kept.
    std::fill(Data() + std::min(size_, size), Data() + size, 0.0);
    size_ = size;
}

// Unlike SetSize(0), this also gives the heap block back.
void CValueRow::Clear() {
    FreeBlock();
    size_ = 0;
}

// ---------------------------------------------------------------------------------------------
// CCalcValue: shape, access and building

CCalcValue::CCalcValue(const CCalcValue& other) {
    CopyFrom(other);
}

CCalcValue::CCalcValue(CCalcValue&& other) noexcept
    : firstRow_(std::move(other.firstRow_)), moreRows_(std::move(other.moreRows_)),
      rowCount_(other.rowCount_), isComplex(other.isComplex) {
    // Moving the members leaves the source's row count and complex flag as they were; clearing
    // makes it a consistent empty value.
    other.Clear();
}

CCalcValue& CCalcValue::operator=(const CCalcValue& other) {
    CopyFrom(other);
    return *this;
}

CCalcValue& CCalcValue::operator=(CCalcValue&& other) noexcept {
    if (this == &other)
        return *this;
    isComplex = other.isComplex;
    firstRow_ = std::move(other.firstRow_);
    moreRows_ = std::move(other.moreRows_);
    rowCount_ = other.rowCount_;
    other.Clear();
    return *this;
}

void CCalcValue::Clear() {
    firstRow_.Clear();
    if (moreRows_)
        moreRows_->clear();
    rowCount_ = 0;
    isComplex = false;
}

// Rows of unequal length give -1 columns, so a caller testing for cols < 1 turns away ragged and
// empty values alike. Row i sits at index i - 1 of the vector, because the first row is stored
// apart.
ValueShape CCalcValue::GetShape() const {
    if (rowCount_ == 0)
        return {0, 0};
    int32_t cols = firstRow_.Size();
    for (int32_t i = 1; i < rowCount_; ++i) {
        if ((*moreRows_)[static_cast<std::size_t>(i - 1)].Size() != cols)
            return {rowCount_, -1};
    }
    return {rowCount_, cols};
}

// The reference may dangle after the next append, since the vector can move its rows when it
// grows; finish filling a row before adding another.
CValueRow& CCalcValue::AppendRow() {
    ++rowCount_;
    if (rowCount_ == 1) {
        firstRow_.Clear();
        return firstRow_;
    }
    if (!moreRows_)
        moreRows_ = std::make_unique<std::vector<CValueRow>>();
    return moreRows_->emplace_back();
}

void CCalcValue::AppendRows(CCalcValue&& result) {
    if (rowCount_ == 0) {
        // The whole result is moved in when there are no rows yet, but the target's own complex
        // flag survives, just as it does when rows are appended below.
        bool complex = isComplex;
        *this = std::move(result);
        isComplex = complex;
        return;
    }
    for (int32_t i = 0; i < result.rowCount_; ++i)
        AppendRow() = std::move(result.Row(i));
    result.Clear();
}

void CCalcValue::AppendNumberRow(double x) {
    AppendRow().Add(x);
}

void CCalcValue::SetNumber(double x) {
    Clear();
    AppendNumberRow(x);
}

void CCalcValue::SetComplex(double re, double im) {
    Clear();
    CValueRow& row = AppendRow();
    row.Add(re);
    // A zero or NaN imaginary part leaves an ordinary real number of one element with the flag
    // clear. Otherwise the row holds the real part and then the imaginary part.
    if (im == 0.0 || std::isnan(im))
        return;
    row.Add(im);
    isComplex = true;
}

void CCalcValue::CopyFrom(const CCalcValue& source, bool negate) {
    // Clearing would destroy the operand when a value is copied onto itself, so that case skips to
    // the negation, which works in place.
    if (&source != this) {
        Clear();
        for (int32_t i = 0; i < source.rowCount_; ++i)
            AppendRow() = source.Row(i);
        isComplex = source.isComplex;
    }
    if (!negate)
        return;
    for (int32_t i = 0; i < rowCount_; ++i) {
        for (double& x : Row(i))
            x = -x;
    }
}

void CCalcValue::AppendScaled(const CCalcValue& source, double factor) {
    // Appending directly would lengthen the source during the loop if it were this same value.
    CCalcValue result;
    for (int32_t i = 0; i < source.rowCount_; ++i) {
        CValueRow& row = result.AppendRow();
        for (double x : source.Row(i))
            row.Add(x * factor);
    }
    AppendRows(std::move(result));
}

void CCalcValue::ExtractColumn(int32_t col, CDoubleList& list) const {
    for (int32_t i = 0; i < rowCount_; ++i) {
        const CValueRow& row = Row(i);
        // A row too short for the column contributes 0.0, so the list gains exactly one element
        // per row.
        list.Add(col >= 0 && col < row.Size() ? row[col] : 0.0);
    }
}

// ---------------------------------------------------------------------------------------------
// CCalcValue: arithmetic

double CCalcValue::SquaredLength() const {
    // Defined for a single row or a single column: the row 3, 4 gives 25. Any other shape,
    // including an empty or ragged value, gives 0.
    ValueShape shape = GetShape();
    double sum = 0.0;
    if (shape.rows == 1) {
        for (double x : firstRow_)
            sum = sum + x * x;
    } else if (shape.cols == 1) {
        for (int32_t i = 0; i < rowCount_; ++i)
            sum = sum + At(i, 0) * At(i, 0);
    }
    return sum;
}

bool CCalcValue::SetSumOrDifference(const CCalcValue& a, const CCalcValue& b, bool add) {
    ValueShape shapeA = a.GetShape();
    ValueShape shapeB = b.GetShape();
    // Operands without a regular, non-empty shape or with different shapes fail here, before the
    // target is changed.
    if (shapeA.rows < 1 || shapeA.cols < 1 || shapeA != shapeB)
        return false;
    CCalcValue result;
    for (int32_t i = 0; i < shapeA.rows; ++i) {
        CValueRow& row = result.AppendRow();
        for (int32_t j = 0; j < shapeA.cols; ++j)
            row.Add(add ? a.At(i, j) + b.At(i, j) : a.At(i, j) - b.At(i, j));
    }
    AppendRows(std::move(result));
    return true;
}

bool CCalcValue::SetProduct(const CCalcValue& a, const CCalcValue& b) {
    ValueShape shapeA = a.GetShape();
    ValueShape shapeB = b.GetShape();
    if (shapeA.rows < 1 || shapeA.cols < 1 || shapeB.rows < 1 || shapeB.cols < 1)
        return false;
    CCalcValue result;
    // A one by one operand scales the other, and this is tested before the inner dimensions, which
    // need not match then.
    if (shapeA.rows == 1 && shapeA.cols == 1) {
        result.AppendScaled(b, a.At(0, 0));
    } else if (shapeB.rows == 1 && shapeB.cols == 1) {
        result.AppendScaled(a, b.At(0, 0));
    } else if (shapeA.cols != shapeB.rows) {
        // Here a failed product empties the target, whereas the check for empty or ragged operands
        // above leaves it as it was.
        Clear();
        return false;
    } else {
        // The rows are created up front because the sums are produced column by column, each pass
        // adding one element to every row. A 2 by 3 times a 3 by 4 value gives 2 rows of 4.
        for (int32_t i = 0; i < shapeA.rows; ++i)
            result.AppendRow();
        CDoubleList column;
        for (int32_t j = 0; j < shapeB.cols; ++j) {
            column.Clear();
            // The column is copied out once and then used for every row of the left operand.
            b.ExtractColumn(j, column);
            for (int32_t i = 0; i < shapeA.rows; ++i) {
                double sum = 0.0;
                for (int32_t k = 0; k < shapeA.cols; ++k)
                    sum = sum + a.At(i, k) * column[k];
                result.Row(i).Add(sum);
            }
        }
    }
    *this = std::move(result);
    return true;
}

bool CCalcValue::SetQuotient(const CCalcValue& source, double divisor, bool& divideByZero) {
    // The flag is written on every call, and a negative zero counts as zero too. The source may be
    // this value itself, as CopyFrom leaves it intact then.
    divideByZero = divisor == 0.0;
    if (divideByZero) {
        Clear();
        return false;
    }
    CopyFrom(source);
    for (int32_t i = 0; i < rowCount_; ++i) {
        for (double& x : Row(i))
            x = x / divisor;
    }
    return true;
}
