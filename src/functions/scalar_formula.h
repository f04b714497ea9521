#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/operator_functions.h"
#include "functions/normal_functions.h"

class CFuncNode;

// A formula in one variable that is built only of numbers, the variable, references to formulas
// whose value is a number, names that an outer variable function bound to a number, calls of
// operator and normal functions that compute a number from numbers without checks of their own,
// and wrappers that hand one number on (a bracket around one expression, a point of one number):
// such a formula is computed straight from doubles, in the order in which evaluating its tree would
// compute it and with the same functions, so a sample neither touches the tree nor dispatches on
// keyword groups.
//
// Anything such a formula can fail at shows as a number that is not finite; Evaluate then gives
// up on that sample, and the caller evaluates the tree instead, which reports the failure (or,
// where non-finite numbers are accepted, goes on) exactly as it always does.
class ScalarFormula {
public:
    // Compiles the formula; false, leaving nothing compiled, when a node is outside that set.
    bool Compile(const CFuncNode& formula, std::string_view variable);
    bool IsCompiled() const { return !ops_.empty(); }

    // The formula's number at x; false when a step gave a number that is not finite.
    bool Evaluate(double x, double& y);

    // The most samples EvaluateBlock takes at once.
    static constexpr int32_t kBlockSize = 256;
    // The formula at x_k = (first + k) * step + left for k = 0 .. count - 1 (count at most
    // kBlockSize), each op running over all samples before the next: ys[k] receives the number,
    // and checks[k] is not-a-number where Evaluate(x_k) would have been false.
    void EvaluateBlock(double left, double step, int64_t first, int32_t count, double* ys,
                       double* checks);

private:
    // Constant and Variable push a number. The others work on the top of the stack: Unary,
    // Negate, Absolute and Square replace it; a binary op combines it with its right operand,
    // which is the next number on the stack (Binary, Add, ...), the op's constant (...Constant)
    // or the variable (...Variable).
    enum class OpKind : int32_t {
        Constant,
        Variable,
        Unary,
        Negate,
        Absolute,
        Square,
        Binary,
        Add,
        Subtract,
        Multiply,
        Divide,
        BinaryConstant,
        AddConstant,
        SubtractConstant,
        MultiplyConstant,
        DivideConstant,
        BinaryVariable,
        AddVariable,
        SubtractVariable,
        MultiplyVariable,
        DivideVariable,
    };

    struct Op {
        OpKind kind = OpKind::Constant;
        double constant = 0;
        double (*unary)(double) = nullptr;
        double (*binary)(double, double) = nullptr;
    };

    struct Frame {
        const CFuncNode* node;
        int32_t next;
    };

    bool CompileNode(const CFuncNode& node, std::string_view variable, Op& op) const;
    // Appends op; a binary op takes a constant or variable right operand into itself.
    void Emit(Op op);
    static int32_t Arity(const Op& op);
    static void EvaluateBlockWithOperand(const Op& op, int32_t count, double* a, const double* xs,
                                         double* checks);

    // All three keep their room from one compilation to the next.
    std::vector<Op> ops_; // postfix: the operands of a call before it
    std::vector<double> stack_;
    std::vector<double> blockStack_; // kBlockSize numbers per stack level, the variable first
    std::vector<Frame> frames_;
};
