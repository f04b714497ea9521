#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CCalcValue;
class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The normal and statistics functions (keyword group 3), called after the node's arguments are
// evaluated. Every argument must be a single number; the result is one number.
void EvaluateNormalFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);

// A normal function that computes its number from one or two numbers without checks of its own,
// for callers that evaluate a formula from plain numbers (the sampling of the variable functions):
// the number EvaluateNormalFunction computes from those arguments, before it tests whether the
// number is finite. One of the two is set.
// `power` marks the power function, whose square x * x a caller may compute inline.
struct NormalScalarFunction {
    double (*unary)(double x) = nullptr;
    double (*binary)(double x, double y) = nullptr;
    bool power = false;
};

// The function of a keyword row called with argCount arguments; false for the members that check
// their arguments or take a list, and for a count the member does not take.
bool FindNormalScalarFunction(const KeywordEntry& keyword, int32_t argCount,
                              NormalScalarFunction& function);

// x * (x - 1) * (x - 2) * ... while the running factor is above 1, so 1 for any x not above 1.
// The product stops growing once it is infinite, which bounds the work for any x.
double Factorial(double x);

// Stores a numeric result in the node's value, or reports it with "generates an infinite or
// unaccepted number" (E006-10) when it is not finite and the node does not accept that.
void StoreNumberResult(CFuncNode& node, double result, int32_t sentenceIndex, std::string& error);

// The numbers of a column collected by CollectNumberArgs, in order, as one list. A few numbers
// are held without allocating.
class NumberArgs {
public:
    explicit NumberArgs(const CCalcValue& column);
    NumberArgs(const NumberArgs&) = delete;
    NumberArgs& operator=(const NumberArgs&) = delete;

    int32_t Count() const { return count_; }
    double operator[](int32_t index) const { return data_[index]; }
    std::span<const double> All() const { return {data_, static_cast<size_t>(count_)}; }

private:
    static constexpr int32_t kInlineCount = 4;
    double inline_[kInlineCount] = {};
    std::vector<double> heap_;
    const double* data_ = inline_;
    int32_t count_ = 0;
};
