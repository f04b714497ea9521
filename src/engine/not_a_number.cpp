/*
 * Finds NaN and infinite elements in computed values and reports the ones a function produced
 * itself. One generic scan serves both predicates; run over a node's evaluated children, it tells
 * an inherited element from a new one. The two checks belong after node.value is computed and
 * while the child values are still in place, and they pass without scanning once an error is
 * recorded.
 */
#include "engine/not_a_number.h"

#include <cmath>

#include "engine/calc_value.h"
#include "engine/func_node.h"

namespace {

template <typename Test> bool HoldsAny(const CCalcValue& value, Test test) {
    for (int32_t i = 0; i < value.RowCount(); ++i) {
        for (double x : value.Row(i)) {
            if (test(x))
                return true;
        }
    }
    return false;
}

bool IsNotANumber(double x) {
    return std::isnan(x);
}
bool IsNonFinite(double x) {
    return !std::isfinite(x);
}

template <typename Test> bool AnArgumentHolds(const CFuncNode& node, Test test) {
    for (int32_t i = 0; i < node.ChildCount(); ++i) {
        const CFuncNode& child = node.Child(i);
        if (child.evaluated && HoldsAny(child.value, test))
            return true;
    }
    return false;
}

// Whether the value of node holds what test finds and no argument did.
template <typename Test> bool MadeByTheFunction(const CFuncNode& node, Test test) {
    return HoldsAny(node.value, test) && !AnArgumentHolds(node, test);
}

} // namespace

bool HoldsNotANumber(const CCalcValue& value) {
    return HoldsAny(value, IsNotANumber);
}

bool HoldsNonFinite(const CCalcValue& value) {
    return HoldsAny(value, IsNonFinite);
}

bool CheckNotANumberResult(ErrorCode code, int32_t sentenceIndex, const CFuncNode& node,
                           std::string& error) {
    if (!error.empty() || node.acceptNonFinite || !MadeByTheFunction(node, IsNotANumber))
        return true;
    return ReportNonFinite(code, sentenceIndex, node, error);
}

bool CheckNonFiniteResult(ErrorCode code, int32_t sentenceIndex, const CFuncNode& node,
                          std::string& error) {
    if (!error.empty() || node.acceptNonFinite)
        return true;
    // Two separate tests, because an infinite argument that yields a NaN would excuse it under the
    // second test alone; the first compares NaN with NaN only.
    if (!MadeByTheFunction(node, IsNotANumber) && !MadeByTheFunction(node, IsNonFinite))
        return true;
    return ReportNonFinite(code, sentenceIndex, node, error);
}
