// Formulas that a variable function must evaluate as a tree at every sample (they hold an `if`,
// bits functions or points), beside a plain C++ interpreter of the same formula: a tree of nodes
// that a recursive switch evaluates, with the same argument checks and the same number functions.
// Each calculation checks once that its result has exactly the bits of the interpreter.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/numeric_text.h"
#include "functions/bits_functions.h"
#include "lang/calc_settings.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"
#include "last_sentence_value.h"
#include "output/format_output.h"

namespace {

// The interpreter takes its step count from here while the calculation reads the literal inside
// kBitsText, so the two must be changed together. The same holds for kBranchSteps and kBranchText.
constexpr int64_t kBitsSteps = 100000;
constexpr int64_t kBranchSteps = 1000000;

const char* const kBitsText =
    "s = series(x, 0, 1, 100000, bit_xor(bit_and(x, 255, 16), left_shift(x, 3, 16), 16));";
// x runs from 0 to 999999, so x - 500000 is negative for 500000 samples, zero for one and positive
// for 499999. The loop therefore spends its time in the outer branches and passes the middle one
// once.
const char* const kBranchText =
    "s = series(x, 0, 1, 1000000, if(x - 500000, abs((x, 1)), x*2 + 1, (x/3)));";

// --- the plain interpreter

// A value of the interpreter: a number or a short point.
struct Value {
    // Only the first rows elements of e count. A Point node may have at most three arguments,
    // because Eval writes one element for each.
    int32_t rows = 1;
    double e[3] = {0, 0, 0};
};

enum class Kind {
    Number,
    Variable,
    Plus,
    Minus,
    Times,
    Divide,
    Length,
    Point,
    If,
    BitAnd,
    BitXor,
    LeftShift
};

// A node owns its arguments, and their order carries meaning: an If holds the condition, then the
// branches for negative, zero and positive; a bits function holds its two operands, then the
// width.
struct Node {
    Kind kind;
    double number = 0;
    std::vector<std::unique_ptr<Node>> args;
};

std::unique_ptr<Node> Make(Kind kind, std::vector<std::unique_ptr<Node>> args = {}, double n = 0) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->number = n;
    node->args = std::move(args);
    return node;
}

// The fold pushes the arguments from left to right and moves each one, since a unique_ptr cannot
// be copied out of an initializer list.
template <typename... A> std::vector<std::unique_ptr<Node>> Args(A... a) {
    std::vector<std::unique_ptr<Node>> args;
    (args.push_back(std::move(a)), ...);
    return args;
}

std::unique_ptr<Node> Num(double n) {
    return Make(Kind::Number, {}, n);
}
std::unique_ptr<Node> Var() {
    return Make(Kind::Variable);
}

// The finite test is needed because an infinity equals its own truncation and would otherwise pass
// as whole.
bool Whole(double v) {
    return std::isfinite(v) && v == std::trunc(v);
}

// The checks of a two-operand bits function: whole numbers and a width 0..53.
bool BitsArgs(const Value& a, const Value& b, const Value& c) {
    return a.rows == 1 && b.rows == 1 && c.rows == 1 && Whole(a.e[0]) && Whole(b.e[0]) &&
           Whole(c.e[0]) && c.e[0] >= 0 && c.e[0] <= 53;
}

// Evaluates the arguments recursively into local values, then combines them into out. A false
// return means a wrong shape, a refused argument or a failed operation; out may already be partly
// written then and must not be used.
bool Eval(const Node& node, double x, Value& out) {
    Value a;
    Value b;
    Value c;
    switch (node.kind) {
    case Kind::Number:
        out.rows = 1;
        out.e[0] = node.number;
        return true;
    case Kind::Variable:
        out.rows = 1;
        out.e[0] = x;
        return true;
    case Kind::If: {
        if (!Eval(*node.args[0], x, a) || a.rows != 1)
            return false;
        const double v = a.e[0];
        // Just the chosen branch is evaluated, so a failure in another one does not matter. For x
        // = 499999 the condition is -1 and args[1] runs; for x = 500000 it is 0 and args[2] gives
        // 1000001.
        const size_t branch = v < 0 ? 1 : v == 0 ? 2 : 3;
        return Eval(*node.args[branch], x, out);
    }
    case Kind::Point:
        // A one-element point gets rows = 1 and so passes as a plain number. That is how the
        // bracket (x/3) gets through the row check of InterpretedSeries.
        out.rows = static_cast<int32_t>(node.args.size());
        for (size_t i = 0; i < node.args.size(); ++i) {
            if (!Eval(*node.args[i], x, a) || a.rows != 1)
                return false;
            out.e[i] = a.e[0];
        }
        return true;
    case Kind::Length: {
        if (!Eval(*node.args[0], x, a))
            return false;
        double sum = 0;
        for (int32_t i = 0; i < a.rows; ++i)
            sum = sum + a.e[i] * a.e[i];
        out.rows = 1;
        // A single number takes fabs, which is exact, while the root of a square could round or
        // overflow.
        out.e[0] = a.rows == 1 ? std::fabs(a.e[0]) : std::sqrt(sum);
        return true;
    }
    default:
        break;
    }
    // The kinds left over all need two plain numbers first. The bits functions fetch their third
    // argument, the width, only after the arithmetic kinds have returned.
    if (!Eval(*node.args[0], x, a) || !Eval(*node.args[1], x, b) || a.rows != 1 || b.rows != 1)
        return false;
    out.rows = 1;
    switch (node.kind) {
    case Kind::Plus:
        out.e[0] = a.e[0] + b.e[0];
        return true;
    case Kind::Minus:
        out.e[0] = a.e[0] - b.e[0];
        return true;
    case Kind::Times:
        out.e[0] = b.e[0] * a.e[0];
        return true;
    case Kind::Divide:
        out.e[0] = a.e[0] / b.e[0];
        // The quotient is stored before the divisor is tested; the false return tells the caller
        // to drop it.
        return b.e[0] != 0;
    default:
        break;
    }
    if (!Eval(*node.args[2], x, c) || !BitsArgs(a, b, c))
        return false;
    // Widths 0 and 1 pass BitsArgs but select 32 bits here. A width of 16, as in kBitsText, gives
    // the modulus 65536.
    const int32_t width = c.e[0] >= 2 ? static_cast<int32_t>(c.e[0]) : 32;
    const double modulus = std::ldexp(1.0, width);
    double first = a.e[0];
    ReduceBelow(modulus, first);
    double second = b.e[0];
    // The shift count goes to BitShift as it is; only the operands of the other two functions are
    // both passed through ReduceBelow.
    if (node.kind == Kind::LeftShift) {
        out.e[0] = BitShift(first, second, width, modulus, true);
        return true;
    }
    ReduceBelow(modulus, second);
    out.e[0] = node.kind == Kind::BitAnd ? BitAnd(first, second) : BitXor(first, second);
    return std::isfinite(out.e[0]);
}

