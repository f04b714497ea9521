/*
 * Evaluates word limits, bitwise operations and shifts on whole numbers held as doubles. Control
 * runs from collecting the child values into the shared argument scratch, through the lookup of
 * the keyword, to a check of the argument count and then of the values themselves. Operands are
 * reduced below 2 to the power of the width before any bit work, so the combining loop sees
 * numbers of one word. A step that fails has already reported its error, and its caller just
 * returns without storing a result.
 */
#include "functions/bits_functions.h"

#include <cmath>
#include <optional>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "engine/numeric_text.h"
#include "engine/param_checks.h"
#include "functions/collect_args.h"
#include "functions/normal_functions.h"
#include "lang/calc_settings.h"

namespace {

constexpr ErrorCode kNoArguments{ErrorOrigin::BitsCount, 1};
constexpr ErrorCode kCount{ErrorOrigin::BitsCount, 2};
constexpr ErrorCode kCheck{ErrorOrigin::Normal, ErrorCode::kBarePrefix};
constexpr ErrorCode kUnknownType{ErrorOrigin::Evaluation, 5};

enum class Member { MaxInt, MinInt, MaxUint, Not, And, Or, Xor, LeftShift, RightShift };

// Every name of keyword group 2, aliases included.
constexpr NamedMember<Member> kMemberNames[] = {
    {"max_int", Member::MaxInt},         {"min_int", Member::MinInt},
    {"max_uint", Member::MaxUint},       {"bit_not", Member::Not},
    {"bitwise_not", Member::Not},        {"bit_and", Member::And},
    {"bitwise_and", Member::And},        {"bit_or", Member::Or},
    {"bitwise_or", Member::Or},          {"bit_xor", Member::Xor},
    {"bitwise_xor", Member::Xor},        {"lsh", Member::LeftShift},
    {"left_shift", Member::LeftShift},   {"rsh", Member::RightShift},
    {"right_shift", Member::RightShift},
};

// The lookup table is built once, on the first call. An empty result means the keyword belongs to
// none of the names above, which the caller reports as an unknown function type.
std::optional<Member> FindMember(const KeywordEntry* keyword) {
    static const KeywordMembers<Member> members(kMemberNames);
    return members.Of(keyword);
}

enum class BitRule { And, Or, Xor };

// Peels the lowest bit off both operands in each pass, while power holds the weight of that bit.
// For Xor of 6 and 3 the low bits are 0 and 1 (adds 1), then 1 and 1 (adds nothing), then 1 and 0
// (adds 4), giving 5.
double CombineBits(double a, double b, BitRule rule) {
    double result = 0.0;
    // A finite power bounds the passes even for operands that were never reduced to a word.
    for (double power = 1.0; std::isfinite(power); power = power * 2.0) {
        // And can stop once either operand has run out, since its remaining bits are 0. Or and Xor
        // must go on until both have, or the high bits of the longer operand would be lost.
        const bool done = rule == BitRule::And ? (a == 0 || b == 0) : (a == 0 && b == 0);
        if (done)
            break;
        double restA = 0.0;
        double restB = 0.0;
        // Halving a whole number leaves a fraction of 0 or 0.5, so a non-zero fraction means the
        // low bit is set. The whole part becomes the operand of the next pass.
        const bool lowA = std::modf(a / 2.0, &restA) != 0.0;
        const bool lowB = std::modf(b / 2.0, &restB) != 0.0;
        const bool set = rule == BitRule::And  ? (lowA && lowB)
                         : rule == BitRule::Or ? (lowA || lowB)
                                               : (lowA != lowB);
        if (set)
            result = result + power;
        a = restA;
        b = restB;
    }
    return result;
}

// The counts include the width: the limits take the width alone, Not takes a value and a width,
// and the rest take two operands and a width.
int32_t CountRule(Member member) {
    switch (member) {
    case Member::MaxInt:
    case Member::MinInt:
    case Member::MaxUint:
        return 1;
    case Member::Not:
        return 2;
    default:
        return 3;
    }
}

DiagMessage CountMessage(int32_t count) {
    if (count == 1)
        return DiagMessage::ParameterCountIs1;
    if (count == 2)
        return DiagMessage::ParameterCountIs2;
    return DiagMessage::ParameterCountIs3;
}

// A checked width below 2 (0, 1, or a negative one) selects the system bits.
int32_t WidthUsed(double bits, int32_t systemBits) {
    // The conversion is reached only for 2 and above, so it relies on the caller having checked
    // the upper end of the width first.
    return bits >= 2 ? static_cast<int32_t>(bits) : systemBits;
}

// The word limits of a width 2..53.
bool Limit(Member member, double bits, const CFuncNode& node, int32_t sentenceIndex, double& result,
           std::string& error) {
    // Unlike the other members, the limits have no fallback to the system bits. A width of 8 gives
    // a modulus of 256, hence 127 for MaxInt, -128 for MinInt and 255 for MaxUint.
    if (!CheckBitCount(kCheck, sentenceIndex, node.Name(), bits, error))
        return false;
    const double modulus = std::ldexp(1.0, static_cast<int>(bits));
    if (member == Member::MaxInt)
        result = modulus * 0.5 - 1.0;
    if (member == Member::MinInt)
        result = -(modulus * 0.5);
    if (member == Member::MaxUint)
        result = modulus - 1.0;
    return true;
}

bool Not(const NumberArgs& a, int32_t systemBits, const CFuncNode& node, int32_t sentenceIndex,
         double& result, std::string& error) {
    if (!CheckWholeNumbers(kCheck, sentenceIndex, node.Name(), a.All(), false, error))
        return false;
    if (!CheckNotAbove53(kCheck, sentenceIndex, node.Name(), a[1], error))
        return false;
    const double modulus = std::ldexp(1.0, WidthUsed(a[1], systemBits));
    double word = a[0];
    ReduceBelow(modulus, word);
    // Subtracting from the all-ones word flips every bit: 5 at width 8 gives 256 - 5 - 1 = 250.
    // This holds only because the word was first brought below the modulus.
    result = (modulus - word) - 1.0;
    return true;
}

bool TwoOperands(Member member, const NumberArgs& a, int32_t systemBits, const CFuncNode& node,
                 int32_t sentenceIndex, double& result, std::string& error) {
    if (!CheckTwoWholeAndBits(kCheck, sentenceIndex, node.Name(), a[0], a[1], a[2], error))
        return false;
    const int32_t width = WidthUsed(a[2], systemBits);
    const double modulus = std::ldexp(1.0, width);
    double first = a[0];
    ReduceBelow(modulus, first);
    // Shifts leave before the second argument is reduced, because it is a count and not a word. At
    // width 8 a count of 256 would reduce to 0 and return the value unchanged, where a shift that
    // long must give 0.
    if (member == Member::LeftShift || member == Member::RightShift) {
        result = BitShift(first, a[1], width, modulus, member == Member::LeftShift);
        return true;
    }
    double second = a[1];
    ReduceBelow(modulus, second);
    if (member == Member::And)
        result = BitAnd(first, second);
    if (member == Member::Or)
        result = BitOr(first, second);
    if (member == Member::Xor)
        result = BitXor(first, second);
    return true;
}

bool Compute(Member member, const NumberArgs& a, int32_t systemBits, const CFuncNode& node,
             int32_t sentenceIndex, double& result, std::string& error) {
    // The count is settled before any argument is read by index, so the branches below may use
    // a[0] to a[2] as their member requires.
    const int32_t count = CountRule(member);
    if (a.Count() != count)
        return ReportFunctionError(kCount, sentenceIndex, node.Name(), CountMessage(count), error);
    switch (member) {
    case Member::MaxInt:
    case Member::MinInt:
    case Member::MaxUint:
        return Limit(member, a[0], node, sentenceIndex, result, error);
    case Member::Not:
        return Not(a, systemBits, node, sentenceIndex, result, error);
    default:
        return TwoOperands(member, a, systemBits, node, sentenceIndex, result, error);
    }
}

} // namespace

