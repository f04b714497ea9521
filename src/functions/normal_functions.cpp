/*
 * Evaluates the numeric functions that return one number: elementary maths, comparisons, rounding,
 * calendar values and statistics. EvaluateNormalFunction turns the keyword row into a Member,
 * collects the arguments into the shared scratch column, copies them into NumberArgs, checks their
 * count, and lets Compute choose the formula. StoreNumberResult then decides whether a non-finite
 * number may enter the node. FindNormalScalarFunction is a second way in: it hands out plain
 * function pointers for the members that need no argument checks. Both ways end in the same Unary
 * and Binary switches, so a formula changed there changes for both.
 */
#include "functions/normal_functions.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/calc_value.h"
#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "engine/keyword_table.h"
#include "engine/numeric_text.h"
#include "engine/param_checks.h"
#include "functions/collect_args.h"
#include "functions/date_functions.h"
#include "functions/decimal_round.h"
#include "functions/statistics_functions.h"

namespace {

// An unmatched keyword is reported under the Evaluation origin; the failures of arguments and
// results further down use the Normal origin.
constexpr ErrorCode kUnknownType{ErrorOrigin::Evaluation, 5};
constexpr ErrorCode kCount{ErrorOrigin::Normal, 5};
constexpr ErrorCode kCheck{ErrorOrigin::Normal, ErrorCode::kBarePrefix};
constexpr ErrorCode kNonFinite{ErrorOrigin::Normal, 10};

constexpr double kPi = 3.141592653589793;
// The reciprocal of 180 lets rad multiply instead of divide. The last digit may differ from that
// of a true division, so swapping one for the other can change results.
constexpr double kOneIn180 = 0.005555555555555556;
constexpr double kOneThird = 0.3333333333333333;

// clang-format off
enum class Member {
    // The enumerators serve as indexes into the function tables below, so they must run from 0
    // without gaps. Lcm has to stay last, because kMemberCount is derived from it; a member added
    // after it would fall outside the tables.
    Sign, Not, Bool, Int, Frac, Sqrt, Cbrt, Rad, Deg, Inv, Ln, Log10, Exp,
    Sin, Cos, Tan, Ctg, Asin, Acos, Atan, Actg, Sinh, Cosh, Tanh, Ctgh,
    Floor, Ceil, Trunc, Asinh, Acosh, Atanh,
    Factorial, Reminder, Round, Log, Root, Pow, Atan2, Hypot,
    Compare, Equals, NotEquals, GreatThan, GreatEquals, LessThan, LessEquals,
    Permutation, Combination,
    Days, DayOfYear, Weekday,
    Max, Min, Count, Sum, SumN, Mean, Variance, Median,
    Stdev, Pstdev, Gcd, Lcm,
};

// Every name of keyword group 3, aliases included.
constexpr NamedMember<Member> kMemberNames[] = {
    {"sign", Member::Sign},
    {"not", Member::Not},
    {"bool", Member::Bool}, {"boolean", Member::Bool},
    {"int", Member::Int}, {"integer", Member::Int},
    {"frac", Member::Frac}, {"fractional", Member::Frac},
    {"sqrt", Member::Sqrt}, {"square_root", Member::Sqrt},
    {"cbrt", Member::Cbrt}, {"cube_root", Member::Cbrt},
    {"rad", Member::Rad}, {"radian", Member::Rad},
    {"deg", Member::Deg}, {"degree", Member::Deg},
    {"inv", Member::Inv}, {"invert", Member::Inv},
    {"ln", Member::Ln},
    {"log10", Member::Log10},
    {"exp", Member::Exp}, {"exponential", Member::Exp},
    {"sin", Member::Sin}, {"cos", Member::Cos}, {"tan", Member::Tan}, {"ctg", Member::Ctg},
    {"asin", Member::Asin}, {"acos", Member::Acos}, {"atan", Member::Atan},
    {"actg", Member::Actg},
    {"sinh", Member::Sinh}, {"cosh", Member::Cosh}, {"tanh", Member::Tanh},
    {"ctgh", Member::Ctgh},
    {"floor", Member::Floor}, {"ceil", Member::Ceil}, {"trunc", Member::Trunc},
    {"asinh", Member::Asinh}, {"acosh", Member::Acosh}, {"atanh", Member::Atanh},
    {"round", Member::Round},
    {"atan2", Member::Atan2}, {"hypot", Member::Hypot},
    {"factorial", Member::Factorial},
    {"reminder", Member::Reminder},
    {"log", Member::Log},
    {"root", Member::Root},
    {"pow", Member::Pow}, {"power", Member::Pow},
    {"cmp", Member::Compare}, {"compare", Member::Compare},
    {"equals", Member::Equals},
    {"not_equals", Member::NotEquals},
    {"great_than", Member::GreatThan},
    {"great_equals", Member::GreatEquals},
    {"less_than", Member::LessThan},
    {"less_equals", Member::LessEquals},
    {"permutation", Member::Permutation},
    {"combination", Member::Combination},
    {"days", Member::Days},
    {"days_of_the_year", Member::DayOfYear},
    {"weekday", Member::Weekday},
    {"max", Member::Max}, {"maximum", Member::Max},
    {"min", Member::Min}, {"minimum", Member::Min},
    {"count", Member::Count},
    {"sum", Member::Sum}, {"summary", Member::Sum},
    {"sum_n", Member::SumN}, {"summary_n", Member::SumN},
    {"mean", Member::Mean}, {"average", Member::Mean},
    {"variance", Member::Variance},
    {"median", Member::Median},
    {"stdev", Member::Stdev}, {"pstdev", Member::Pstdev},
    {"gcd", Member::Gcd}, {"lcm", Member::Lcm},
};
// clang-format on

// The member of a keyword row, by the row's index: a call finds it without looking at its name.
std::optional<Member> FindMember(const KeywordEntry& keyword) {
    // Built once, on the first call, and shared by all later calls; C++ makes the initialisation
    // of a local static safe across threads.
    static const KeywordMembers<Member> members(kMemberNames);
    return members.Of(&keyword);
}

// clang-format off
// The functions of one argument x.
double Unary(Member member, double x) {
    // No case tests its domain. With the usual floating-point rules inv of 0 gives infinity and
    // sqrt of -1 gives NaN; such values travel on as ordinary doubles until StoreNumberResult
    // rejects or accepts them.
    switch (member) {
    // Two outcomes only: 0 counts as not negative and gives 1.
    case Member::Sign: return x < 0 ? -1.0 : 1.0;
    case Member::Not: return x == 0 ? 1.0 : 0.0;
    case Member::Bool: return x == 0 ? 0.0 : 1.0;
    // Cuts toward zero, so -2.75 becomes -2, while floor gives -3.
    case Member::Int: return std::trunc(x);
    // The fraction keeps the sign of x: -2.75 gives -2.75 - (-2) = -0.75, so int and frac add up
    // to x again.
    case Member::Frac: return x - std::trunc(x);
    case Member::Sqrt: return std::sqrt(x);
    case Member::Cbrt: return std::pow(x, kOneThird);
    case Member::Rad: return (kPi * x) * kOneIn180;
    case Member::Deg: return (x * 180.0) / kPi;
    case Member::Inv: return 1.0 / x;
    case Member::Ln: return std::log(x);
    case Member::Log10: return std::log10(x);
    case Member::Exp: return std::exp(x);
    case Member::Sin: return std::sin(x);
    case Member::Cos: return std::cos(x);
    case Member::Tan: return std::tan(x);
    case Member::Ctg: return std::cos(x) / std::sin(x);
    case Member::Asin: return std::asin(x);
    case Member::Acos: return std::acos(x);
    case Member::Atan: return std::atan(x);
    case Member::Actg: return std::atan(1.0 / x);
    case Member::Sinh: return std::sinh(x);
    case Member::Cosh: return std::cosh(x);
    case Member::Tanh: return std::sinh(x) / std::cosh(x);
    case Member::Ctgh: return std::cosh(x) / std::sinh(x);
    case Member::Floor: return std::floor(x);
    case Member::Ceil: return std::ceil(x);
    case Member::Trunc: return std::trunc(x);
    case Member::Asinh: return std::asinh(x);
    case Member::Acosh: return std::acosh(x);
    case Member::Atanh: return std::atanh(x);
    case Member::Factorial: return Factorial(x);
    // Reached by the members that are not functions of one number. The function table instantiates
    // Unary for every member, so these need a value too.
    default: return std::nan("");
    }
}

// x to the power y. The square is x * x, the correctly rounded result, where pow may be one unit in
// the last place off; every other exponent goes to pow.
double Power(double x, double y) {
    return y == 2.0 ? x * x : std::pow(x, y);
}

// The functions of two arguments that check nothing: powers, logarithms and comparisons.
double Binary(Member member, double x, double y) {
    switch (member) {
    // The base comes first: log(2, 8) is log10(8) / log10(2), about 3. A base of 1 divides by zero
    // and leaves a non-finite result.
    case Member::Log: return std::log10(y) / std::log10(x);
    // The second argument is the degree: root(27, 3) is 27 to the power 1/3, about 3.
    case Member::Root: return std::pow(x, 1.0 / y);
    case Member::Pow: return Power(x, y);
    case Member::Atan2: return std::atan2(x, y);
    case Member::Hypot: return std::hypot(x, y);
    case Member::Compare: return x > y ? 1.0 : (x < y ? -1.0 : 0.0);
    case Member::Equals: return x == y ? 1.0 : 0.0;
    case Member::NotEquals: return x != y ? 1.0 : 0.0;
    case Member::GreatThan: return x > y ? 1.0 : 0.0;
    case Member::GreatEquals: return x >= y ? 1.0 : 0.0;
    case Member::LessThan: return x < y ? 1.0 : 0.0;
    case Member::LessEquals: return x <= y ? 1.0 : 0.0;
    case Member::Permutation: return Factorial(x) / Factorial(y);
    // For x = 5 and y = 2 this is 120 / (2 * 6) = 10.
    case Member::Combination: return Factorial(x) / (Factorial(y) * Factorial(x - y));
    default: return std::nan("");
    }
}

// Unary and Binary with the member fixed, one function per member, so that a caller computing
// from plain numbers calls the member directly.
template <Member M> double UnaryMember(double x) { return Unary(M, x); }
// Member is a template argument here, so a table entry needs no member passed at run time and fits
// a plain function pointer.
template <Member M> double BinaryMember(double x, double y) { return Binary(M, x, y); }

// Enumerators start at 0, so the last one plus 1 is their number.
constexpr size_t kMemberCount = static_cast<size_t>(Member::Lcm) + 1;

// Expands the indexes 0, 1, 2 and so on into one function address each, in enum order. That order
// is what lets a Member cast to size_t select its own function.
template <size_t... I>
constexpr std::array<double (*)(double), kMemberCount> UnaryMembers(std::index_sequence<I...>) {
    return {&UnaryMember<static_cast<Member>(I)>...};
}
template <size_t... I>
constexpr std::array<double (*)(double, double), kMemberCount>
BinaryMembers(std::index_sequence<I...>) {
    return {&BinaryMember<static_cast<Member>(I)>...};
}

// Both tables hold an entry for every member, even where the member has no such form and the entry
// just returns NaN. Callers must therefore pick the table by arity first, as
// FindNormalScalarFunction does.
constexpr auto kUnaryMembers = UnaryMembers(std::make_index_sequence<kMemberCount>());
constexpr auto kBinaryMembers = BinaryMembers(std::make_index_sequence<kMemberCount>());

// The places of round: a whole number >= 0 (checked); beyond every exact digit nothing changes.
int DigitsFrom(double n) {
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined: 1e300 becomes 2000, 3.0 becomes 3.
    return n > 2000.0 ? 2000 : static_cast<int>(n);
}

// reminder: the remainder of |x| by |y| with the sign of x; both of one sign.
bool Remainder(double x, double y, const CFuncNode& node, int32_t sentenceIndex, double& result,
               std::string& error) {
    // Both zero cases are settled before the sign check, so a zero operand never reaches it. With
    // x = 0 the result is 0 even when y is 0 too.
    if (x == 0) {
        result = 0.0;
        return true;
    }
    // A zero divisor leaves x unchanged instead of failing.
    if (y == 0) {
        result = x;
        return true;
    }
    if (!CheckSameSign(kCheck, sentenceIndex, node.Name(), x, y, error)) return false;
    // The work is done on magnitudes and the sign put back afterwards: for x = -7 and y = -3, 7 is
    // reduced below 3 to 1, and the result is -1.
    double r = std::fabs(x);
    ReduceBelow(std::fabs(y), r);
    result = x < 0 ? -r : r;
    return true;
}

// Passes the whole argument list to the function for that member. It checks nothing itself, so gcd
// and lcm must come through Compute, which tests for whole numbers first.
double Statistic(Member member, std::span<const double> values) {
    switch (member) {
    case Member::Max: return Maximum(values);
    case Member::Min: return Minimum(values);
    case Member::Count: return static_cast<double>(values.size());
    case Member::Sum: return Sum(values);
    case Member::SumN: return PowerSum(values);
    case Member::Mean: return Mean(values);
    case Member::Variance: return Variance(values);
    case Member::Median: return Median(values);
    case Member::Stdev: return SampleStandardDeviation(values);
    case Member::Pstdev: return PopulationStandardDeviation(values);
    case Member::Gcd: return GreatestCommonDivisor(values);
    case Member::Lcm: return LeastCommonMultiple(values);
    default: return std::nan("");
    }
}
// clang-format on

// The member's result, after the checks that it makes of its own arguments.
bool Compute(Member member, const NumberArgs& a, const CFuncNode& node, int32_t sentenceIndex,
             double& result, std::string& error) {
    // The fixed indexes a[0] and a[1] are not bounds-checked. They rely on CountFits having
    // accepted the count, and so on the minArgs of the keyword row being large enough for the
    // member.
    switch (member) {
    case Member::Factorial:
        if (!CheckWholeNumber(kCheck, sentenceIndex, node.Name(), a[0], false, error))
            return false;
        result = Factorial(a[0]);
        return true;
    case Member::Reminder:
        return Remainder(a[0], a[1], node, sentenceIndex, result, error);
    case Member::Round:
        // The number of places is optional. With one argument a[1] must not be read, and the value
        // is rounded to 0 places.
        if (a.Count() == 2 &&
            !CheckWholeNumber(kCheck, sentenceIndex, node.Name(), a[1], false, error))
            return false;
        result = RoundHalfAwayFromZero(a[0], a.Count() == 2 ? DigitsFrom(a[1]) : 0);
        return true;
    case Member::Gcd:
    case Member::Lcm:
        // The whole list is checked before any of it is used, so one bad argument stops the
        // calculation with an error.
        if (!CheckWholeNumbers(kCheck, sentenceIndex, node.Name(), a.All(), false, error))
            return false;
        result = Statistic(member, a.All());
        return true;
    case Member::Permutation:
    case Member::Combination:
        if (!CheckWholeNumbers(kCheck, sentenceIndex, node.Name(), a.All(), true, error))
            return false;
        result = Binary(member, a[0], a[1]);
        return true;
    case Member::Days:
    case Member::DayOfYear:
    case Member::Weekday: {
        // The date takes exactly three numbers. This test stands beside the limits of the keyword
        // row, so a[2] is never read from a shorter list.
        if (a.Count() != 3)
            return ReportError(kCount, sentenceIndex, node, DiagMessage::ParameterCountIncorrect,
                               error);
        const DateResult what = member == Member::Days      ? DateResult::DayCount
                                : member == Member::Weekday ? DateResult::Weekday
                                                            : DateResult::DayOfYear;
        return EvaluateDate(what, a[0], a[1], a[2], node, sentenceIndex, result, error);
    }
    case Member::Max:
    case Member::Min:
    case Member::Count:
    case Member::Sum:
    case Member::SumN:
    case Member::Mean:
    case Member::Variance:
    case Member::Median:
    case Member::Stdev:
    case Member::Pstdev:
        result = Statistic(member, a.All());
        return true;
    case Member::Log:
    case Member::Root:
    case Member::Pow:
    case Member::Atan2:
    case Member::Hypot:
    case Member::Compare:
    case Member::Equals:
    case Member::NotEquals:
    case Member::GreatThan:
    case Member::GreatEquals:
    case Member::LessThan:
    case Member::LessEquals:
        result = Binary(member, a[0], a[1]);
        return true;
    // Everything not named above is a function of one number. A new member with two arguments or a
    // list needs its own case, or it would land here and lose all but its first argument.
    default:
        result = Unary(member, a[0]);
        return true;
    }
}

// A negative maxArgs means no upper limit: with minArgs 1 and maxArgs -1, 50 arguments fit and 0
// do not.
bool CountFits(const KeywordEntry& keyword, int32_t count) {
    return count >= keyword.minArgs && (keyword.maxArgs < 0 || count <= keyword.maxArgs);
}

} // namespace

