#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/operator_functions.h"
#include "functions/normal_functions.h"

class CFuncNode;

// A formula in one variable that is built only of numbers, the variable, references to formulas
// whose value is a number, names that an outer variable function bound to a number, and calls of
// operator and normal functions that compute a number from numbers without checks of their own:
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

private:
    enum class OpKind : int32_t { Constant, Variable, Unary, Binary };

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
    static int32_t Arity(const Op& op);

    // All three keep their room from one compilation to the next.
    std::vector<Op> ops_; // postfix: the operands of a call before it
    std::vector<double> stack_;
    std::vector<Frame> frames_;
};
