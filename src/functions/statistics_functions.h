#pragma once

#include <span>

// The statistics members of the normal functions over the arguments x1 ... xn in the order
// written, n >= 1. Sums run from the first argument to the last, starting from 0.

// The largest value, found from minus infinity by replacing on every strictly greater value.
double Maximum(std::span<const double> values);
// The smallest value, found from plus infinity by replacing on every strictly smaller value.
double Minimum(std::span<const double> values);
double Sum(std::span<const double> values);
// pow(x2, p) + ... + pow(xn, p) with the exponent p = x1; 0 when only p is given.
double PowerSum(std::span<const double> values);
// Sum / n.
double Mean(std::span<const double> values);
// Population variance: the sum of (xi - mean)^2, divided by n.
double Variance(std::span<const double> values);
// The middle value of the sorted values, or the mean of the two middle ones (their sum times
// 0.5). Not a number when any value is not a number.
double Median(std::span<const double> values);
