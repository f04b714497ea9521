/*
 * Checks the arithmetic of CCalcValue, which holds rows of numbers and serves as plain number,
 * complex number, vector or matrix, mostly through tables of small cases. Make() turns nested
 * vectors into a value and RowsOf() turns a result back, so whole results are compared at once and
 * without a tolerance. The replaced global operator new counts allocations for the test on short
 * values. Several targets start out filled, which shows whether an operation keeps, clears or
 * replaces old content. The last test covers CDoubleList.
 */
#include "engine/calc_value.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <vector>

#include "engine/double_list.h"

// Counts heap allocations made by this thread, so that a test can show that a number is built
// without one. Every allocation of the test program passes through here. The compiler cannot
// see that these operators pair malloc with free, hence the pragma.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Only goes up, as the delete operators leave it alone, so a test compares it with a value read
// beforehand.
thread_local long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // requested.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using Rows = std::vector<std::vector<double>>;

CCalcValue Make(const Rows& rows) {
    CCalcValue value;
    for (const auto& row : rows) {
        CValueRow& target = value.AppendRow();
        for (double x : row)
            target.Add(x);
    }
    return value;
}

Rows RowsOf(const CCalcValue& value) {
    Rows rows;
    for (int32_t i = 0; i < value.RowCount(); ++i)
        rows.emplace_back(value.Row(i).begin(), value.Row(i).end());
    return rows;
}

TEST(CalcValue, NumbersAndComplexNumbersDoNotAllocate) {
    long before = g_allocations;
    CCalcValue a;
    a.SetNumber(2);
    CCalcValue b(a);
    CCalcValue c;
    c.SetComplex(3, 4);
    CCalcValue d;
    d.CopyFrom(c, true);
    CCalcValue sum;
    sum.SetSumOrDifference(a, b, true);
    CCalcValue product;
    product.SetProduct(a, b);
    bool divideByZero = false;
    CCalcValue quotient;
    quotient.SetQuotient(product, 4, divideByZero);
    CCalcValue moved(std::move(quotient));
    // Checked before RowsOf() runs, since its vectors allocate. The value moved along is 2 * 2 =
    // 4, then 4 / 4 = 1.
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(moved.At(0, 0), 1);
    EXPECT_EQ(RowsOf(d), (Rows{{-3, -4}}));

    // The counter does see the allocations of longer values.
    CCalcValue row = Make({{1, 2, 3}});
    EXPECT_GT(g_allocations, before);
}

TEST(CalcValue, ComplexWithZeroImaginaryPartIsANumber) {
    struct Case {
        double re, im;
        Rows rows;
        bool complex;
    };
    // A NaN imaginary part is dropped like a zero. A check such as im != 0 is true for NaN and
    // would make the value complex.
    const Case cases[] = {
        {3, 0, {{3}}, false},
        {3, -0.0, {{3}}, false},
        {3, std::numeric_limits<double>::quiet_NaN(), {{3}}, false},
        {3, 4, {{3, 4}}, true},
    };
    for (const Case& c : cases) {
        CCalcValue value;
        value.SetComplex(c.re, c.im);
        EXPECT_EQ(RowsOf(value), c.rows) << c.im;
        EXPECT_EQ(value.isComplex, c.complex) << c.im;
        EXPECT_EQ(value.IsSingleNumber(), !c.complex);
    }
}

TEST(CalcValue, ShapeAndSingleNumber) {
    EXPECT_EQ(CCalcValue().GetShape(), (ValueShape{0, 0}));
    EXPECT_FALSE(CCalcValue().IsSingleNumber());
    // A column count of -1 marks rows of unequal length.
    EXPECT_EQ(Make({{1, 2}, {3, 4, 5}}).GetShape(), (ValueShape{2, -1}));
    EXPECT_EQ(Make({{1}, {2}, {3}}).GetShape(), (ValueShape{3, 1}));
    EXPECT_EQ(Make({{1, 2, 3}}).GetShape(), (ValueShape{1, 3}));
    EXPECT_TRUE(Make({{7}}).IsSingleNumber());
}

TEST(CalcValue, SetNumberReplacesAndClearsTheComplexFlag) {
    CCalcValue value;
    value.SetComplex(1, 2);
    value.SetNumber(5);
    EXPECT_EQ(RowsOf(value), (Rows{{5}}));
    EXPECT_FALSE(value.isComplex);
    value.AppendNumberRow(6);
    EXPECT_EQ(RowsOf(value), (Rows{{5}, {6}}));
}

