/*
 * Reduces a list of numbers to one number, keeping nothing between calls and reporting no errors.
 * The variance and both deviations run through the values twice, first for the mean by way of Sum,
 * then for the squared distances from it. The divisor and the multiple rest on TwoDivisor. Only
 * Median needs memory of its own, for a sorted copy.
 */
#include "functions/statistics_functions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

double Maximum(std::span<const double> values) {
    double current = -std::numeric_limits<double>::infinity();
    for (double x : values) {
        // A not-a-number compares false and is passed over, in Minimum too.
        if (x > current)
            current = x;
    }
    return current;
}

double Minimum(std::span<const double> values) {
    double current = std::numeric_limits<double>::infinity();
    for (double x : values) {
        if (x < current)
            current = x;
    }
    return current;
}

double Sum(std::span<const double> values) {
    double sum = 0.0;
    for (double x : values)
        sum = sum + x;
    return sum;
}

double PowerSum(std::span<const double> values) {
    double sum = 0.0;
    if (values.empty())
        return sum;
    const double exponent = values.front();
    // For 2, 3, 4 the exponent is 2 and the sum 9 + 16 = 25.
    for (double x : values.subspan(1))
        sum = sum + std::pow(x, exponent);
    return sum;
}

double Mean(std::span<const double> values) {
    return Sum(values) / static_cast<double>(values.size());
}

double Variance(std::span<const double> values) {
    const double n = static_cast<double>(values.size());
    const double mean = Sum(values) / n;
    double sum = 0.0;
    for (double x : values) {
        const double deviation = x - mean;
        sum = sum + deviation * deviation;
    }
    return sum / n;
}

namespace {

double SquaredDeviations(std::span<const double> values) {
    const double mean = Sum(values) / static_cast<double>(values.size());
    double sum = 0.0;
    for (double x : values) {
        const double deviation = x - mean;
        sum = sum + deviation * deviation;
    }
    return sum;
}

// Euclid's algorithm on magnitudes: 12, 18 becomes 18, 12, then 12, 6, then 6, 0, giving 6.
double TwoDivisor(double a, double b) {
    a = std::fabs(a);
    b = std::fabs(b);
    while (b != 0) {
        const double rest = std::fmod(a, b);
        a = b;
        b = rest;
    }
    return a;
}

} // namespace

double SampleStandardDeviation(std::span<const double> values) {
    // A single finite value gives 0 / 0, not a number.
    return std::sqrt(SquaredDeviations(values) / static_cast<double>(values.size() - 1));
}

double PopulationStandardDeviation(std::span<const double> values) {
    return std::sqrt(SquaredDeviations(values) / static_cast<double>(values.size()));
}

double GreatestCommonDivisor(std::span<const double> values) {
    // 0 is neutral here, since TwoDivisor(0, x) is the magnitude of x.
    double divisor = 0.0;
    for (double x : values)
        divisor = TwoDivisor(divisor, x);
    return divisor;
}

double LeastCommonMultiple(std::span<const double> values) {
    double multiple = 1.0;
    for (double x : values) {
        if (x == 0)
            return 0.0;
        // Dividing first keeps the intermediate number small: 4 and 6 give 4 / 2 * 6 = 12.
        multiple = multiple / TwoDivisor(multiple, x) * std::fabs(x);
    }
    return multiple;
}

double Median(std::span<const double> values) {
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // A not-a-number has no place in an ascending order (and would break the sort's ordering).
    if (std::any_of(values.begin(), values.end(), [](double x) { return std::isnan(x); }))
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    if (n % 2 == 1)
        return sorted[(n - 1) / 2];
    // For 1, 2, 3, 10 this is (2 + 3) * 0.5 = 2.5.
    return (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}
