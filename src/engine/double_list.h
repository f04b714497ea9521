#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A plain growable list of doubles for collecting numbers (statistics arguments, matrix
// columns, output). Room for the first 1000 numbers is taken on the first Add.
class CDoubleList {
public:
    static constexpr int32_t kInitialCapacity = 1000;

    // Appends x and returns the new count.
    int32_t Add(double x);
    void Clear() { items_.clear(); }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    double At(int32_t index) const { return items_[static_cast<std::size_t>(index)]; }
    double operator[](int32_t index) const { return At(index); }
    double& operator[](int32_t index) { return items_[static_cast<std::size_t>(index)]; }
    const double* Data() const { return items_.data(); }
    double* Data() { return items_.data(); }
    const double* begin() const { return items_.data(); }
    const double* end() const { return items_.data() + items_.size(); }

private:
    std::vector<double> items_;
};
