/*
 * Checks the formulas that build column and row vectors, comparing each result with its printed
 * text or with an expected failure. One test runs a table of independent formulas. The other
 * calculates three sentences into one list, so that later ones can use a name defined by the
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;

TEST(VectorFunctionsTest, PointsRowsAndColumns) {
    // Columns print as [1][2][3] and rows as [1,2,3], so the text shows the orientation. A single
    // element prints as [5] either way.
    const std::vector<Case> cases = {
        {"(1,2,3)", "[1][2][3]"},
        {"point(1,2,3)", "[1][2][3]"},
        {"vector_clm(1,2)", "[1][2]"},
        {"vector_column(1,2)", "[1][2]"},
        {"vector_row(1,2,3)", "[1,2,3]"},
        {"point(vector_row(1,2,3))", "[1][2][3]"},
        {"vector_clm(vector_row(4,5))", "[4][5]"},
        {"vector_row(point(1,2,3))", "[1,2,3]"},
        {"vector_row(vector_row(1,2))", "[1,2]"},
        {"point(point(1,2))", "[1][2]"},
        {"point(5)", "[5]"},
        {"vector_row(5)", "[5]"},
        {"point(neg(1),times(2,3))", "[-1][6]"},
        {"point((1,2),(3,4))", Fails("E011-01", "point", "parameter is incorrect")},
        {"vector_row(1,point(1,2))", Fails("E011-01", "vector_row", "parameter is incorrect")},
        {"point(matrix((1,2),(3,4)))", Fails("E004-02", "point", "parameters are incorrect")},
        {"vector_row(matrix((1,2),(3,4)))",
         Fails("E004-02", "vector_row", "parameters are incorrect")},
        {"point(x)", Fails("E004-01", "point", "parameters are incorrect")},
        {"vector_clm()", Fails("E004-01", "vector_clm", "parameters are incorrect")},
    };
    ExpectCases(cases);
}

TEST(VectorFunctionsTest, AVectorNamedByAnEarlierFormula) {
    CSentenceList list;
    // The order matters: the first sentence defines r and the other two, at indexes 1 and 2, read
    // it.
    eval_support::CalculateInto(
        list, {{"r", "vector_row(1,2)"}, {"", "point(r)"}, {"", "vector_row(r)"}});
    EXPECT_EQ(eval_support::Outcome(list.At(1)), "[1][2]");
    EXPECT_EQ(eval_support::Outcome(list.At(2)), "[1,2]");
}

} // namespace
