#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "functions/variable_calc.h"
#include "lang/run_calculation.h"
#include "lang/sentence_list.h"

namespace {

using variable_calc::Calc;

struct Case {
    const char* text;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases, int precision = 10) {
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.text, precision), c.expected) << c.text;
}

std::string Fixed(double x, int precision = 10) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.*f", precision, x);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

#define FX "define: f = x^2; "

TEST(VariableFunctions, SeriesAndProduct) {
    ExpectAll({
        {FX "series(x, 1, 1, 3, f);", "+14"},
        {FX "product(x, 1, 1, 3, f);", "+36"},
        {FX "series(x, 0, 0.5, 2, f);", "+0.25"}, // terms at 0 and 0.5
        {"series(x, 1, 1, 4, 7);", "+28"},        // a fixed formula
        {"a = 5; series(x, 1, 1, 4, a);", "a =  +5\n    +20"},
        {"series(x, 3, -1, 3, x);", "+6"},        // a negative step
        {FX "series(x, 1, 1, 3, f, 99);", "+14"}, // an option is evaluated but not used
        // a variable function inside the formula, its step count bound by the outer variable
        {"series(y, 1, 1, 3, series(x, 1, 1, y, x));", "+10"},
        {"series(y, 1, 1, 3, series(x, 1, 1, 2, x*y));", "+18"},
        {"series(y, 1, 1, 3, series(x, 1, 1, 2, x*y + z));",
         "E009-02 sentence  1: function \"plus\": unknown error."},
        {"series(x, -2, 1, 5, if(x, 1, 0));", "+4"},
        {"series(x, 0, 1, 3, abs((x, 1)));", Fixed(1 + std::sqrt(2.0) + std::sqrt(5.0)).c_str()},
        {"series(x, 1, 1, 3, locus_xy(t, 0, 1, 2, t));", "+3"},
    });
}

// Each sample of a tree evaluates only the branch its condition selects, stores numbers over
// those of the sample before, and leaves a failure to the function that meets it.
TEST(VariableFunctions, BranchesOfATreeFormulaChangeFromSampleToSample) {
    ExpectAll({
        {"series(x, -2, 1, 5, if(x, 1, 2, 1/x));", "+5.5"}, // 1/x never at 0
        {"series(x, -2, 1, 5, if(x, 1, 1/x, 3));",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"series(x, 0, 1, 3, abs(if(x - 1, (x, 1), (1, x), (2, 2))));",
         Fixed(1 + std::sqrt(2.0) + std::sqrt(8.0)).c_str()},
        {"series(x, 1, 1, 3, if(x - 2, series(y, 1, 1, x, y), 0, x*10));", "+31"},
        {"series(x, 0, 1, 3, if(x, if(x - 1, 5, 7), 1));", "+13"},
        {"series(x, 0, 1, 4, if(1, sqrt(2 - x), 0));",
         "E006-10 sentence  1: function \"sqrt\": generates an infinite or unaccepted number."},
        {"series(x, 1, 1, 3, if(1, 10^300 * 10^(x + 8), 0));",
         "E008-05 sentence  1: function \"series\": generates an infinite or unaccepted number."},
        {"series(x, 0, 1, 3, if((x, 1), 1, 2));",
         "E001-04 sentence  1: function \"if\": parameter is incorrect."},
        {"series(x, 0, 1, 3, if(x, 1));",
         "E001-03 sentence  1: function \"if\": parameter count is incorrect."},
    });
}