TEST(CalcValue, CopyNegatesAndKeepsTheFlag) {
    CCalcValue source;
    source.SetComplex(1, -2);
    // The longer old rows would show if the copy left any of them behind.
    CCalcValue target = Make({{9, 9, 9}, {9}});
    target.CopyFrom(source, true);
    EXPECT_EQ(RowsOf(target), (Rows{{-1, 2}}));
    EXPECT_TRUE(target.isComplex);
    target.CopyFrom(target, true);
    EXPECT_EQ(RowsOf(target), (Rows{{1, -2}}));
}

TEST(CalcValue, SquaredLengthOfRowsAndColumns) {
    EXPECT_EQ(Make({{3}, {4}}).SquaredLength(), 25);
    EXPECT_EQ(Make({{3, 4}}).SquaredLength(), 25);
    // Neither a single row nor a single column, so the result is 0 and not 30.
    EXPECT_EQ(Make({{1, 2}, {3, 4}}).SquaredLength(), 0);
    EXPECT_EQ(CCalcValue().SquaredLength(), 0);
}

TEST(CalcValue, SumsNeedEqualShapes) {
    CCalcValue sum;
    EXPECT_TRUE(sum.SetSumOrDifference(Make({{1, 2}, {3, 4}}), Make({{10, 20}, {30, 40}}), true));
    EXPECT_EQ(RowsOf(sum), (Rows{{11, 22}, {33, 44}}));
    CCalcValue difference;
    EXPECT_TRUE(difference.SetSumOrDifference(Make({{1}, {2}}), Make({{5}, {5}}), false));
    EXPECT_EQ(RowsOf(difference), (Rows{{-4}, {-3}}));

    // One value takes three refusals: unequal shapes, two empty operands, and equal but ragged
    // rows. Each must leave it empty.
    CCalcValue untouched;
    EXPECT_FALSE(untouched.SetSumOrDifference(Make({{1, 2}}), Make({{1}, {2}}), true));
    EXPECT_FALSE(untouched.SetSumOrDifference(CCalcValue(), CCalcValue(), true));
    EXPECT_FALSE(untouched.SetSumOrDifference(Make({{1}, {2, 3}}), Make({{1}, {2, 3}}), true));
    EXPECT_TRUE(untouched.IsEmpty());
}

TEST(CalcValue, ProductOfMatricesAndNumbers) {
    struct Case {
        Rows a, b;
        bool ok;
        Rows product;
    };
    // The first entry is 1 * 7 + 2 * 9 + 3 * 11 = 58. Columns on the left must equal rows on the
    // right, so 2 by 3 times 2 by 3 fails, but a 1 by 1 operand scales the other from either side.
    const Case cases[] = {
        {{{1, 2, 3}, {4, 5, 6}}, {{7, 8}, {9, 10}, {11, 12}}, true, {{58, 64}, {139, 154}}},
        {{{1, 2, 3}, {4, 5, 6}}, {{1, 2, 3}, {4, 5, 6}}, false, {}},
        {{{2}}, {{1, 2}, {3, 4}}, true, {{2, 4}, {6, 8}}},
        {{{1, 2}, {3, 4}}, {{-1}}, true, {{-1, -2}, {-3, -4}}},
        {{{1, 2, 3}}, {{4}, {5}, {6}}, true, {{32}}},
        {{{4}, {5}}, {{1, 2}}, true, {{4, 8}, {5, 10}}},
    };
    for (const Case& c : cases) {
        CCalcValue product;
        EXPECT_EQ(product.SetProduct(Make(c.a), Make(c.b)), c.ok);
        EXPECT_EQ(RowsOf(product), c.product);
    }
}

TEST(CalcValue, ProductSumsInOrderOfTheInnerIndex) {
    // (1e16 + 1) rounds back to 1e16, so only left-to-right summation gives 0.
    CCalcValue product;
    ASSERT_TRUE(product.SetProduct(Make({{1e16, 1, -1e16}}), Make({{1}, {1}, {1}})));
    EXPECT_EQ(RowsOf(product), (Rows{{0}}));
}

TEST(CalcValue, ProductFailsOnEmptyOrRaggedOperandsWithoutTouchingTheTarget) {
    CCalcValue product = Make({{9}});
    EXPECT_FALSE(product.SetProduct(CCalcValue(), Make({{1}})));
    // A ragged operand fails even when the other one is a plain number.
    EXPECT_FALSE(product.SetProduct(Make({{1, 2}, {3}}), Make({{1}})));
    EXPECT_EQ(RowsOf(product), (Rows{{9}}));
}

