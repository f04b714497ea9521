/*
 * Turns a formula tree into a flat list of postfix ops and runs that list on plain doubles, for
 * one x or for a block of samples. Compile walks the tree, CompileNode translates one node, and
 * Emit appends the op or folds a leaf operand into it. Compile also sizes stack_, so it must have
 * succeeded before Evaluate or EvaluateBlock runs. Both evaluators write into stacks that belong
 * to the object, so two runs must not overlap on one object. Neither reports an error: a result
 * that is not finite spoils a check number, which tells the caller to use the tree.
 */
#include "functions/scalar_formula.h"

#include <algorithm>
#include <cmath>

#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "functions/vector_functions.h"

namespace {

// A node that gives its one argument's number unchanged: a bracket around one expression, or a
// point or vector of one number. It compiles to nothing, its argument standing in its place.
bool IsWrapper(const CFuncNode& node) {
    // A list of two or more numbers is no wrapper; CompileNode then refuses it, and the formula
    // stays with the tree.
    if (node.ChildCount() != 1)
        return false;
    if (node.kind == NodeList)
        return true;
    return node.kind == NodeCall && node.Keyword() != nullptr &&
           node.Keyword()->group == kGroupVector && IsVectorBuilder(node.Keyword());
}

} // namespace

// Translates one node without its arguments, whose ops Compile has emitted before. False makes
// Compile give up on the whole formula.
bool ScalarFormula::CompileNode(const CFuncNode& node, std::string_view variable, Op& op) const {
    op = Op();
    switch (node.kind) {
    case NodeNumber:
    case NodeFormulaRef:
        if (!node.value.IsSingleNumber() || node.value.isComplex)
            return false;
        op.constant = node.value.At(0, 0);
        return true;
    case NodeFreeName:
        // Tested before the stored value: the variable may still hold a number from an earlier
        // sample, and taking that as a constant would freeze the formula at one x.
        if (node.FreeName() == variable) {
            op.kind = OpKind::Variable;
            return true;
        }
        // the variable of an outer variable function keeps its value while this one samples
        if (!node.evaluated || !node.value.IsSingleNumber() || node.value.isComplex)
            return false;
        // The number is copied into the op, so the formula must be compiled again when the outer
        // variable takes its next value.
        op.constant = node.value.At(0, 0);
        return true;
    case NodeCall:
        break;
    default:
        return false;
    }
    if (node.Keyword() == nullptr)
        return false;
    if (node.Keyword()->group == kGroupNormal) {
        NormalScalarFunction function;
        if (!FindNormalScalarFunction(*node.Keyword(), node.ChildCount(), function))
            return false;
        op.unary = function.unary;
        op.binary = function.binary;
        op.kind = op.unary != nullptr ? OpKind::Unary : OpKind::Binary;
        if (function.power)
            op.kind = OpKind::Square; // until Emit sees whether the exponent is the constant 2
        return true;
    }
    if (node.Keyword()->group != kGroupOperator)
        return false;
    ScalarOperatorFunction function;
    if (!FindScalarOperator(node, function))
        return false;
    // Evaluation calls these pointers only for the Unary and Binary kinds; the kinds chosen below
    // compute their result inline.
    op.unary = function.unary;
    op.binary = function.binary;
    switch (function.which) {
    case ScalarOperator::Negate:
        op.kind = OpKind::Negate;
        break;
    case ScalarOperator::Absolute:
        op.kind = OpKind::Absolute;
        break;
    case ScalarOperator::Plus:
        op.kind = OpKind::Add;
        break;
    case ScalarOperator::Minus:
        op.kind = OpKind::Subtract;
        break;
    case ScalarOperator::Times:
        op.kind = OpKind::Multiply;
        break;
    case ScalarOperator::Divide:
        op.kind = OpKind::Divide;
        break;
    }
    return true;
}

