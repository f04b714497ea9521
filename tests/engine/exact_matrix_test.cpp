// Rank, determinant, adjugate and inverse against exact rational arithmetic: random integer
// matrices up to 20 x 20, full rank, singular of every rank, near the top of the range of doubles
// and with rows of very different scales (tests/data/matrix, made by make_exact_matrices.py).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calc_value.h"
#include "output/calculate_text.h"

namespace {

using Rows = std::vector<std::vector<double>>;

struct ExactCase {
    std::string label;
    int n = 0;
    Rows matrix;
    int rank = 0;
    double det = 0;
    double cond = 0;
    Rows adj;
    Rows inv; // empty when singular
};

double Number(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    if (*begin == '+')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

// n rows of n numbers; first, when given, is the text of the first number, read already.
Rows ReadRows(std::istream& in, int n, std::string first = {}) {
    Rows rows(static_cast<size_t>(n));
    for (auto& row : rows) {
        for (int j = 0; j < n; ++j) {
            std::string word = std::move(first);
            first.clear();
            if (word.empty())
                in >> word;
            row.push_back(Number(word));
        }
    }
    return rows;
}

std::vector<ExactCase> ReadCases() {
    std::ifstream in(QUANTORA_TEST_DATA "/matrix/exact_matrices.txt");
    std::vector<ExactCase> cases;
    std::string word;
    while (in >> word) {
        if (word == "#") {
            std::getline(in, word);
            continue;
        }
        ExactCase c;
        in >> c.label >> c.n;
        c.matrix = ReadRows(in, c.n);
        std::string number;
        in >> word >> c.rank >> word >> number;
        c.det = Number(number);
        in >> word >> number;
        c.cond = Number(number);
        in >> word;
        c.adj = ReadRows(in, c.n);
        in >> word >> number; // "inv", then "none" or the first element
        if (number != "none")
            c.inv = ReadRows(in, c.n, number);
        cases.push_back(std::move(c));
    }
    return cases;
}

CCalcValue Make(const Rows& rows) {
    CCalcValue value;
    for (const auto& row : rows) {
        CValueRow& target = value.AppendRow();
        for (double x : row)
            target.Add(x);
    }
    return value;
}

// Element by element within 1e-9 of the largest exact element; an exact element beyond the range
// of doubles must be an infinity of its sign.
void ExpectNear(const CCalcValue& computed, const Rows& exact, const char* what) {
    ASSERT_EQ(computed.RowCount(), static_cast<int32_t>(exact.size())) << what;
    double largest = 0;
    for (const auto& row : exact) {
        for (double x : row) {
            if (std::isfinite(x))
                largest = std::max(largest, std::fabs(x));
        }
    }
    for (size_t i = 0; i < exact.size(); ++i) {
        for (size_t j = 0; j < exact[i].size(); ++j) {
            const double got = computed.At(static_cast<int32_t>(i), static_cast<int32_t>(j));
            const double want = exact[i][j];
            if (std::isinf(want)) {
                EXPECT_EQ(got, want) << what << " (" << i << "," << j << ")";
            } else {
                EXPECT_LE(std::fabs(got - want), 1e-9 * largest)
                    << what << " (" << i << "," << j << ") " << got << " vs " << want;
            }
        }
    }
}

TEST(ExactMatrices, RankSingularityAndResultsMatchExactArithmetic) {
    const std::vector<ExactCase> cases = ReadCases();
    ASSERT_GE(cases.size(), 30u);
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.n) + "x" + std::to_string(c.n) + " rank " +
                     std::to_string(c.rank));
        CCalcValue forRank = Make(c.matrix);
        EXPECT_EQ(forRank.Rank(), c.rank);

        CCalcValue forDet = Make(c.matrix);
        const double det = forDet.Determinant();
        if (c.rank < c.n) {
            EXPECT_EQ(det, 0.0);
        } else if (std::isinf(c.det)) {
            EXPECT_EQ(det, c.det);
        } else if (c.cond < 1e8) {
            EXPECT_LE(std::fabs(det - c.det), 1e-9 * std::fabs(c.det)) << det << " vs " << c.det;
        }

        CCalcValue inverse;
        const bool invertible = inverse.SetInverse(Make(c.matrix));
        EXPECT_EQ(invertible, c.rank == c.n);
        if (invertible && c.cond < 1e8)
            ExpectNear(inverse, c.inv, "inverse");

        if (c.cond < 1e8 || c.rank < c.n - 1) {
            CCalcValue adjugate;
            adjugate.SetAdjugate(Make(c.matrix));
            ExpectNear(adjugate, c.adj, "adjugate");
        }
    }
}

// The results as the calculation shows them: a singular matrix has no inverse, and a result
// beyond the range of numbers never passes for one.
TEST(ExactMatrices, SingularAndOverflowingResultsAreReported) {
    const std::pair<const char*, const char*> cases[] = {
        {"a = matrix_inv(matrix((10^200,0,0),(0,10^200,0),(0,0,0)));",
         "a = E005-03 sentence  1: function \"matrix_inv\": determinant of the matrix is 0."},
        {"a = matrix_inv(matrix((1,2,3),(4,5,6),(7,8,9)));",
         "a = E005-03 sentence  1: function \"matrix_inv\": determinant of the matrix is 0."},
        {"a = matrix_det(matrix((1,2,3),(4,5,6),(7,8,9)));", "a = +0"},
        {"a = matrix_det(matrix((10^200,1),(1,10^200)));",
         "a = E005-07 sentence  1: function \"matrix_det\": generates an infinite or unaccepted "
         "number."},
        {"a = matrix_adj(matrix((10^200,0,0),(0,10^200,0),(0,0,1)));",
         "a = E005-07 sentence  1: function \"matrix_adj\": generates an infinite or unaccepted "
         "number."},
        {"a = matrix_det(matrix((10^200,0,0),(0,10^200,0),(0,0,10^-300))) / 10^100;", "a = +1"},
        {"a = matrix_inv(matrix((10^200,0),(0,10^200))) * 10^200;", "a = +1,+0"},
    };
    for (const auto& [formula, expected] : cases) {
        CalculationOutput output;
        ASSERT_EQ(CalculateText(formula, CalcSettings(), output), CalculationStatus::Calculated);
        const std::string line = output.resultText.substr(0, output.resultText.find('\n'));
        EXPECT_EQ(line.substr(0, line.find_last_not_of(" \t") + 1), expected) << formula;
    }
}

} // namespace
