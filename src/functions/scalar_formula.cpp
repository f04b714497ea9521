#include "functions/scalar_formula.h"

#include <algorithm>
#include <cmath>

#include "engine/func_node.h"
#include "engine/keyword_table.h"

bool ScalarFormula::CompileNode(const CFuncNode& node, std::string_view variable, Op& op) const {
    op = {OpKind::Constant, 0, 0, {}, ScalarOperator::None};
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
    op.arity = node.ChildCount();
    if (node.keyword->group == kGroupNormal) {
        op.kind = OpKind::Normal;
        return FindNormalScalarFunction(*node.keyword, op.arity, op.normal);
    }
    if (node.keyword->group == kGroupOperator) {
        op.kind = OpKind::Operator;
        op.op = FindScalarOperator(node);
        return op.op != ScalarOperator::None;
    }
    return false;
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
        depth += 1 - op.arity; // a call takes its operands and leaves its number
        deepest = std::max(deepest, depth);
        frames.pop_back();
    }
    stack_.resize(static_cast<size_t>(deepest));
    return true;
}

bool ScalarFormula::Evaluate(double x, double& y) {
    double* top = stack_.data(); // one past the last operand
    for (const Op& op : ops_) {
        double result = 0;
        switch (op.kind) {
        case OpKind::Constant:
            *top++ = op.constant;
            continue;
        case OpKind::Variable:
            *top++ = x;
            continue;
        case OpKind::Normal:
            result = op.arity == 1 ? ComputeNormalScalar(op.normal, top[-1], 0)
                                   : ComputeNormalScalar(op.normal, top[-2], top[-1]);
            break;
        case OpKind::Operator:
            result = op.arity == 1 ? ComputeScalarOperator(op.op, top[-1], 0)
                                   : ComputeScalarOperator(op.op, top[-2], top[-1]);
            break;
        }
        if (!std::isfinite(result))
            return false;
        top -= op.arity;
        *top++ = result;
    }
    y = stack_[0];
    return true;
}
