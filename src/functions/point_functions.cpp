/*
 * Calculates lengths, angles, areas and distances from points given as rows or columns of numbers.
 * EvaluatePointFunction finds the member, and Compute sends it to Length, Polygon or
 * TwoOrThreePoints. Each of these first collects the arguments into the shared ArgumentScratch,
 * normally one row per point, and then calculates from it, so nothing else may refill the scratch
 * in between. The helpers index rows without checks and rely on CollectPointArgs having given all
 * points the same dimension.
 */
#include "functions/point_functions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "functions/collect_args.h"

namespace {

constexpr ErrorCode kNotAPoint{ErrorOrigin::Collection, 2};
constexpr ErrorCode kOtherDimension{ErrorOrigin::Collection, 3};
constexpr ErrorCode kPoint{ErrorOrigin::Point, 1};
constexpr ErrorCode kUnknownType{ErrorOrigin::Evaluation, 5};

enum class Member {
    Length,
    DotProduct,
    Angle,
    TriangleArea,
    DistanceToLine,
    PolygonClosed,
    PolygonOpen
};

constexpr NamedMember<Member> kMemberNames[] = {
    {"length", Member::Length},
    {"dot_product", Member::DotProduct},
    {"angle_of_vectors", Member::Angle},
    {"triangle_area", Member::TriangleArea},
    {"distance_to_line", Member::DistanceToLine},
    {"polygon_edges", Member::PolygonClosed},
    {"polygon_edges_open", Member::PolygonOpen},
};

std::optional<Member> FindMember(const KeywordEntry* keyword) {
    static const KeywordMembers<Member> members(kMemberNames);
    return members.Of(keyword);
}

bool Fail(const CFuncNode& node, int32_t sentenceIndex, DiagMessage message, std::string& error) {
    return ReportFunctionError(kPoint, sentenceIndex, node.Name(), message, error);
}

// A number, one row or one column: the number of its elements, otherwise 0.
int32_t PointDimension(const CCalcValue& value) {
    // Shapes 1x3 and 3x1 both give 3, a single number gives 1, and a 2x2 matrix gives 0, which
    // callers treat as not a point.
    const ValueShape shape = value.GetShape();
    if (shape.rows == 1 && shape.cols >= 1)
        return shape.cols;
    if (shape.rows >= 1 && shape.cols == 1)
        return shape.rows;
    return 0;
}

bool IsOneRowOrColumn(const CCalcValue& value) {
    return PointDimension(value) > 0;
}

// The square root of the sum of the squares of all numbers of a row or a column.
double LengthOfAll(const CCalcValue& list) {
    // Walking every row covers both layouts: the row (3, 4) and the column 3, 4 each give 5.
    double sum = 0.0;
    for (int32_t r = 0; r < list.RowCount(); ++r) {
        for (double x : list.Row(r))
            sum = sum + x * x;
    }
    return std::sqrt(sum);
}

// The length of a sets the loop, so b must hold at least as many elements.
double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (size_t k = 0; k < a.size(); ++k)
        sum = sum + a[k] * b[k];
    return sum;
}

std::vector<double> RowOf(const CCalcValue& points, int32_t index) {
    const CValueRow& row = points.Row(index);
    return {row.begin(), row.end()};
}

// The vector that runs from point `from` to point `to`; swapping the indexes flips its sign. The
// size is taken from the row `to`, and the other row must be as long.
std::vector<double> Difference(const CCalcValue& points, int32_t to, int32_t from) {
    std::vector<double> d(static_cast<size_t>(points.Row(to).Size()));
    for (size_t k = 0; k < d.size(); ++k) {
        const int32_t j = static_cast<int32_t>(k);
        d[k] = points.At(to, j) - points.At(from, j);
    }
    return d;
}

// |a|^2 |b|^2 - (a.b)^2, the squared area of the parallelogram of a and b. Rounding can take it
// just below 0 for vectors in line, whose area is 0.
double SquaredSpan(const std::vector<double>& a, const std::vector<double>& b) {
    // For a = (3, 0) and b = (1, 2) this is 9 * 5 - 3 * 3 = 36, so the parallelogram has area 6.
    // Using only dot products makes it work in any dimension, where a cross product would not. The
    // lower bound of 0 keeps the callers' square root from turning into NaN.
    const double ab = Dot(a, b);
    return std::max(Dot(a, a) * Dot(b, b) - ab * ab, 0.0);
}