TEST(VariableFunctions, ArgumentDiagnosticsInTheirOrder) {
    ExpectAll({
        {FX "series(1, 1, 1, 3, f);",
         "E008-08 sentence  2: function \"series\": variable name is incorrect."},
        {FX "series(x, 1, 1, 0, f);", "E008-10 sentence  2: function \"series\": forth parameter "
                                      "is step count,which must be an integer >= 1."},
        {FX "series(x, 1, 1, 2.5, f);", "E008-10 sentence  2: function \"series\": forth "
                                        "parameter is step count,which must be an integer >= 1."},
        {FX "series(x, 1, 1, 3);",
         "E008-07 sentence  2: function \"series\": needs 5 or 6 parameters."},
        {FX "product(x, 1, 1, 3, f, 1, 1);",
         "E008-07 sentence  2: function \"product\": needs 5 or 6 parameters."},
        {"locus_parametric(t, 0, 1, 3, t);",
         "E008-06 sentence  1: function \"locus_parametric\": needs 6 or 7 parameters."},
        {"integral_curve_parametric(t, 0, 1, 3, t, t, 1, 1);",
         "E008-06 sentence  1: function "
         "\"integral_curve_parametric\": needs 6 or 7 parameters."},
        {"series(x, (1, 2), 1, 3, x);",
         "E008-09 sentence  1: function \"series\": parameter is incorrect."},
        {"series(x, 1, y, 3, x);",
         "E008-09 sentence  1: function \"series\": parameter is incorrect."},
        {"series(x, 1, 1, 1/0, x);",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"series(x, 1, 1, 3, x, (1, 2));",
         "E008-12 sentence  1: function \"series\": parameter 6 is incorrect."},
        {"locus_parametric(t, 0, 1, 3, t, t, (1, 2));",
         "E008-11 sentence  1: function \"locus_parametric\": parameter 7 is incorrect."},
        // the variable is checked before the range, the range before the option
        {"series(2, y, 1, 3, x, (1, 2));",
         "E008-08 sentence  1: function \"series\": variable name is incorrect."},
        {"series(x, 1, 1, 0, x, (1, 2));",
         "E008-10 sentence  1: function \"series\": forth "
         "parameter is step count,which must be an integer >= 1."},
        // counts that do not fit in 32 bits never run
        {"series(x, 1, 1, 2147483648, x);",
         "E008-13 sentence  1: function \"series\": step count must be >= 1."},
        {"series(x, 1, 1, 10000000000000000000000, x);",
         "E008-13 sentence  1: function \"series\": step count must be >= 1."},
        {"locus_xy(x, 0, 1, 4294967296, x);",
         "E008-13 sentence  1: function \"locus_xy\": step count must be >= 1."},
    });
}

