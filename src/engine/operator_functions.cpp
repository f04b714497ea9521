/*
 * Evaluates negation, absolute value and the four arithmetic operators on numbers, matrices and
 * complex numbers. EvaluateOperatorFunction maps the keyword to a Member, lets that member's
 * routine read the child values and write node.value, and finally checks the result for a NaN the
 * operator made. Failures are reported through the error string, so the routines simply return
 * after reporting. Negation and absolute value work through the shared ArgumentScratch value,
 * whose contents do not outlast the next use. FindScalarOperator offers the same operators as
 * plain functions on doubles.
 */
#include "engine/operator_functions.h"

#include <cmath>
#include <optional>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "engine/not_a_number.h"
#include "functions/collect_args.h"

namespace {

enum class Member { Negate, Absolute, Plus, Minus, Times, Divide };

// Every name of keyword group 10, aliases included.
constexpr NamedMember<Member> kMemberNames[] = {
    {"neg", Member::Negate},        {"negative", Member::Negate}, {"abs", Member::Absolute},
    {"absolute", Member::Absolute}, {"plus", Member::Plus},       {"minus", Member::Minus},
    {"times", Member::Times},       {"divide", Member::Divide},
};

std::optional<Member> FindMember(const KeywordEntry* keyword) {
    // Built on the first call and reused afterwards, so later lookups do not repeat the work of
    // resolving the names.
    static const KeywordMembers<Member> members(kMemberNames);
    return members.Of(keyword);
}

// A site is not unique to one place: 22 is reported by both AddOrSubtract and Multiply, and 23 by
// Multiply, Divide and SetComplexProduct. Search for the number before reusing or changing one.
constexpr ErrorCode OperatorCode(int site) {
    return {ErrorOrigin::Operator, site};
}

bool Incompatible(int site, int32_t sentenceIndex, const CFuncNode& node, std::string& error) {
    return ReportFunctionError(OperatorCode(site), sentenceIndex, node.Name(),
                               DiagMessage::ParametersIncompatible, error);
}

// A complex number is 1 x 2 with the flag set; the flag alone is not trusted with the indices.
bool IsComplexNumber(const CCalcValue& v) {
    return v.isComplex && v.GetShape() == ValueShape{1, 2};
}

bool IsOneByOne(const CCalcValue& v) {
    return v.GetShape() == ValueShape{1, 1};
}

// value := w * (c + d i), where w is a complex number or a scalar; anything else gives E009-23.
bool SetComplexProduct(CFuncNode& node, const CCalcValue& w, double c, double d,
                       int32_t sentenceIndex, std::string& error) {
    if (IsComplexNumber(w)) {
        const double a = w.At(0, 0);
        const double b = w.At(0, 1);
        // For (1 + 2i) * (3 + 4i) the parts are 1*3 - 2*4 = -5 and 1*4 + 2*3 = 10.
        node.value.SetComplex(a * c - b * d, a * d + b * c);
        return true;
    }
    // A scalar multiplies both parts directly. Treating it as x + 0i would add products with 0,
    // which turn an infinite part into a NaN.
    if (w.IsSingleNumber()) {
        const double x = w.At(0, 0);
        node.value.SetComplex(x * c, x * d);
        return true;
    }
    return Incompatible(23, sentenceIndex, node, error);
}

void Negate(CFuncNode& node, int32_t sentenceIndex, std::string& error) {
    if (node.ChildCount() != 1) {
        ReportFunctionError(OperatorCode(1), sentenceIndex, node.Name(),
                            DiagMessage::ParameterCountIncorrect, error);
        return;
    }
    ArgumentScratch().CopyFrom(node.Child(0).value);
    node.value.CopyFrom(ArgumentScratch(), true);
}

// plus, minus: element-wise on equal shapes; otherwise only a scalar with a complex number
void AddOrSubtract(CFuncNode& node, bool add, int32_t sentenceIndex, std::string& error) {
    const CCalcValue& a = node.Child(0).value;
    const CCalcValue& b = node.Child(1).value;
    if (ChildrenSameShape(node)) {
        // A complex number and a real row of two have the same 1 x 2 shape, so the shape test
        // alone would add them as if they were alike; the flags have to agree as well.
        if (a.isComplex != b.isComplex) {
            Incompatible(20, sentenceIndex, node, error);
            return;
        }
        node.value.Clear();
        if (!node.value.SetSumOrDifference(a, b, add)) {
            // Equal shapes that hold no numbers, or ragged rows.
            Incompatible(3, sentenceIndex, node, error);
            return;
        }
        // Complex numbers add part by part, just as rows do, (1 + 2i) + (3 + 4i) = 4 + 6i, so only
        // the flag has to be carried over.
        node.value.isComplex = a.isComplex;
        return;
    }
    // The shapes differ from here on, so at most one operand is 1 x 1, and this flag also settles
    // which side the other operand is on.
    const bool scalarFirst = IsOneByOne(a);
    if (!scalarFirst && !IsOneByOne(b)) {
        Incompatible(21, sentenceIndex, node, error);
        return;
    }
    const double x = scalarFirst ? a.At(0, 0) : b.At(0, 0);
    const CCalcValue& other = scalarFirst ? b : a;
    // A scalar is not spread over a real vector or matrix: such a sum ends here with an error.
    if (!IsComplexNumber(other)) {
        Incompatible(22, sentenceIndex, node, error);
        return;
    }
    const double c = other.At(0, 0);
    const double d = other.At(0, 1);
    if (add) {
        node.value.SetComplex(c + x, d);
    } else if (scalarFirst) {
        // Subtracting from the scalar flips the imaginary sign too: 5 - (2 + 3i) = 3 - 3i, whereas
        // (2 + 3i) - 5 below gives -3 + 3i.
        node.value.SetComplex(x - c, -d);
    } else {
        node.value.SetComplex(c - x, d);
    }
}

// times: the matrix product of real operands (a scalar scales), or a complex product
void Multiply(CFuncNode& node, int32_t sentenceIndex, std::string& error) {
    const CCalcValue& a = node.Child(0).value;
    const CCalcValue& b = node.Child(1).value;
    if (!a.isComplex && !b.isComplex) {
        if (!node.value.SetProduct(a, b))
            Incompatible(22, sentenceIndex, node, error);
        return;
    }
    // At least one operand is complex here. Complex multiplication commutes, so z can take the
    // complex operand from either side, and w may be a scalar or complex; SetComplexProduct
    // refuses other kinds of w.
    const CCalcValue& z = a.isComplex ? a : b;
    const CCalcValue& w = a.isComplex ? b : a;
    if (!IsComplexNumber(z)) {
        Incompatible(23, sentenceIndex, node, error);
        return;
    }
    SetComplexProduct(node, w, z.At(0, 0), z.At(0, 1), sentenceIndex, error);
}

// divide: by a scalar, any kind of dividend; by a complex number, a scalar or complex dividend
void Divide(CFuncNode& node, int32_t sentenceIndex, std::string& error) {
    const CCalcValue& a = node.Child(0).value;
    const CCalcValue& b = node.Child(1).value;
    if (!b.isComplex) {
        if (!b.IsSingleNumber()) {
            // The code depends on the dividend, so a complex and a real dividend with an
            // unsuitable divisor can be told apart in the report.
            Incompatible(a.isComplex ? 33 : 30, sentenceIndex, node, error);
            return;
        }
        bool divideByZero = false;
        if (!node.value.SetQuotient(a, b.At(0, 0), divideByZero)) {
            ReportNonFinite(OperatorCode(a.isComplex ? 43 : 41), sentenceIndex, node, error);
        }
        return;
    }
    if (!IsComplexNumber(b)) {
        Incompatible(23, sentenceIndex, node, error);
        return;
    }
    const double c = b.At(0, 0);
    const double d = b.At(0, 1);
    // m is the squared modulus, and dividing by c + di is done as multiplying by (c - di) / m. For
    // 1 / (3 + 4i), m is 25 and the result is 0.12 - 0.16i.
    const double m = d * d + c * c;
    // For 0 + 0i the reciprocal would be 0 / 0 in both parts, so this is reported before dividing.
    // A NaN in the divisor makes m a NaN and ends here too.
    if (m == 0 || std::isnan(m)) {
        ReportNonFinite(OperatorCode(42), sentenceIndex, node, error);
        return;
    }
    // The reciprocal keeps both parts even when one of them is 0.
    SetComplexProduct(node, a, c / m, -(d / m), sentenceIndex, error);
}

void Binary(CFuncNode& node, Member member, int32_t sentenceIndex, std::string& error) {
    if (node.ChildCount() != 2) {
        ReportFunctionError(OperatorCode(1), sentenceIndex, node.Name(),
                            DiagMessage::ParameterCountIncorrect, error);
        return;
    }
    // The member routines read both child values without looking at this flag, so it has to be
    // tested before the switch.
    if (!node.Child(0).evaluated || !node.Child(1).evaluated) {
        ReportFunctionError(OperatorCode(2), sentenceIndex, node.Name(), DiagMessage::UnknownError,
                            error);
        return;
    }
    switch (member) {
    case Member::Plus:
        AddOrSubtract(node, true, sentenceIndex, error);
        break;
    case Member::Minus:
        AddOrSubtract(node, false, sentenceIndex, error);
        break;
    case Member::Times:
        Multiply(node, sentenceIndex, error);
        break;
    // Negate and Absolute are dispatched before Binary is called, so only Divide remains.
    default:
        Divide(node, sentenceIndex, error);
        break;
    }
}

// abs: absolute value, length, modulus or determinant, always a number
void Absolute(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
              std::string& error) {
    for (const CFuncNode& child : node.Children()) {
        if (!child.evaluated) {
            ReportFunctionError(OperatorCode(10), sentenceIndex, node.Name(),
                                DiagMessage::UnknownError, error);
            return;
        }
    }
    if (!ChildrenSameShape(node)) {
        Incompatible(11, sentenceIndex, node, error);
        return;
    }
    // Both branches have to leave the operand in ArgumentScratch, which the shape tests below
    // read: a single argument is copied as it is, several are gathered as rows of points.
    if (node.ChildCount() == 1) {
        ArgumentScratch().CopyFrom(node.Child(0).value);
    } else if (!CollectPointRows(node, sentenceIndex, settings, 0, error)) {
        return;
    }
    const ValueShape shape = ArgumentScratch().GetShape();
    // The order of these tests matters. A 1 x 1 value is also square, and its determinant would
    // keep the sign: -5 must give 5.
    if (shape.rows == 1 && shape.cols == 1) {
        node.value.SetNumber(std::fabs(ArgumentScratch().At(0, 0)));
    } else if (shape.rows == 1) {
        // A complex number arrives here as a 1 x 2 row, so 3 + 4i gives its modulus, the square
        // root of 25, which is 5.
        node.value.SetNumber(std::sqrt(ArgumentScratch().SquaredLength()));
    } else if (shape.rows == shape.cols) {
        // The determinant keeps its sign, so the result of abs can be negative for a square
        // matrix.
        node.value.SetNumber(ArgumentScratch().Determinant());
    } else if (shape.cols == 1) {
        node.value.SetNumber(std::sqrt(ArgumentScratch().SquaredLength()));
    } else {
        Incompatible(14, sentenceIndex, node, error);
    }
}

// The code under which a member reports a not-a-number it made: the division's own codes of a
// non-finite quotient, new ones for the others.
ErrorCode NotANumberCode(Member member, const CFuncNode& node) {
    switch (member) {
    case Member::Plus:
        return OperatorCode(44);
    case Member::Minus:
        return OperatorCode(45);
    case Member::Times:
        return OperatorCode(46);
    case Member::Absolute:
        return OperatorCode(47);
    default:
        // The code is worked out even when the member has already failed its argument count, so a
        // call without arguments can get here; the count test keeps Child(0) from being read then.
        return OperatorCode(node.ChildCount() > 0 && node.Child(0).value.isComplex ? 43 : 41);
    }
}

} // namespace

void EvaluateOperatorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                              const CalcSettings& settings, std::string& error) {
    const std::optional<Member> member = FindMember(keyword);
    if (!member) {
        ReportError({ErrorOrigin::Evaluation, 5}, sentenceIndex, node,
                    DiagMessage::UnknownFunctionType, error);
        return;
    }
    switch (*member) {
    case Member::Negate:
        Negate(node, sentenceIndex, error);
        break;
    case Member::Absolute:
        Absolute(node, sentenceIndex, settings, error);
        break;
    default:
        Binary(node, *member, sentenceIndex, error);
        break;
    }
    // Also reached after a member has reported an error; the check then returns at once and leaves
    // the first message in place. Its result is not needed, because the caller learns of a failure
    // from error.
    CheckNotANumberResult(NotANumberCode(*member, node), sentenceIndex, node, error);
}

bool FindScalarOperator(const CFuncNode& node, ScalarOperatorFunction& function) {
    // Cleared first so that the test at the end sees only what this call has set, even if the
    // caller reuses the same object.
    function = {};
    const std::optional<Member> member = FindMember(node.Keyword());
    if (!member)
        return false;
    if (node.ChildCount() == 1) {
        if (*member == Member::Negate) {
            function.unary = [](double a) { return -a; };
            function.which = ScalarOperator::Negate;
        } else if (*member == Member::Absolute) {
            function.unary = [](double a) { return std::fabs(a); };
            function.which = ScalarOperator::Absolute;
        }
    } else if (node.ChildCount() == 2) {
        switch (*member) {
        case Member::Plus:
            function.binary = [](double a, double b) { return a + b; };
            function.which = ScalarOperator::Plus;
            break;
        case Member::Minus:
            function.binary = [](double a, double b) { return a - b; };
            function.which = ScalarOperator::Minus;
            break;
        case Member::Times:
            function.binary = [](double a, double b) { return b * a; }; // a scalar scales
            function.which = ScalarOperator::Times;
            break;
        case Member::Divide:
            // These functions raise no diagnostic: a zero divisor gives an infinity or a NaN,
            // which is left to the caller to detect.
            function.binary = [](double a, double b) { return a / b; };
            function.which = ScalarOperator::Divide;
            break;
        // Negate or Absolute with two arguments sets nothing, so the function returns false; abs
        // of several arguments has no form that works on plain doubles here.
        default:
            break;
        }
    }
    return function.unary != nullptr || function.binary != nullptr;
}