// The angle of a and b in radians. Rounding can take the cosine just beyond [-1, 1] for
// vectors in line; a zero vector leaves it not a number.
double Angle(const std::vector<double>& a, const std::vector<double>& b) {
    const double cosine = Dot(a, b) / (std::sqrt(Dot(a, a)) * std::sqrt(Dot(b, b)));
    // NaN goes around clamp, which is meant for ordered values, and acos passes it on, so
    // EvaluatePointFunction reports it as non-finite.
    if (std::isnan(cosine))
        return std::acos(cosine);
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// dot_product, angle_of_vectors, triangle_area and distance_to_line of 2 or 3 points: with two
// the vectors run from the origin, with three from the first point.
double VectorResult(Member member, const CCalcValue& points) {
    // Expects exactly 2 or 3 rows, which TwoOrThreePoints ensures. Any count other than 3 is read
    // as two vectors from the origin.
    const bool fromFirst = points.RowCount() == 3;
    const std::vector<double> a = fromFirst ? Difference(points, 1, 0) : RowOf(points, 0);
    const std::vector<double> b = fromFirst ? Difference(points, 2, 0) : RowOf(points, 1);
    switch (member) {
    case Member::DotProduct:
        return Dot(a, b);
    case Member::Angle:
        return Angle(a, b);
    case Member::TriangleArea:
        // Half the parallelogram: the triangle has the two points and the origin, or the three
        // points, as corners.
        return 0.5 * std::sqrt(SquaredSpan(a, b));
    default: {
        // The distance is the height of the parallelogram, its area divided by its base. It is
        // measured to the line through the last two points, from the origin or from the first of
        // three. For (3, 0) and (0, 4) the area is 12 and the base 5, giving 2.4. If the two
        // points of the line coincide, the base is 0 and the result is not finite.
        const std::vector<double> base =
            fromFirst ? Difference(points, 2, 1) : Difference(points, 1, 0);
        return std::sqrt(SquaredSpan(a, b)) / std::sqrt(Dot(base, base));
    }
    }
}

double Distance(const CCalcValue& points, int32_t to, int32_t from) {
    const std::vector<double> d = Difference(points, to, from);
    return std::sqrt(Dot(d, d));
}

// The edges in order; the closed polygon adds the edge back to the first point from 3 points on.
double Perimeter(const CCalcValue& points, bool closed) {
    if (IsOneRowOrColumn(points))
        return LengthOfAll(points);
    const int32_t count = points.RowCount();
    double sum = 0.0;
    // The condition i + 1 < count stops at the last pair. The points (0, 0), (3, 0), (3, 4) give 3
    // + 4 = 7 when open, and the closing edge of 5 makes 12.
    for (int32_t i = 0; i + 1 < count; ++i)
        sum = sum + Distance(points, i + 1, i);
    // With two points the way back would count the same segment twice, hence the minimum of 3.
    if (closed && count >= 3)
        sum = sum + Distance(points, 0, count - 1);
    return sum;
}

// length: one point, or several numbers. Collection errors become the signature message.
bool Length(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings, double& result,
            std::string& error) {
    std::string collectionError;
    // A single argument is read as a point, several as the coordinates themselves, so length of 3
    // and 4 gives 5 just like length of the point (3, 4).
    const bool collected = node.ChildCount() == 1
                               ? CollectPointArgs(node, sentenceIndex, settings, collectionError)
                               : CollectNumberArgs(node, sentenceIndex, settings, collectionError);
    if (!collected)
        return Fail(node, sentenceIndex, DiagMessage::ParameterSignitureIncorrect, error);
    if (!IsOneRowOrColumn(ArgumentScratch()))
        return Fail(node, sentenceIndex, DiagMessage::PointParametersIncorrect, error);
    result = LengthOfAll(ArgumentScratch());
    return true;
}

bool Polygon(CFuncNode& node, bool closed, int32_t sentenceIndex, const CalcSettings& settings,
             double& result, std::string& error) {
    // Collects into a local text that is then dropped, so the user sees only the signature
    // message.
    std::string collectionError;
    if (!CollectPointArgs(node, sentenceIndex, settings, collectionError))
        return Fail(node, sentenceIndex, DiagMessage::ParameterSignitureIncorrect, error);
    // With no arguments the collection succeeds and leaves no rows, so this case needs its own
    // test.
    if (ArgumentScratch().RowCount() < 1)
        return Fail(node, sentenceIndex, DiagMessage::PointParametersIncorrect, error);
    result = Perimeter(ArgumentScratch(), closed);
    return true;
}

bool TwoOrThreePoints(Member member, CFuncNode& node, int32_t sentenceIndex,
                      const CalcSettings& settings, double& result, std::string& error) {
    // Here the collection error goes straight to the caller, so the message says whether an
    // argument was no point or had another dimension.
    if (!CollectPointArgs(node, sentenceIndex, settings, error))
        return false;
    const int32_t count = ArgumentScratch().RowCount();
    // No points and a wrong number of points get different messages, so the empty case must be
    // tested first.
    if (count < 1)
        return Fail(node, sentenceIndex, DiagMessage::PointParametersIncorrect, error);
    if (count != 2 && count != 3)
        return Fail(node, sentenceIndex, DiagMessage::PointCountIncorrect, error);
    result = VectorResult(member, ArgumentScratch());
    return true;
}

bool Compute(Member member, CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
             double& result, std::string& error) {
    switch (member) {
    case Member::Length:
        return Length(node, sentenceIndex, settings, result, error);
    case Member::PolygonClosed:
    case Member::PolygonOpen:
        return Polygon(node, member == Member::PolygonClosed, sentenceIndex, settings, result,
                       error);
    default:
        return TwoOrThreePoints(member, node, sentenceIndex, settings, result, error);
    }
}

} // namespace

