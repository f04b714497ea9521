#pragma once

struct VariableCall;

// series: the sum of the formula at left + i * h for i = 0 .. n - 1, starting from 0;
// product: their product, starting from 1. Every sample must be finite.
void EvaluateSeriesOrProduct(const VariableCall& call);