TEST(CalcValue, ProductMayTakeItsTargetAsOperand) {
    CCalcValue value = Make({{1, 2}, {3, 4}});
    // Each result element needs old ones, such as 1 * 1 + 2 * 3 = 7 and 1 * 2 + 2 * 4 = 10, so
    // writing straight into the target would spoil operands still to be read.
    ASSERT_TRUE(value.SetProduct(value, value));
    EXPECT_EQ(RowsOf(value), (Rows{{7, 10}, {15, 22}}));
}

TEST(CalcValue, QuotientByZeroFailsAndByANumberDivides) {
    CCalcValue quotient = Make({{1}});
    bool divideByZero = false;
    EXPECT_FALSE(quotient.SetQuotient(Make({{1, 2}}), 0.0, divideByZero));
    EXPECT_TRUE(divideByZero);
    // Unlike SetProduct, a failing SetQuotient drops the target's old content.
    EXPECT_TRUE(quotient.IsEmpty());

    CCalcValue complex;
    complex.SetComplex(1, -3);
    EXPECT_TRUE(quotient.SetQuotient(complex, -0.5, divideByZero));
    // The flag is still true from the failed call, so a successful division has to reset it.
    EXPECT_FALSE(divideByZero);
    EXPECT_EQ(RowsOf(quotient), (Rows{{-2, 6}}));
    EXPECT_TRUE(quotient.isComplex);
}

