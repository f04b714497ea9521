// The matrix operations of CCalcValue: elimination and what is built on it. Every comparison
// with 0 is exact, without tolerance.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/calc_value.h"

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
    const bool oddSwaps = Eliminate();
    double product = 1.0;
    for (int32_t i = 0; i < rowCount_; ++i)
        product = product * (i < Row(i).Size() ? At(i, i) : 0.0);
    return oddSwaps ? -product : product;
}

int32_t CCalcValue::Rank() {
    if (rowCount_ == 0)
        return 0;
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
    if (n == 1) {
        result.AppendNumberRow(1.0);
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
    CCalcValue result;
    result.SetAdjugate(source);
    const int32_t n = source.rowCount_;
    for (int32_t i = 0; i < n && i < result.rowCount_; ++i) {
        CValueRow& row = result.Row(i);
        for (int32_t j = 0; j < n && j < row.Size(); ++j)
            row[j] = row[j] / determinant;
    }
    *this = std::move(result);
    return true;
}
