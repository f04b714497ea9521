/*
 * Times single operations of the calculation engine apart from any whole calculation: arithmetic
 * on values, matrix product and inverse, and the reading, writing and substitution of numbers in
 * text. Each benchmark prepares its operands before the timed loop and builds its results inside
 * it, so construction and destruction of the results count. One element or return value goes to
 * DoNotOptimize to keep the work from being dropped. The matrix benchmarks share one generator,
 * except the random inverse, which fills its own matrix.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/calc_value.h"
#include "engine/numeric_text.h"
#include "lang/calc_settings.h"
#include "lang/text_buffer.h"

namespace {

// Element (i, j) is 1 / (i + j + 1), plus n on the diagonal: for n = 3 the first row is 4, 0.5,
// 0.333. The diagonal outweighs the rest of its row and column, so the matrix is invertible and
// partial pivoting finds its pivots already in place.
CCalcValue SquareMatrix(int n) {
    CCalcValue value;
    for (int i = 0; i < n; ++i) {
        CValueRow& row = value.AppendRow();
        for (int j = 0; j < n; ++j)
            row.Add(1.0 / (i + j + 1) + (i == j ? n : 0));
    }
    return value;
}

// The per-node cost of a numeric result: set, copy and add single numbers.
void BM_NumberArithmetic(benchmark::State& state) {
    CCalcValue a;
    a.SetNumber(1.5);
    CCalcValue b;
    b.SetNumber(2.5);
    for (auto _ : state) {
        CCalcValue sum;
        sum.SetSumOrDifference(a, b, true);
        CCalcValue copy(sum);
        benchmark::DoNotOptimize(copy.At(0, 0));
    }
}
BENCHMARK(BM_NumberArithmetic);

void BM_MatrixProduct(benchmark::State& state) {
    const CCalcValue m = SquareMatrix(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CCalcValue product;
        product.SetProduct(m, m);
        benchmark::DoNotOptimize(product.At(0, 0));
    }
}
BENCHMARK(BM_MatrixProduct)->Arg(4)->Arg(32)->Arg(128);

// The matrix is built by the caller, outside the timing; a temporary passed here lives until the
// call returns.
void InvertRepeatedly(benchmark::State& state, const CCalcValue& m) {
    for (auto _ : state) {
        CCalcValue inverse;
        inverse.SetInverse(m);
        benchmark::DoNotOptimize(inverse.At(0, 0));
    }
}

void BM_MatrixInverse(benchmark::State& state) {
    InvertRepeatedly(state, SquareMatrix(static_cast<int>(state.range(0))));
}
// The cofactor rule holds up to 12 x 12, elimination takes over from 13 x 13.
BENCHMARK(BM_MatrixInverse)->Arg(3)->Arg(8)->Arg(11)->Arg(12)->Arg(13)->Arg(16);

// The same with elements drawn uniformly from [-1, 1): the minors' pivots come from other rows
// than their own diagonal, so their row orders part from the whole matrix's.
void BM_MatrixInverseRandom(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The fixed seed gives the same matrix for a given n on every run, so timings stay comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> element(-1.0, 1.0);
    CCalcValue m;
    for (int i = 0; i < n; ++i) {
        CValueRow& row = m.AppendRow();
        for (int j = 0; j < n; ++j)
            row.Add(element(random));
    }
    InvertRepeatedly(state, m);
}
BENCHMARK(BM_MatrixInverseRandom)->Arg(8)->Arg(12)->Arg(13);

// A plain Gauss-Jordan inverse with partial pivoting on one block of doubles: the reference of
// the inverse of each size.
void BM_MatrixInversePlainReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const CCalcValue m = SquareMatrix(n);
    // Row-major n x 2n block holding the matrix on the left and the identity on the right. For n =
    // 3, row 1 starts at index 6 and its identity half at 9.
    std::vector<double> source(static_cast<size_t>(2 * n * n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            source[static_cast<size_t>(i * 2 * n + j)] = m.At(i, j);
            source[static_cast<size_t>(i * 2 * n + n + j)] = i == j ? 1.0 : 0.0;
        }
    }
    for (auto _ : state) {
        // Elimination overwrites its input, so each iteration starts from a fresh copy, whose cost
        // is timed too.
        std::vector<double> a = source;
        const int w = 2 * n;
        for (int k = 0; k < n; ++k) {
            int p = k;
            for (int i = k + 1; i < n; ++i) {
                if (std::fabs(a[static_cast<size_t>(i * w + k)]) >
                    std::fabs(a[static_cast<size_t>(p * w + k)]))
                    p = i;
            }
            if (p != k) {
                for (int j = 0; j < w; ++j)
                    std::swap(a[static_cast<size_t>(k * w + j)], a[static_cast<size_t>(p * w + j)]);
            }
            // Read before the division loop, which turns this very element into 1 at j == k.
            const double pivot = a[static_cast<size_t>(k * w + k)];
            for (int j = 0; j < w; ++j)
                a[static_cast<size_t>(k * w + j)] /= pivot;
            for (int i = 0; i < n; ++i) {
                // Kept in a local because the subtraction zeroes this element at j == k. The pivot
                // row is skipped, since subtracting it from itself would clear it.
                const double f = a[static_cast<size_t>(i * w + k)];
                if (i == k || f == 0.0)
                    continue;
                for (int j = 0; j < w; ++j)
                    a[static_cast<size_t>(i * w + j)] -= f * a[static_cast<size_t>(k * w + j)];
            }
        }
        // Index n is row 0 of the right half, the inverse's element (0, 0).
        benchmark::DoNotOptimize(a[static_cast<size_t>(n)]);
    }
}
BENCHMARK(BM_MatrixInversePlainReference)->Arg(3)->Arg(8)->Arg(11)->Arg(12)->Arg(13)->Arg(16);

void BM_ParseNumberLiteral(benchmark::State& state) {
    const std::string literals[] = {"3.14159265358979", "0x1F2E3D", "42", "0b101101"};
    for (auto _ : state) {
        for (const std::string& literal : literals) {
            bool ok = false;
            benchmark::DoNotOptimize(ParseNumberLiteral(literal, ok));
        }
    }
}
BENCHMARK(BM_ParseNumberLiteral);

void BM_FormatNumber(benchmark::State& state) {
    CalcSettings settings;
    settings.floatPrecision = static_cast<int32_t>(state.range(0));
    double x = 1234.56789;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatNumber(x, settings));
}
BENCHMARK(BM_FormatNumber)->Arg(2)->Arg(32);

void BM_ReplaceWithNumber(benchmark::State& state) {
    CTextBuffer text("plus(pi,times(2,e))");
    for (auto _ : state) {
        // Offsets 5 and 6 hold "pi", and 7 is the comma after it.
        ReplaceWithNumber(text, 5, 7, 3.141592653589793);
        // Restores the text so that the same offsets meet "pi" again; this assignment is part of
        // the measured time.
        text.Assign("plus(pi,times(2,e))");
    }
}
BENCHMARK(BM_ReplaceWithNumber);

} // namespace