// series(x, 0, 1, steps, formula) with the interpreter.
double InterpretedSeries(const Node& formula, int64_t steps) {
    double sum = 0;
    for (int64_t i = 0; i < steps; ++i) {
        Value y;
        // Each x is computed from i instead of being accumulated, so no rounding error builds up.
        // The values are added in the order of i, because another order could change the last bits
        // of the sum.
        if (!Eval(formula, static_cast<double>(i) * 1.0 + 0.0, y) || y.rows != 1 ||
            !std::isfinite(y.e[0]))
            return NAN;
        sum += y.e[0];
    }
    return sum;
}

// Mirrors kBitsText by hand, so an edit to either needs the same edit in the other. The tree is
// built on the first call, which happens while the arguments of the run are evaluated, before any
// timing.
const Node& BitsFormula() {
    static const std::unique_ptr<Node> formula =
        Make(Kind::BitXor, Args(Make(Kind::BitAnd, Args(Var(), Num(255), Num(16))),
                                Make(Kind::LeftShift, Args(Var(), Num(3), Num(16))), Num(16)));
    return *formula;
}

// The one-argument Point around the division stands for the bracket (x/3) of kBranchText and keeps
// its cost in the comparison. For x = 3 the condition is -499997, so the Length node gives the
// root of 3*3 + 1*1.
const Node& BranchFormula() {
    static const std::unique_ptr<Node> formula =
        Make(Kind::If, Args(Make(Kind::Minus, Args(Var(), Num(500000))),
                            Make(Kind::Length, Args(Make(Kind::Point, Args(Var(), Num(1))))),
                            Make(Kind::Plus, Args(Make(Kind::Times, Args(Var(), Num(2))), Num(1))),
                            Make(Kind::Point, Args(Make(Kind::Divide, Args(Var(), Num(3)))))));
    return *formula;
}

// --- the calculation

void RunCalculation(benchmark::State& state, const char* text, const Node& formula, int64_t steps) {
    // The comparison runs ahead of the timed loop, so the interpreter adds nothing to the measured
    // time.
    if (!SameBits(Calculate(text), InterpretedSeries(formula, steps))) {
        state.SkipWithError("the calculation and the interpreter differ");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(text));
    // One iteration covers a whole series, so the items are samples and the rate can be set beside
    // that of RunInterpreter.
    state.SetItemsProcessed(state.iterations() * steps);
}

void RunInterpreter(benchmark::State& state, const Node& formula, int64_t steps) {
    for (auto _ : state)
        benchmark::DoNotOptimize(InterpretedSeries(formula, steps));
    state.SetItemsProcessed(state.iterations() * steps);
}

void BM_TreeOfBitsCalculation(benchmark::State& state) {
    RunCalculation(state, kBitsText, BitsFormula(), kBitsSteps);
}
void BM_TreeOfBitsPlainInterpreter(benchmark::State& state) {
    RunInterpreter(state, BitsFormula(), kBitsSteps);
}
void BM_TreeOfBranchesCalculation(benchmark::State& state) {
    RunCalculation(state, kBranchText, BranchFormula(), kBranchSteps);
}
void BM_TreeOfBranchesPlainInterpreter(benchmark::State& state) {
    RunInterpreter(state, BranchFormula(), kBranchSteps);
}

// Milliseconds suit these runs, as one iteration takes 100000 or 1000000 samples.
BENCHMARK(BM_TreeOfBitsCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeOfBitsPlainInterpreter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeOfBranchesCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeOfBranchesPlainInterpreter)->Unit(benchmark::kMillisecond);

} // namespace
