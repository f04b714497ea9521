/*
 * Checks lengths, dot products, angles, triangle areas, distances and polygon edges through
 * formula text and the expected result or diagnostic. A point can be written as a bracketed list,
 * as point() or as vector_row(), and a bare number can stand for a point of dimension 1. Where a
 * function takes two or three points, leaving out the first one puts the origin in its place. The
 * tables also fix which complaint is given for a wrong count, kind or dimension.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NonFinite;
using function_cases::NumberOf;

// Message texts expected in the diagnostics; they must follow the program's wording, spelling
// included.
const std::string kSignature = "parameter signiture is incorrect";
const std::string kNoPoints = "point parameters are incorrect";
const std::string kPointCount = "point count is incorrect";
const std::string kNotAPoint = "point parameter is incorrect";
const std::string kOtherDimension = "point parameter is incompatible";

// Bare numbers are the coordinates of one point, so length(1,2,2) is the root of 1 + 4 + 4, which
// is 3. Two points or a matrix do not fit that form, and an empty call has its own message.
TEST(PointFunctionsTest, Length) {
    const std::vector<Case> cases = {
        {"length(3,4)", "[5]"},
        {"length(point(3,4))", "[5]"},
        {"length(vector_row(3,4))", "[5]"},
        {"length(neg(2))", "[2]"},
        {"length(1,2,2)", "[3]"},
        {"length(point(1,2),point(3,4))", Fails("E010-01", "length", kSignature)},
        {"length(matrix((1,2),(3,4)))", Fails("E010-01", "length", kSignature)},
        {"length(x)", Fails("E010-01", "length", kSignature)},
        {"length()", Fails("E010-01", "length", kNoPoints)},
    };
    ExpectCases(cases);
}

// point(1,2) stays a single point and fails the count, whereas the doubled brackets turn into the
// numbers 1 and 2 with product 2. A zero vector has no direction, so its angle is reported as
// non-finite. A different dimension gives E011-03, something that is no point E011-02.
TEST(PointFunctionsTest, DotProductAndAngle) {
    const std::vector<Case> cases = {
        {"dot_product((1,2),(3,4))", "[11]"},
        {"dot_product((1,1),(2,1),(1,2))", "[0]"}, // (1,0) and (0,1) from the first point
        {"dot_product(2,3)", "[6]"},
        {"dot_product(vector_row(1,2),(3,4))", "[11]"},
        {"angle_of_vectors((1,0),(0,1))", "[1.57079632679]"},
        {"angle_of_vectors((1,0),(neg(1),0))", "[3.14159265359]"},
        {"angle_of_vectors((0,0),(1,0))", NonFinite("E010-01", "angle_of_vectors")},
        {"dot_product(point(1,2))", Fails("E010-01", "dot_product", kPointCount)},
        // Doubled brackets collapse before building: two points of dimension 1.
        {"dot_product((1,2))", "[2]"},
        {"dot_product((1,2),(1,2),(1,2),(1,2))", Fails("E010-01", "dot_product", kPointCount)},
        {"dot_product()", Fails("E010-01", "dot_product", kNoPoints)},
        {"dot_product((1,2),(1,2,3))", Fails("E011-03", "dot_product", kOtherDimension)},
        {"dot_product((1,2),matrix((1,2),(3,4)))", Fails("E011-02", "dot_product", kNotAPoint)},
        {"angle_of_vectors((1,2),x)", Fails("E011-02", "angle_of_vectors", kNotAPoint)},
    };
    ExpectCases(cases);
    // Perpendicular unit vectors must give a cosine of exactly 0, so the angle equals
    // std::acos(0.0) to the last bit.
    EXPECT_EQ(NumberOf("angle_of_vectors((1,0),(0,1))"), std::acos(0.0));
}

// distance_to_line measures from the first of three points to the line through the other two:
// (0,1) lies 1 above the line through (-1,0) and (1,0). Two equal points define no line, hence the
// non-finite result. The triangle in three dimensions has sides (1,0,0) and (0,2,0) from its first
// corner, so its area is 1.
TEST(PointFunctionsTest, TriangleAreaAndDistanceToLine) {
    const std::vector<Case> cases = {
        {"triangle_area((0,0),(4,0),(0,3))", "[6]"},
        {"triangle_area((4,0),(0,3))", "[6]"}, // the triangle with the origin
        {"triangle_area((1,1,1),(2,1,1),(1,3,1))", "[1]"},
        {"distance_to_line((0,1),(neg(1),0),(1,0))", "[1]"},
        {"distance_to_line((0,2),(2,0))", "[1.41421356237]"},
        {"distance_to_line((1,1),(1,1))", NonFinite("E010-01", "distance_to_line")},
        {"triangle_area(point(1,2))", Fails("E010-01", "triangle_area", kPointCount)},
        {"distance_to_line((1,2),(1,2,3),(1,2))",
         Fails("E011-03", "distance_to_line", kOtherDimension)},
    };
    ExpectCases(cases);
    // The twelve printed digits leave room for a larger error, so the double is compared too,
    // within a few units in the last place.
    EXPECT_DOUBLE_EQ(NumberOf("distance_to_line((0,2),(2,0))"), std::sqrt(2.0));
}

// Vectors in line whose rounded arithmetic crosses the bounds: the cosine comes out as
// 1.0000000000000002 and the squared area just below 0. They are in line, so the angle, the
// area and the distance are 0.
TEST(PointFunctionsTest, VectorsInLineStayInRange) {
    // (1,3.5) is five times (0.2,0.7), but 0.2 and 0.7 are not exact in binary. The reversed
    // vector tests the other bound, where the cosine is -1 and the angle pi.
    const std::vector<Case> cases = {
        {"angle_of_vectors((0.2,0.7),(1,3.5))", "[0]"},
        {"triangle_area((0.2,0.7),(1,3.5))", "[0]"},
        {"distance_to_line((0.2,0.7),(1,3.5))", "[0]"},
        {"angle_of_vectors((0.2,0.7),(neg(1),neg(3.5)))", "[3.14159265359]"},
    };
    ExpectCases(cases);
}

// The closed form adds the edge from the last point back to the first: 3 + 4 + 5 = 12, against 7
// for the open one. Doubled brackets leave polygon_edges((3,4)) with two numbers, whose length is
// 5. Mixed dimensions are a signature error here, not the E011-03 of dot_product.
TEST(PointFunctionsTest, Polygons) {
    const std::vector<Case> cases = {
        {"polygon_edges((0,0),(3,0),(3,4))", "[12]"},
        {"polygon_edges_open((0,0),(3,0),(3,4))", "[7]"},
        {"polygon_edges((0,0),(3,4))", "[5]"}, // no closing edge for two points
        {"polygon_edges((3,4))", "[5]"},
        {"polygon_edges(1,2,2)", "[3]"}, // points of dimension 1: the length of all numbers
        {"polygon_edges((0,0,0),(1,0,0),(1,1,0),(0,1,0))", "[4]"},
        {"polygon_edges_open((0,0,0),(1,0,0),(1,1,0),(0,1,0))", "[3]"},
        {"polygon_edges((0,0),(1,2,3))", Fails("E010-01", "polygon_edges", kSignature)},
        {"polygon_edges_open(matrix((1,2),(3,4)))",
         Fails("E010-01", "polygon_edges_open", kSignature)},
        {"polygon_edges()", Fails("E010-01", "polygon_edges", kNoPoints)},
    };
    ExpectCases(cases);
}

} // namespace
