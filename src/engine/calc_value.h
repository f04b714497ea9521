#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDoubleList;

// One row of a value: a growable array of doubles. Up to two elements (a number, a complex
// number) live inside the object; longer rows use one heap block, whose pointer takes the place of
// the inline elements. Enlarging fills with zeros.
class CValueRow {
public:
    CValueRow() = default;
    CValueRow(const CValueRow& other);
    CValueRow(CValueRow&& other) noexcept;
    CValueRow& operator=(const CValueRow& other);
    CValueRow& operator=(CValueRow&& other) noexcept;
    ~CValueRow() { FreeBlock(); }

    int32_t Size() const { return size_; }
    bool IsEmpty() const { return size_ == 0; }
    double At(int32_t index) const { return Data()[index]; }
    double& operator[](int32_t index) { return Data()[index]; }
    double operator[](int32_t index) const { return Data()[index]; }
    double* Data() { return OnHeap() ? heap_ : inline_; }
    const double* Data() const { return OnHeap() ? heap_ : inline_; }
    double* begin() { return Data(); }
    double* end() { return Data() + size_; }
    const double* begin() const { return Data(); }
    const double* end() const { return Data() + size_; }

    void Add(double x);
    // Sets the element count; new elements are 0.
    void SetSize(int32_t size);
    void Clear();

private:
    static constexpr int32_t kInlineCapacity = 2;
    // The elements are on the heap exactly when the room exceeds the inline room.
    bool OnHeap() const { return capacity_ > kInlineCapacity; }
    void Grow(int32_t needed);
    // Back to the empty inline row, the heap block freed.
    void FreeBlock();
    // Takes other's elements, leaving other the empty inline row; this row holds no block.
    void TakeFrom(CValueRow& other);

    union {
        double inline_[kInlineCapacity] = {0.0, 0.0};
        double* heap_;
    };
    int32_t size_ = 0;
    int32_t capacity_ = kInlineCapacity;
};

// Rows and common row length of a value: cols is 0 without rows and -1 when the rows differ in
// length.
struct ValueShape {
    int32_t rows = 0;
    int32_t cols = 0;
    bool operator==(const ValueShape&) const = default;
};

// A value of the formula language: rows of doubles plus a complex flag. A number is 1 x 1, a
// complex number 1 x 2 with the flag set, a point n x 1, a row vector 1 x n, a matrix r x c.
// The first row lives inside the object, so a number or complex number never allocates; the
// other rows live in one block that only values of several rows have.
//
// Operations that "set" replace the value (clearing it first); operations that "append" add
// their result to the rows already there (callers use them on an empty value).
class CCalcValue {
public:
    CCalcValue() = default;
    CCalcValue(const CCalcValue& other);
    CCalcValue(CCalcValue&& other) noexcept;
    CCalcValue& operator=(const CCalcValue& other);
    CCalcValue& operator=(CCalcValue&& other) noexcept;
    ~CCalcValue() = default;

    // --- shape and access
    void Clear();
    bool IsEmpty() const { return rowCount_ == 0; }
    int32_t RowCount() const { return rowCount_; }
    CValueRow& Row(int32_t index) {
        return index == 0 ? firstRow_ : (*moreRows_)[static_cast<std::size_t>(index - 1)];
    }
    const CValueRow& Row(int32_t index) const {
        return index == 0 ? firstRow_ : (*moreRows_)[static_cast<std::size_t>(index - 1)];
    }
    // One row holding one element; a complex number is not a single number.
    bool IsSingleNumber() const { return rowCount_ == 1 && firstRow_.Size() == 1; }
    ValueShape GetShape() const;
    // Callers guarantee the indices.
    double At(int32_t row, int32_t col) const { return Row(row)[col]; }
    double& At(int32_t row, int32_t col) { return Row(row)[col]; }

    // --- building
    // Appends an empty row and returns it. The reference lasts until the next row is appended.
    CValueRow& AppendRow();
    // Appends a row holding x; isComplex is unchanged.
    void AppendNumberRow(double x);
    void SetNumber(double x);
    // SetNumber, keeping the first row's room: a value that already holds one row is overwritten
    // in place.
    void StoreNumber(double x) {
        if (rowCount_ == 1 && firstRow_.Size() == 1) {
            firstRow_[0] = x;
            isComplex = false;
            return;
        }
        SetNumber(x);
    }
    // A zero (or not-a-number) imaginary part gives the plain number re.
    void SetComplex(double re, double im);
    void CopyFrom(const CCalcValue& source, bool negate = false);
    // One new row per source row, each element times factor.
    void AppendScaled(const CCalcValue& source, double factor);
    // Appends element col of every row to list, in row order.
    void ExtractColumn(int32_t col, CDoubleList& list) const;

    // --- arithmetic
    // For one row: the sum of squares of its elements; for one column: of the first element of
    // every row; otherwise 0.
    double SquaredLength() const;
    // Appends a + b (or a - b) element-wise; false when the shapes differ or are empty or ragged.
    // The caller sets isComplex.
    bool SetSumOrDifference(const CCalcValue& a, const CCalcValue& b, bool add);
    // Matrix product; a 1 x 1 operand scales the other. False on empty or ragged operands or
    // when the inner dimensions differ.
    bool SetProduct(const CCalcValue& a, const CCalcValue& b);
    // Every element divided by divisor. An exact 0 divisor sets divideByZero, leaves the value
    // empty and gives false.
    bool SetQuotient(const CCalcValue& source, double divisor, bool& divideByZero);

    // --- matrices
    // Gaussian elimination with partial pivoting, in place; true when the row swaps are odd.
    bool Eliminate();
    // May destroy the value's contents; the caller makes sure it is square (no rows give 1). The
    // product of the pivots, or exactly 0 when the rank is below full.
    double Determinant();
    // May destroy the value's contents. The number of pivots of the row echelon form, a pivot
    // that is no more than the rounding of a 0 counting as 0 (see calc_value_matrix.cpp).
    int32_t Rank();
    void TransposeSquare();
    // The source without the given row and column (zero-based), with the one-row and
    // one-column rules: a single row gives a row of ones one shorter, a column gives a column
    // of ones one shorter, a single number gives [1].
    void SetMinor(int32_t row, int32_t col, const CCalcValue& source);
    // Appends the adjugate (transposed cofactor matrix) of a square source.
    void SetAdjugate(const CCalcValue& source);
    // The inverse of a square source; false (value empty) when its rank is below full.
    bool SetInverse(const CCalcValue& source);

private:
    // Appends the rows of a finished result; the flag stays as it is.
    void AppendRows(CCalcValue&& result);

    CValueRow firstRow_;
    // the rows after the first, once there are any
    std::unique_ptr<std::vector<CValueRow>> moreRows_;
    int32_t rowCount_ = 0;

public:
    // After the rows, where it takes no room of its own.
    bool isComplex = false;
};