// Multiplies downward from x without requiring a whole number: 5 gives 5 * 4 * 3 * 2 = 120, and
// 2.5 gives 2.5 * 1.5 = 3.75. NaN fails the first comparison and gives 1. Checks for whole numbers
// belong to the callers.
double Factorial(double x) {
    double product = 1.0;
    for (double factor = x; factor > 1.0 && !std::isinf(product); factor = factor - 1.0)
        product = product * factor;
    return product;
}

// The one gate for non-finite numbers on this path. On rejection nothing is added to the node's
// value, and the caller learns of it only through error, since nothing is returned.
void StoreNumberResult(CFuncNode& node, double result, int32_t sentenceIndex, std::string& error) {
    if (!node.acceptNonFinite && !std::isfinite(result)) {
        ReportNonFinite(kNonFinite, sentenceIndex, node, error);
        return;
    }
    node.value.AppendNumberRow(result);
}

// Copies the first cell of each row, so the numbers no longer depend on the shared scratch column
// once this returns. Up to 4 go into the inline array, more into the vector. data_ points into the
// object's own storage, which is why copying is deleted: a copied pointer would still refer to the
// source object.
NumberArgs::NumberArgs(const CCalcValue& column) : count_(column.RowCount()) {
    double* target = inline_;
    if (count_ > kInlineCount) {
        // Sized once, before its address is taken; a later resize could move the elements and
        // leave data_ dangling.
        heap_.resize(static_cast<size_t>(count_));
        target = heap_.data();
    }
    for (int32_t i = 0; i < count_; ++i)
        target[i] = column.At(i, 0);
    data_ = target;
}