double BitAnd(double a, double b) {
    return CombineBits(a, b, BitRule::And);
}
double BitOr(double a, double b) {
    return CombineBits(a, b, BitRule::Or);
}
double BitXor(double a, double b) {
    return CombineBits(a, b, BitRule::Xor);
}

double BitShift(double a, double n, int32_t bits, double m, bool left) {
    // Every bit has left the word by then. The early return also keeps the loop below shorter than
    // the width, however large n is.
    if (n >= bits)
        return 0.0;
    for (double i = 0; i < n; i = i + 1.0)
        a = left ? a * 2.0 : a / 2.0;
    // Right shifts gather their fraction until here: 7 shifted by 2 is 1.75 and becomes 1. Left
    // shifts lose their overflow in the reduction: 200 shifted by 1 at 8 bits is 400 and becomes
    // 144.
    a = std::trunc(a);
    ReduceBelow(m, a);
    return a;
}

void EvaluateBitsFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                          const CalcSettings& settings, std::string& error) {
    if (!CollectNumberArgs(node, sentenceIndex, settings, error))
        return;
    const NumberArgs args(ArgumentScratch());
    // An empty argument list is reported under its own code before the keyword is looked up, so it
    // never reaches the count check in Compute.
    if (args.Count() == 0) {
        ReportFunctionError(kNoArguments, sentenceIndex, node.Name(),
                            DiagMessage::ParameterCountIncorrect, error);
        return;
    }
    const std::optional<Member> member = FindMember(keyword);
    if (!member) {
        ReportError(kUnknownType, sentenceIndex, node, DiagMessage::UnknownFunctionType, error);
        return;
    }
    double result = 0.0;
    if (!Compute(*member, args, settings.SystemBits(), node, sentenceIndex, result, error))
        return;
    StoreNumberResult(node, result, sentenceIndex, error);
}