TEST(CalcValue, DeterminantAndRank) {
    struct Case {
        Rows matrix;
        double determinant;
        int32_t rank;
    };
    // Exchanging two rows flips the sign, hence -1 for the first case. A dependent row, as in {2,
    // 4} and {1, 2}, gives determinant 0 and lowers the rank to 1.
    const Case cases[] = {
        {{{0, 1}, {1, 0}}, -1, 2},
        {{{2, 4}, {1, 2}}, 0, 1},
        {{{1, 2}, {2, 4}}, 0, 1},
        {{{1, 2}, {3, 4}}, -2, 2},
        {{{7}}, 7, 1},
        {{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}, 24, 3},
        {{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, -1, 3},
        {{{0, 0}, {0, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        CCalcValue value = Make(c.matrix);
        EXPECT_EQ(value.Determinant(), c.determinant);
        // Built anew, so the rank does not depend on what Determinant() leaves in the matrix.
        CCalcValue forRank = Make(c.matrix);
        EXPECT_EQ(forRank.Rank(), c.rank);
    }
    EXPECT_EQ(CCalcValue().Determinant(), 1);
}

TEST(CalcValue, RankOfOtherShapes) {
    struct Case {
        Rows matrix;
        int32_t rank;
    };
    const Case cases[] = {
        {{{1, 2, 3}, {4, 5, 6}}, 2},
        {{{1}, {2}}, 1},
        // A column without a pivot is passed over; the next column still finds one.
        {{{0, 1}, {0, 0}, {0, 0}}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        CCalcValue value = Make(c.matrix);
        EXPECT_EQ(value.Rank(), c.rank);
    }
}

TEST(CalcValue, EliminationPivotsOnTheLargestMagnitude) {
    // Ties keep the earlier row: no swap.
    CCalcValue tie = Make({{1, 2}, {-1, 3}});
    // No rows change places, so the result is false. The factor is -1 / 1 and the second row
    // becomes 3 - 2 * -1 = 5.
    EXPECT_FALSE(tie.Eliminate());
    EXPECT_EQ(RowsOf(tie), (Rows{{1, 2}, {0, 5}}));

    CCalcValue swapped = Make({{1, 1}, {-4, 2}});
    // -4 beats 1 in magnitude, so the rows change places; the element below becomes 1 - 2 * (1 /
    // -4) = 1.5.
    EXPECT_TRUE(swapped.Eliminate());
    EXPECT_EQ(RowsOf(swapped), (Rows{{-4, 2}, {0, 1.5}}));

    // The factor is computed once per row and then multiplies each pivot-row element.
    CCalcValue rounding = Make({{3, 1}, {1, 1}});
    rounding.Eliminate();
    const double factor = 1.0 / 3.0;
    EXPECT_EQ(rounding.At(1, 1), 1.0 - 1.0 * factor);
}

TEST(CalcValue, TransposeSquare) {
    CCalcValue value = Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    value.TransposeSquare();
    EXPECT_EQ(RowsOf(value), (Rows{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}));
}

TEST(CalcValue, MinorWithItsOneRowAndOneColumnRules) {
    struct Case {
        Rows source;
        int32_t row, col;
        Rows minor;
    };
    // With one row or one column nothing would be left after the removal, so the result is filled
    // with ones: {1, 2, 3} gives {1, 1}, and {5} gives {1}. Otherwise the given row and column are
    // cut out.
    const Case cases[] = {
        {{{1, 2, 3}}, 0, 1, {{1, 1}}},
        {{{5}}, 0, 0, {{1}}},
        {{{1}, {2}, {3}}, 1, 0, {{1}, {1}}},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, 1, {{4, 6}, {7, 9}}},
        {{{1, 2}, {3, 4}}, 1, 1, {{1}}},
    };
    for (const Case& c : cases) {
        CCalcValue minor = Make({{9, 9}});
        minor.SetMinor(c.row, c.col, Make(c.source));
        EXPECT_EQ(RowsOf(minor), c.minor);
    }
}

TEST(CalcValue, Adjugate) {
    struct Case {
        Rows source;
        Rows adjugate;
    };
    // The last matrix has determinant 2 * 1 + 1 * -2 = 0: an adjugate exists even where an inverse
    // does not.
    const Case cases[] = {
        {{{5}}, {{1}}},
        {{{1, 2}, {3, 4}}, {{4, -2}, {-3, 1}}},
        {{{2, 0, 1}, {1, 3, 2}, {1, 1, 1}}, {{1, 1, -3}, {1, 1, -3}, {-2, -2, 6}}},
    };
    for (const Case& c : cases) {
        CCalcValue adjugate;
        adjugate.SetAdjugate(Make(c.source));
        EXPECT_EQ(RowsOf(adjugate), c.adjugate);
    }
}

TEST(CalcValue, InverseOfRegularAndSingularMatrices) {
    CCalcValue source = Make({{4, 7}, {2, 6}});
    CCalcValue inverse;
    ASSERT_TRUE(inverse.SetInverse(source));
    // The determinant is 24 - 14 = 10 and the adjugate {6, -7}, {-2, 4}. The exact comparison
    // makes rounding matter: 6 / 10 equals 0.6 in doubles, 6 * 0.1 does not.
    EXPECT_EQ(RowsOf(inverse), (Rows{{0.6, -0.7}, {-0.2, 0.4}}));
    EXPECT_EQ(RowsOf(source), (Rows{{4, 7}, {2, 6}}));

    CCalcValue singular = Make({{1}});
    EXPECT_FALSE(singular.SetInverse(Make({{1, 2}, {2, 4}})));
    // The old {1} is gone: a singular source, here 1 * 4 - 2 * 2 = 0, empties the target.
    EXPECT_TRUE(singular.IsEmpty());

    CCalcValue single;
    ASSERT_TRUE(single.SetInverse(Make({{4}})));
    EXPECT_EQ(RowsOf(single), (Rows{{0.25}}));
}

TEST(CalcValue, LongRowsAndColumnsGrow) {
    CCalcValue value;
    CValueRow& row = value.AppendRow();
    for (int i = 0; i < 5000; ++i)
        row.Add(i);
    for (int i = 1; i < 3000; ++i)
        value.AppendNumberRow(i);
    EXPECT_EQ(value.Row(0).Size(), 5000);
    EXPECT_EQ(value.At(0, 4999), 4999);
    EXPECT_EQ(value.RowCount(), 3000);
    EXPECT_EQ(value.At(2999, 0), 2999);
    // The reference taken from the first AppendRow() has to stay valid through 2999 more rows.
    // After growing from 5000 to 5002 elements, the last new one reads 0.
    row.SetSize(5002);
    EXPECT_EQ(value.At(0, 5001), 0);
}

TEST(DoubleList, AddReturnsTheCountAndColumnsExtractInOrder) {
    CDoubleList list;
    for (int i = 0; i < 2500; ++i)
        EXPECT_EQ(list.Add(i * 0.5), i + 1);
    EXPECT_EQ(list[2499], 1249.5);
    // Emptied so that the comparison below sees the extracted column and none of the 2500 numbers.
    list.Clear();
    Make({{1, 2}, {3, 4}, {5, 6}}).ExtractColumn(1, list);
    EXPECT_EQ(std::vector<double>(list.begin(), list.end()), (std::vector<double>{2, 4, 6}));
}

} // namespace