// Offers a direct function only where skipping Compute changes nothing. Members that check
// arguments, such as factorial or gcd, and those that take a list fall to the default and return
// false. On false, function is left as it was.
bool FindNormalScalarFunction(const KeywordEntry& keyword, int32_t argCount,
                              NormalScalarFunction& function) {
    const std::optional<Member> member = FindMember(keyword);
    if (!member || !CountFits(keyword, argCount))
        return false;
    int32_t arity = 0;
    // clang-format off
    switch (*member) {
    // This list and the next must match the unchecked cases of Compute. A member that gains a
    // check there has to be removed here, or callers of the pointer would bypass it.
    case Member::Log: case Member::Root: case Member::Pow: case Member::Compare:
    case Member::Equals: case Member::NotEquals: case Member::GreatThan:
    case Member::GreatEquals: case Member::LessThan: case Member::LessEquals:
    case Member::Atan2: case Member::Hypot:
        arity = 2;
        break;
    // the members that Compute hands to Unary without a check
    case Member::Sign: case Member::Not: case Member::Bool: case Member::Int: case Member::Frac:
    case Member::Sqrt: case Member::Cbrt: case Member::Rad: case Member::Deg: case Member::Inv:
    case Member::Ln: case Member::Log10: case Member::Exp: case Member::Sin: case Member::Cos:
    case Member::Tan: case Member::Ctg: case Member::Asin: case Member::Acos: case Member::Atan:
    case Member::Actg: case Member::Sinh: case Member::Cosh: case Member::Tanh: case Member::Ctgh:
    case Member::Floor: case Member::Ceil: case Member::Trunc: case Member::Asinh:
    case Member::Acosh: case Member::Atanh:
        arity = 1;
        break;
    default:
        return false;
    }
    // clang-format on
    if (argCount != arity)
        return false;
    const size_t index = static_cast<size_t>(*member);
    // Clears whatever the caller's struct held, so exactly one pointer is set afterwards.
    function = {};
    if (arity == 1) {
        function.unary = kUnaryMembers[index];
    } else {
        function.binary = kBinaryMembers[index];
        function.power = *member == Member::Pow;
    }
    return true;
}

// The steps depend on their order: the member must be known before work is spent on arguments,
// collection fills the scratch that NumberArgs reads, and the count must be checked before Compute
// indexes the list. The node's value is written only in the last step.
void EvaluateNormalFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error) {
    // Every keyword of the group has a member; a row without one is not this family's.
    const std::optional<Member> member =
        keyword != nullptr ? FindMember(*keyword) : std::optional<Member>();
    if (!member) {
        ReportError(kUnknownType, sentenceIndex, node, DiagMessage::UnknownFunctionType, error);
        return;
    }
    if (!CollectNumberArgs(node, sentenceIndex, settings, error))
        return;
    const NumberArgs args(ArgumentScratch());
    if (!CountFits(*keyword, args.Count())) {
        ReportError(kCount, sentenceIndex, node, DiagMessage::ParameterCountIncorrect, error);
        return;
    }
    double result = 0.0;
    if (!Compute(*member, args, node, sentenceIndex, result, error))
        return;
    StoreNumberResult(node, result, sentenceIndex, error);
}
