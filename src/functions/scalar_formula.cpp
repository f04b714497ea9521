#include "functions/scalar_formula.h"

#include <algorithm>
#include <cmath>

#include "engine/func_node.h"
#include "engine/keyword_table.h"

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
        if (node.freeName == variable) {
            op.kind = OpKind::Variable;
            return true;
        }
        // the variable of an outer variable function keeps its value while this one samples
        if (!node.evaluated || !node.value.IsSingleNumber() || node.value.isComplex)
            return false;
        op.constant = node.value.At(0, 0);
        return true;
    case NodeCall:
        break;
    default:
        return false;
    }
    if (node.keyword == nullptr)
        return false;
    bool found = false;
    if (node.keyword->group == kGroupNormal) {
        NormalScalarFunction function;
        found = FindNormalScalarFunction(*node.keyword, node.ChildCount(), function);
        op.unary = function.unary;
        op.binary = function.binary;
    } else if (node.keyword->group == kGroupOperator) {
        ScalarOperatorFunction function;
        found = FindScalarOperator(node, function);
        op.unary = function.unary;
        op.binary = function.binary;
    }
    op.kind = op.unary != nullptr ? OpKind::Unary : OpKind::Binary;
    return found;
}

// How many operands an op takes.
int32_t ScalarFormula::Arity(const Op& op) {
    switch (op.kind) {
    case OpKind::Unary:
        return 1;
    case OpKind::Binary:
        return 2;
    default:
        return 0;
    }
}

bool ScalarFormula::Compile(const CFuncNode& formula, std::string_view variable) {
    ops_.clear();
    std::vector<Frame>& frames = frames_;
    frames.assign(1, {&formula, 0});
    int32_t depth = 0;
    int32_t deepest = 0;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const CFuncNode& node = *frame.node;
        if (node.kind == NodeCall && frame.next < node.ChildCount()) {
            const CFuncNode& child = node.Child(frame.next++);
            frames.push_back({&child, 0});
            continue;
        }
        Op op;
        if (!CompileNode(node, variable, op)) {
            ops_.clear();
            return false;
        }
        ops_.push_back(op);
        depth += 1 - Arity(op); // a call takes its operands and leaves its number
        deepest = std::max(deepest, depth);
        frames.pop_back();
    }
    stack_.resize(static_cast<size_t>(deepest));
    return true;
}

bool ScalarFormula::Evaluate(double x, double& y) {
    double* top = stack_.data(); // one past the last operand
    for (const Op& op : ops_) {
        switch (op.kind) {
        case OpKind::Constant:
            *top++ = op.constant;
            break;
        case OpKind::Variable:
            *top++ = x;
            break;
        case OpKind::Unary:
            top[-1] = op.unary(top[-1]);
            if (!std::isfinite(top[-1]))
                return false;
            break;
        case OpKind::Binary:
            --top;
            top[-1] = op.binary(top[-1], top[0]);
            if (!std::isfinite(top[-1]))
                return false;
            break;
        }
    }
    y = stack_[0];
    return true;
}