// Folding rests on postfix order: an operand larger than a leaf ends in an operator, so a Constant
// or Variable at the back is the whole right operand. Thus x - 3 arrives as Variable, Constant 3,
// Subtract and is kept as Variable, SubtractConstant 3.
void ScalarFormula::Emit(Op op) {
    // Here Square is only CompileNode's mark for a power call with two operands. It goes back to
    // Binary at once, so that just an exponent of 2 makes it a real Square.
    const bool power = op.kind == OpKind::Square;
    if (power)
        op.kind = OpKind::Binary;
    // The right operand of a binary op is the op emitted just before it; a leaf is one op.
    const bool binary = op.kind == OpKind::Binary || op.kind == OpKind::Add ||
                        op.kind == OpKind::Subtract || op.kind == OpKind::Multiply ||
                        op.kind == OpKind::Divide;
    if (!binary || ops_.empty()) {
        ops_.push_back(op);
        return;
    }
    // A copy, because the slot it comes from is overwritten below.
    const Op right = ops_.back();
    if (power && right.kind == OpKind::Constant && right.constant == 2.0) {
        // the power function computes a square as x * x; so does Square
        ops_.back() = Op{OpKind::Square, 0, nullptr, nullptr};
        return;
    }
    // each binary op has its ...Constant and ...Variable forms at the same distance from it
    constexpr int32_t kConstantForm =
        static_cast<int32_t>(OpKind::BinaryConstant) - static_cast<int32_t>(OpKind::Binary);
    constexpr int32_t kVariableForm =
        static_cast<int32_t>(OpKind::BinaryVariable) - static_cast<int32_t>(OpKind::Binary);
    // This compares the last kind of each group with the first. A swap of kinds between them would
    // pass, so the three groups must list their kinds in the same order.
    static_assert(
        static_cast<int32_t>(OpKind::DivideConstant) - static_cast<int32_t>(OpKind::Divide) ==
            kConstantForm &&
        static_cast<int32_t>(OpKind::DivideVariable) - static_cast<int32_t>(OpKind::Divide) ==
            kVariableForm);
    // With the enum as it stands the distances are 5 and 10: Subtract (8) becomes SubtractConstant
    // (13) or SubtractVariable (18).
    const int32_t offset = right.kind == OpKind::Constant   ? kConstantForm
                           : right.kind == OpKind::Variable ? kVariableForm
                                                            : 0;
    if (offset == 0) {
        ops_.push_back(op);
        return;
    }
    // The op takes the leaf's slot instead of a new one. The constant is unused in the variable
    // form, which reads x.
    op.kind = static_cast<OpKind>(static_cast<int32_t>(op.kind) + offset);
    op.constant = right.constant;
    ops_.back() = op;
}

// How many operands an op takes from the stack.
int32_t ScalarFormula::Arity(const Op& op) {
    switch (op.kind) {
    case OpKind::Constant:
    case OpKind::Variable:
        return 0;
    case OpKind::Binary:
    case OpKind::Add:
    case OpKind::Subtract:
    case OpKind::Multiply:
    case OpKind::Divide:
        return 2;
    // The folded binary ops belong here too: their right operand comes from the op or from x, not
    // from the stack.
    default:
        return 1;
    }
}

// Walks depth first with an explicit stack, so deep formulas do not deepen the call stack. A call
// is compiled only when its frame has entered all its children, which puts the operands before
// their op.
bool ScalarFormula::Compile(const CFuncNode& formula, std::string_view variable) {
    ops_.clear();
    std::vector<Frame>& frames = frames_;
    frames.assign(1, {&formula, 0});
    while (!frames.empty()) {
        Frame& frame = frames.back();
        // Wrappers are passed on the first look at a frame, while next is still 0, so the count of
        // entered children belongs to the node inside.
        while (IsWrapper(*frame.node))
            frame.node = &frame.node->Child(0);
        const CFuncNode& node = *frame.node;
        if (node.kind == NodeCall && frame.next < node.ChildCount()) {
            // next must advance before the push, since push_back may move the frames and leave
            // `frame` dangling.
            const CFuncNode& child = node.Child(frame.next++);
            frames.push_back({&child, 0});
            continue;
        }
        Op op;
        // A call is judged only after its arguments were emitted, so a refusal has to drop their
        // ops; otherwise IsCompiled would be true for a fragment.
        if (!CompileNode(node, variable, op)) {
            ops_.clear();
            return false;
        }
        Emit(op);
        frames.pop_back();
    }
    // x - x * 2 compiles to Variable, Variable, MultiplyConstant, Subtract. The depth runs 1, 2,
    // 2, 1, so deepest is 2.
    int32_t depth = 0;
    int32_t deepest = 0;
    for (const Op& op : ops_) {
        depth += 1 - Arity(op); // an op takes its operands and leaves its number
        deepest = std::max(deepest, depth);
    }
    stack_.resize(static_cast<size_t>(deepest)); // the first push stores the empty top
    blockStack_.clear();                         // sized by the first block
    return true;
}

