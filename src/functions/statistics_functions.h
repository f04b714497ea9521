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
// The sample standard deviation (divided by n - 1; at least two values) and the population one
// (divided by n).
double SampleStandardDeviation(std::span<const double> values);
double PopulationStandardDeviation(std::span<const double> values);
// Of whole numbers: the greatest common divisor and the least common multiple of their
// magnitudes; 0 with any 0 for the multiple, and for the divisor only when all are 0.
double GreatestCommonDivisor(std::span<const double> values);
double LeastCommonMultiple(std::span<const double> values);
double Median(std::span<const double> values);
