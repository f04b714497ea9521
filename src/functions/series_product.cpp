/*
 * Folds the formula's samples into a sum or a product and stores it in the node once every step
 * has succeeded.
 */
#include "functions/series_product.h"

#include "functions/variable_binding.h"
#include "functions/variable_call.h"

void EvaluateSeriesOrProduct(const VariableCall& call) {
    const bool product = call.member == VariableMember::Product;
    FormulaSampler formula(call, call.Formula());
    // With no steps, this start value is the result.
    double result = product ? 1.0 : 0.0;
    for (int64_t i = 0; i < call.steps; ++i) {
        double y = 0;
        if (!EvaluateAtStep(call, formula, call.left, call.step, i, call.steps, y, true))
            return;
        if (product) {
            result *= y;
        } else {
            result += y;
        }
    }
    call.node.value.Clear();
    call.node.value.AppendNumberRow(result);
}