// A binary op in its three forms: the right operand from the stack, the constant, the variable.
// The top of the stack is held in `top`, the numbers below it in stack_ up to `below`.
#define QUANTORA_BINARY_OP(NAME, EXPR)                                                             \
    case OpKind::NAME: {                                                                           \
        const double a = *--below;                                                                 \
        const double b = top;                                                                      \
        top = (EXPR);                                                                              \
        check += top * 0.0;                                                                        \
        break;                                                                                     \
    }                                                                                              \
    case OpKind::NAME##Constant: {                                                                 \
        const double a = top;                                                                      \
        const double b = op.constant;                                                              \
        top = (EXPR);                                                                              \
        check += top * 0.0;                                                                        \
        break;                                                                                     \
    }                                                                                              \
    case OpKind::NAME##Variable: {                                                                 \
        const double a = top;                                                                      \
        const double b = x;                                                                        \
        top = (EXPR);                                                                              \
        check += top * 0.0;                                                                        \
        break;                                                                                     \
    }

// Accesses to stack_ are not bounds-checked; the depth counted by Compile guarantees the room.
// When the result is false, y is left as it was.
bool ScalarFormula::Evaluate(double x, double& y) {
    double top = 0.0;
    double* below = stack_.data(); // one past the last number under the top
    // Every result times 0 is 0 while the results are finite; once one is not, the sum is
    // not-a-number for good. One test at the end stands for a test after every op.
    double check = 0.0;
    for (const Op& op : ops_) {
        switch (op.kind) {
        case OpKind::Constant:
            *below++ = top;
            top = op.constant;
            break;
        case OpKind::Variable:
            *below++ = top;
            top = x;
            break;
        case OpKind::Unary:
            top = op.unary(top);
            check += top * 0.0;
            break;
        case OpKind::Negate:
            top = -top; // finite stays finite
            break;
        case OpKind::Absolute:
            top = std::fabs(top);
            break;
        case OpKind::Square:
            top = top * top;
            check += top * 0.0;
            break;
            // In all forms a is the left operand and b the right. For (x + 1) - (x + 4) at x = 2,
            // a = 3 comes from stack_ and b = 6 from top, giving -3.
            QUANTORA_BINARY_OP(Binary, op.binary(a, b))
            QUANTORA_BINARY_OP(Add, a + b)
            QUANTORA_BINARY_OP(Subtract, a - b)
            QUANTORA_BINARY_OP(Multiply, b * a)
            QUANTORA_BINARY_OP(Divide, a / b)
        }
    }
    // In 1 / (1 / x) at x = 0 the last step brings top back to 0, but the infinity before it has
    // already spoiled check, so the sample is refused. This needs IEEE arithmetic; compiler
    // options that assume finite numbers could reduce top * 0.0 to 0.
    if (std::isnan(check))
        return false;
    y = top;
    return true;
}

#undef QUANTORA_BINARY_OP

namespace {

// Replaces each number in place and adds its finite test to that sample's own check, so one bad
// sample does not spoil its neighbours. f also receives k, to fetch a right operand from another
// row.
template <typename F> void ForEach(int32_t count, double* a, double* checks, F f) {
    for (int32_t k = 0; k < count; ++k) {
        a[k] = f(k, a[k]);
        checks[k] += a[k] * 0.0;
    }
}

} // namespace