TEST(VariableFunctions, FormulaDiagnostics) {
    ExpectAll({
        {"series(x, 1, 1, 3, y);",
         "E008-04 sentence  1: function \"series\": parameter 5 is incorrect."},
        {"series(x, 1, 1, 3, (x, 1));",
         "E008-04 sentence  1: function \"series\": parameter 5 is incorrect."},
        // the function that receives an unbound name reports it
        {"series(x, 1, 1, 3, x + y);", "E009-02 sentence  1: function \"plus\": unknown error."},
        {"series(x, 1, 1, 3, sin(y));",
         "E011-01 sentence  1: function \"sin\": parameter is incorrect."},
        // a negative sample of sqrt is the error of sqrt, not of the series
        {"series(x, -1, 1, 3, sqrt(x));",
         "E006-10 sentence  1: function \"sqrt\": generates an infinite or unaccepted number."},
        // operators let an overflow through; the series refuses the sample
        {"series(x, 1, 1, 3, 10^300 * 10^300);",
         "E008-05 sentence  1: function \"series\": generates an infinite or unaccepted number."},
        {"product(x, 1, 1, 2, x - 1 + 1/(x - 1));",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        // a sample deep inside a run of good ones
        {"series(x, 0, 1, 600, 1/(1/(x - 300)));",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"integral_area_xy(x, -1, 1, 2, 1/x);",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"integral_area_parametric_xy(t, 0, 1, 2, t, ln(t));",
         "E006-10 sentence  1: function \"ln\": generates an infinite or unaccepted number."},
    });
}

TEST(VariableFunctions, EquationRoots) {
    const std::string refined = "-1.9997142857,-0.0011427755\n+1.9997142857,-0.0011427755";
    ExpectAll({
        {FX "equation_root(x, -3, 3, 6, f - 4);", "-2,+0\n+2,+0"}, // on grid points
        {FX "equation_root(x, -3, 3, 7, f - 4);", refined.c_str()},
        {FX "equation_root(x, -3, 3, 6, f + 1);", ""},  // no root: an empty value
        {FX "equation_root(x, -1, 1, 2, f);", "+0,+0"}, // a double root on the grid
        {"equation_root(x, 0, 1, 2, 0);", "+0,+0"},     // the next zero is the same root
        {"equation_root(x, 0, 1, 2, 0, 5);", "+0,+0"},
        {"equation_root(x, 2, -2, 4, x + 0.5);", "-0.5,+0"}, // a reversed range
        // refinement finds the exact root in the middle of the interval
        {"equation_root(x, -1, 1, 1, x);", "+0,+0"},
    });
}

const CCalcValue& LastValueOf(CSentenceList& list, const std::string& formula) {
    static std::string text;
    text = formula;
    std::string error;
    RunCalculation(list, text.data(), text.data() + text.size(), CalcSettings(), error);
    return list.At(list.Count() - 1).root.value;
}

TEST(VariableFunctions, RefinedRootsLieWithinAThousandthOfTheStep) {
    for (int steps : {7, 11, 13, 1001}) {
        CSentenceList list;
        const CCalcValue& roots =
            LastValueOf(list, "equation_root(x, -3, 3, " + std::to_string(steps) + ", x^2 - 4);");
        ASSERT_EQ(roots.RowCount(), 2) << steps;
        const double h = 6.0 / steps;
        EXPECT_LE(std::fabs(roots.At(0, 0) + 2), h / 1000) << steps;
        EXPECT_LE(std::fabs(roots.At(1, 0) - 2), h / 1000) << steps;
        // the formula's value at the root, signed
        EXPECT_EQ(roots.At(0, 1), roots.At(0, 0) * roots.At(0, 0) - 4) << steps;
    }
}

TEST(VariableFunctions, AreasAndLengths) {
    const double pi = 3.141592653589793;
    ExpectAll({
        {FX "integral_area_xy(x, 0, 1, 1, f);", "+0.3333333333"}, // Simpson is exact
        {FX "integral_area_xy(x, 0, 1, 1, f, 0);", "+0.375"},     // trapezoid
        {"integral_area_xy(x, 1, 0, 2, 1);", "-1"},               // reversed
        {"integral_area_xy(x, 0, 1, 2, -1);", "-1"},              // below the axis
        {"integral_area_polar(t, 0, 2*pi, 100, 1);", "+3.1415926536"},
        {"integral_area_polar(t, 0, 2*pi, 100, 1, 0);", "+3.1415926536"},
        {"integral_area_polar(t, 2*pi, 0, 100, 1);", "-3.1415926536"},
        {"integral_curve_polar(t, 0, 2*pi, 100, 1);", Fixed(400 * std::sin(pi / 200)).c_str()},
        {"integral_curve_xy(x, 0, 3, 1, 4/3*x);", "+5"},
        {"integral_curve_xy(x, 3, 0, 1, 4/3*x);", "+5"},
        {"integral_area_parametric_xy(t, 0, 1, 1, t, 1);", "+1"},
        {"integral_area_parametric_xy(t, 1, 0, 1, t, 1);", "+1"},
        {"integral_area_parametric_polar(t, 0, 2*pi, 100, cos(t), sin(t));", "+3.1415926536"},
        {"integral_area_parametric_polar(t, 0, 2*pi, 100, cos(t), sin(t), 0);",
         Fixed(100 * std::sin(pi / 100)).c_str()},
        {"integral_curve_parametric(t, 0, 2*pi, 100, cos(t), sin(t));",
         Fixed(400 * std::sin(pi / 200)).c_str()},
        // the sample at the origin adds no sector
        {"integral_area_parametric_polar(t, 0, 1, 1, t, t*t);", "+0.1860120393"},
    });
    EXPECT_LT(Fixed(100 * std::sin(pi / 100)), "+3.1415926536");
}

// The number of the last sentence of a text; -1 when it has none.
double LastValue(const std::string& formula) {
    CSentenceList list;
    const CCalcValue& value = LastValueOf(list, formula);
    return value.IsSingleNumber() ? value.At(0, 0) : -1;
}

// Points on one ray from the origin enclose nothing. Rounding takes the triangle's squared area
// below 0 and the sector's cosine beyond 1 there, which must not turn the area into not-a-number.
TEST(VariableFunctions, ParametricPolarAreaOfARayIsNearZeroAndANumber) {
    for (const char* option : {"", ", 0"}) {
        const double area =
            LastValue(std::string("integral_area_parametric_polar(t, 1, 2, 10, 0.1*t, 0.3*t") +
                      option + ");");
        EXPECT_TRUE(std::isfinite(area)) << option;
        EXPECT_GE(area, 0) << option;
        EXPECT_LT(area, 1e-7) << option;
    }
    const double chords = LastValue("integral_curve_polar(t, 0, 0.001, 1000, 1 + t/3);");
    EXPECT_TRUE(std::isfinite(chords));
}

// The tree and the straight computation from numbers agree to the last bit: `if` makes the
// formula a unit that only the tree evaluates.
TEST(VariableFunctions, TreeAndNumberComputationAgree) {
    const char* formulas[] = {"sin(x)*x + 1",
                              "exp(-x^2)",
                              "sqrt(x) / (1 + x) - ln(x + 2)",
                              "power(x, 0.5) * atan(x) - |x - 1|",
                              "1 + 1/(x + 1)^2 - (3)*(x)",
                              "point(x)^2 / vector_row(x + 1) - x^3",
                              "x*x - x/2 + 2/x - (x - 1)"};
    for (const char* f : formulas) {
        const std::string plain = std::string("series(x, 0.5, 0.37, 500, ") + f + ");";
        const std::string tree = std::string("series(x, 0.5, 0.37, 500, if(1, ") + f + ", 0));";
        EXPECT_EQ(Calc(plain, 32), Calc(tree, 32)) << f;
        const std::string area = std::string("integral_area_xy(x, 0, 3, 77, ") + f + ");";
        const std::string areaTree =
            std::string("integral_area_xy(x, 0, 3, 77, if(1, ") + f + ", 0));";
        EXPECT_EQ(Calc(area, 32), Calc(areaTree, 32)) << f;
    }
}

// Counts the progress steps and asks to stop after a given number of them.
class CountingProgress : public CalcProgress {
public:
    explicit CountingProgress(int stopAfter = -1) : stopAfter_(stopAfter) {}
    void Step() override { ++steps; }
    bool StopRequested() override { return stopAfter_ >= 0 && steps >= stopAfter_; }
    int steps = 0;

private:
    int stopAfter_;
};

std::string CalcWithProgress(const std::string& text, CalcProgress& progress) {
    CalcSettings settings;
    settings.progress = &progress;
    LocusCurveList curves;
    return variable_calc::Calc(text, 10, curves, settings);
}

TEST(VariableFunctions, ProgressStepsEveryFiveHundredSamples) {
    struct StepCase {
        const char* text;
        int steps;
    } cases[] = {
        {"series(x, 1, 1, 1, x);", 1},   // the first sample steps
        {"series(x, 1, 1, 500, x);", 1}, // samples 0 .. 499
        {"series(x, 1, 1, 501, x);", 2},
        {"equation_root(x, 0, 1, 500, x);", 2},     // 501 grid points
        {"integral_area_xy(x, 0, 1, 1000, x);", 5}, // 2001 samples
        {"integral_area_parametric_xy(t, 0, 1, 1000, t, t);", 5},
        {"locus_xy(x, 0, 1, 1000, x);", 3},
        {"locus_parametric(t, 0, 1, 1000, t, t);", 3},
    };
    for (const StepCase& c : cases) {
        CountingProgress progress;
        CalcWithProgress(c.text, progress);
        EXPECT_EQ(progress.steps, c.steps) << c.text;
    }
}

TEST(VariableFunctions, AStopRequestEndsTheSentence) {
    CountingProgress progress(3);
    EXPECT_EQ(CalcWithProgress("a = 1; s = series(x, 1, 1, 2000000000, x); b = 2;", progress),
              "a = +1\n"
              "s = E008-14 sentence  2: function \"series\": calculation was stopped.\n"
              "b = +2");
    EXPECT_EQ(progress.steps, 3); // samples 0, 500 and 1000
}

TEST(VariableFunctions, AStopEndsEveryMemberAndTheOuterCall) {
    const char* texts[] = {
        "product(x, 1, 1, 100000, 1);",
        "equation_root(x, 0, 1, 100000, x - 2);",
        "integral_curve_parametric(t, 0, 1, 100000, t, t);",
        "locus_polar(t, 0, 1, 100000, 1);",
        "series(y, 1, 1, 5, series(x, 1, 1, 100000, x));",
    };
    for (const char* text : texts) {
        CountingProgress progress(2);
        const std::string result = CalcWithProgress(text, progress);
        EXPECT_NE(result.find("E008-14 sentence  1: function \""), std::string::npos) << text;
        EXPECT_NE(result.find("calculation was stopped."), std::string::npos) << text;
        EXPECT_EQ(progress.steps, 2) << text;
    }
}

} // namespace