// Turns each child into one row of the scratch, whatever its layout: a 3x1 column becomes a row of
// three. Children must already be evaluated, since only their values are read. On failure the rows
// added so far stay in the scratch, so callers must not use it after false.
bool CollectPointArgs(CFuncNode& node, int32_t sentenceIndex, const CalcSettings&,
                      std::string& error) {
    // The scratch is shared between functions, so rows of an earlier call have to go first.
    ArgumentScratch().Clear();
    int32_t dimension = 0;
    for (int32_t i = 0; i < node.ChildCount(); ++i) {
        const CCalcValue& point = node.Child(i).value;
        const int32_t size = PointDimension(point);
        if (size == 0) {
            return ReportFunctionError(kNotAPoint, sentenceIndex, node.Name(),
                                       DiagMessage::PointParameterIncorrect, error);
        }
        // The first point sets the dimension that all the others must match.
        if (i == 0)
            dimension = size;
        if (size != dimension) {
            return ReportFunctionError(kOtherDimension, sentenceIndex, node.Name(),
                                       DiagMessage::PointParameterIncompatible, error);
        }
        // The reference is used only until the next AppendRow, which might move the rows.
        CValueRow& row = ArgumentScratch().AppendRow();
        for (int32_t r = 0; r < point.RowCount(); ++r) {
            for (double x : point.Row(r))
                row.Add(x);
        }
    }
    return true;
}

void EvaluatePointFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                           const CalcSettings& settings, std::string& error) {
    const std::optional<Member> member = FindMember(keyword);
    if (!member) {
        ReportError(kUnknownType, sentenceIndex, node, DiagMessage::UnknownFunctionType, error);
        return;
    }
    double result = 0.0;
    if (!Compute(*member, node, sentenceIndex, settings, result, error))
        return;
    // Catches what the formulas let through, such as the angle with a zero vector. Unlike
    // StoreNumberResult, this test does not consult the node's acceptNonFinite.
    if (!std::isfinite(result)) {
        ReportNonFinite(kPoint, sentenceIndex, node, error);
        return;
    }
    node.value.AppendNumberRow(result);
}