// Works like Evaluate with each stack entry widened to a row of samples, the top included. ys is
// filled for refused samples as well, so checks[k] must be looked at before ys[k] is used.
void ScalarFormula::EvaluateBlock(double left, double step, int64_t first, int32_t count,
                                  double* ys, double* checks) {
    // The extra row in front holds the x values. Rows keep their full width even for a short
    // block: a stack depth of 2 takes 3 rows, 768 doubles.
    const size_t levels = stack_.size() + 1;
    if (blockStack_.size() < levels * kBlockSize)
        blockStack_.resize(levels * kBlockSize);
    double* xs = blockStack_.data();
    for (int32_t k = 0; k < count; ++k) {
        // Computed from the index rather than by repeated adding, so rounding errors do not pile
        // up. With left = 1, step = 0.5 and first = 256, the block starts 129, 129.5.
        xs[k] = static_cast<double>(first + k) * step + left;
        checks[k] = 0.0;
    }
    double* const bottom = xs + kBlockSize;
    int32_t depth = 0; // numbers on the stack; level d is bottom + d * kBlockSize
    auto level = [bottom](int32_t d) { return bottom + static_cast<ptrdiff_t>(d) * kBlockSize; };
    for (const Op& op : ops_) {
        // unary ops and ops with their own operand work on the top level; the other binary ops
        // store the result in the level under it
        double* const top = depth > 0 ? level(depth - 1) : nullptr;
        // Null pointers here are never read: at depth 0 the op is a push, which uses level(depth),
        // and postfix order gives a two-operand op a depth of at least 2.
        double* const under = depth > 1 ? level(depth - 2) : nullptr;
        double* a = top;
        const double* b = top;
        // The left operand's row receives the result, so lowering depth afterwards leaves it on
        // top. At depth 2, Subtract writes level 0 minus level 1 into level 0.
        if (Arity(op) == 2)
            a = under;
        switch (op.kind) {
        case OpKind::Constant:
            std::fill(level(depth), level(depth) + count, op.constant);
            ++depth;
            break;
        case OpKind::Variable:
            // A copy, because later ops overwrite their row in place while xs must stay intact for
            // the next use of x.
            std::copy(xs, xs + count, level(depth));
            ++depth;
            break;
        case OpKind::Unary:
            ForEach(count, a, checks, [&op](int32_t, double v) { return op.unary(v); });
            break;
        case OpKind::Negate:
            for (int32_t k = 0; k < count; ++k)
                a[k] = -a[k];
            break;
        case OpKind::Absolute:
            for (int32_t k = 0; k < count; ++k)
                a[k] = std::fabs(a[k]);
            break;
        case OpKind::Square:
            ForEach(count, a, checks, [](int32_t, double v) { return v * v; });
            break;
        case OpKind::Binary:
            // v is the left operand and b[k] the right; swapped, a power of 2 and 3 would give 9
            // instead of 8.
            ForEach(count, a, checks, [&op, b](int32_t k, double v) { return op.binary(v, b[k]); });
            --depth;
            break;
        case OpKind::Add:
            ForEach(count, a, checks, [b](int32_t k, double v) { return v + b[k]; });
            --depth;
            break;
        case OpKind::Subtract:
            ForEach(count, a, checks, [b](int32_t k, double v) { return v - b[k]; });
            --depth;
            break;
        case OpKind::Multiply:
            ForEach(count, a, checks, [b](int32_t k, double v) { return b[k] * v; });
            --depth;
            break;
        case OpKind::Divide:
            ForEach(count, a, checks, [b](int32_t k, double v) { return v / b[k]; });
            --depth;
            break;
        default:
            // Only folded kinds get here. They neither push nor pop, so depth stays as it is.
            EvaluateBlockWithOperand(op, count, top, xs, checks);
            break;
        }
    }
    // One number per sample is left, in the bottom row.
    std::copy(bottom, bottom + count, ys);
}

// The binary ops whose right operand is the op's constant or the variable.
void ScalarFormula::EvaluateBlockWithOperand(const Op& op, int32_t count, double* a,
                                             const double* xs, double* checks) {
    // Unused in the variable forms, where each sample's right operand is its own xs[k].
    const double c = op.constant;
    switch (op.kind) {
    case OpKind::BinaryConstant:
        ForEach(count, a, checks, [&op, c](int32_t, double v) { return op.binary(v, c); });
        break;
    case OpKind::AddConstant:
        ForEach(count, a, checks, [c](int32_t, double v) { return v + c; });
        break;
    case OpKind::SubtractConstant:
        ForEach(count, a, checks, [c](int32_t, double v) { return v - c; });
        break;
    case OpKind::MultiplyConstant:
        ForEach(count, a, checks, [c](int32_t, double v) { return c * v; });
        break;
    case OpKind::DivideConstant:
        ForEach(count, a, checks, [c](int32_t, double v) { return v / c; });
        break;
    case OpKind::BinaryVariable:
        ForEach(count, a, checks, [&op, xs](int32_t k, double v) { return op.binary(v, xs[k]); });
        break;
    case OpKind::AddVariable:
        ForEach(count, a, checks, [xs](int32_t k, double v) { return v + xs[k]; });
        break;
    case OpKind::SubtractVariable:
        ForEach(count, a, checks, [xs](int32_t k, double v) { return v - xs[k]; });
        break;
    case OpKind::MultiplyVariable:
        ForEach(count, a, checks, [xs](int32_t k, double v) { return xs[k] * v; });
        break;
    case OpKind::DivideVariable:
        ForEach(count, a, checks, [xs](int32_t k, double v) { return v / xs[k]; });
        break;
    default:
        break;
    }
}
